/*
 * Drives applyStockTransition against a fixture database and checks what it commits: the tyre's
 * new STOK_DURUM and DURUM, exactly one LASTIK_HAREKET row with its text, date and remark, and the
 * state of the inventory and movement datasets afterwards. init gives each test a fresh fixture
 * with two tyres. selectTyreAt or loadInventory plus locate then makes a tyre the current row of
 * Tbl_Lastik_Envanter, and that row is the one applyStockTransition moves. Results are read back
 * through the fixture's committed query. Refused moves are checked to leave nothing behind even
 * after a later commitRetaining, and a second FleetModule on the same database file plays a
 * concurrent workstation.
 */
#include "db/db_error.h"
#include "db/fleet_module.h"
#include "tests/support/fleet_fixture.h"
#include "tests/support/inventory_support.h"
#include "tyres/stock_transition.h"
#include "tyres/tyre_codes.h"

#include <QTest>

using namespace pelvo;
using namespace pelvo::tyres;

// Tyre 1 (used) and tyre 2 (new), both in the warehouse; the inventory lists one location.
class TestStockTransition : public QObject {
    Q_OBJECT
    std::unique_ptr<test::FleetFixture> m_fleet;
    // Points into the fixture owned by m_fleet; cleanup clears it before resetting m_fleet, so no
    // slot keeps a pointer into a destroyed fixture.
    db::FleetModule *m_dm = nullptr;

    QVariant committed(const QString &sql) { return m_fleet->committed(sql); }
    // Reads the first column of a committed query as an int; used both for counts and for the
    // STOK_DURUM and DURUM codes.
    int committedCount(const QString &sql) { return committed(sql).toInt(); }

    // Puts tyre 1 at `location` and selects it in that location's list.
    void selectTyreAt(int location)
    {
        // Moves tyre 1 directly in SQL and commits it with commitRetaining before loadInventory
        // reads that location's list, so the list contains it; locate then makes it the current
        // row, the row the transition acts on.
        m_fleet->exec(QString("UPDATE LASTIK SET STOK_DURUM = %1 WHERE ID = 1").arg(location));
        m_dm->Transaction.commitRetaining();
        loadInventory(*m_dm, location);
        QVERIFY(m_dm->Tbl_Lastik_Envanter.locate("ID", 1));
    }

private slots:
    void init()
    {
        m_fleet = std::make_unique<test::FleetFixture>();
        m_dm = &m_fleet->dm();
        // Per the class comment, DURUM 1 marks tyre 1 as used and 0 marks tyre 2 as new;
        // roundTrips relies on tyre 2 being new.
        m_fleet->exec("INSERT INTO LASTIK (ID, SERI_NO, DURUM, STOK_DURUM) VALUES (1, 'S1', 1, 0)");
        m_fleet->exec("INSERT INTO LASTIK (ID, SERI_NO, DURUM, STOK_DURUM) VALUES (2, 'S2', 0, 0)");
        m_dm->Transaction.commitRetaining();
    }

    void cleanup()
    {
        m_dm = nullptr;
        m_fleet.reset();
    }

    // Each row gives a transition number, the STOK_DURUM it moves the tyre from and to, the DURUM
    // expected afterwards and the movement text. Only rows 4 and 12 change DURUM (to 2 and 5);
    // every other row keeps the used tyre at 1.
    void everyTransitionMovesTheTyreAndLogsOneMovement_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("condition"); // DURUM afterwards; the tyre starts as used (1)
        QTest::addColumn<QString>("text");
        QTest::newRow("1") << 1 << 0 << 2 << 1 << "DEPODAN KAPLAMAYA GÖNDERME";
        QTest::newRow("2") << 2 << 0 << 3 << 1 << "DEPODAN GARANTİYE GÖNDERME";
        QTest::newRow("3") << 3 << 0 << 4 << 1 << "DEPODAN HURDAYA GÖNDERME";
        QTest::newRow("4") << 4 << 2 << 0 << 2 << "KAPLAMADAN DEPOYA GİRİŞ";
        QTest::newRow("5") << 5 << 3 << 0 << 1 << "GARANTİDEN DEPOYA GİRİŞ";
        QTest::newRow("6") << 6 << 2 << 4 << 1 << "KAPLAMADAN HURDAYA GÖNDERME";
        QTest::newRow("7") << 7 << 3 << 2 << 1 << "GARANTİDEN KAPLAMAYA GÖNDERME";
        QTest::newRow("8") << 8 << 3 << 4 << 1 << "GARANTİDEN HURDAYA GÖNDERME";
        QTest::newRow("9") << 9 << 4 << 0 << 1 << "HURDADAN DEPOYA GİRİŞ";
        QTest::newRow("10") << 10 << 4 << 2 << 1 << "HURDADAN KAPLAMAYA GÖNDERME";
        QTest::newRow("11") << 11 << 4 << 3 << 1 << "HURDADAN GARANTİYE GÖNDERME";
        QTest::newRow("12") << 12 << 5 << 0 << 5 << "DİŞ AÇMADAN DEPOYA GİRİŞ";
        QTest::newRow("13") << 13 << 5 << 4 << 1 << "DİŞ AÇMADAN HURDAYA GÖNDERME";
        QTest::newRow("14") << 14 << 0 << 5 << 1 << "DEPODAN DİŞ AÇMAYA GÖNDERME";
        QTest::newRow("15") << 15 << 3 << 5 << 1 << "GARANTİDEN DİŞ AÇMAYA GÖNDERME";
        QTest::newRow("16") << 16 << 4 << 5 << 1 << "HURDADAN DİŞ AÇMAYA GÖNDERME";
        QTest::newRow("17") << 17 << 2 << 5 << 1 << "KAPLAMADAN DİŞ AÇMAYA GÖNDERME";
    }

    void everyTransitionMovesTheTyreAndLogsOneMovement()
    {
        QFETCH(int, number);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, condition);
        QFETCH(QString, text);
        // Tyre 2 is placed at the same location so the list holds two rows, which shows that only
        // the selected one moves; fullRefresh re-reads the list loaded before tyre 2 arrived, and
        // tyre 1 is located again as the current row.
        selectTyreAt(from);
        m_fleet->exec("UPDATE LASTIK SET STOK_DURUM = " + QString::number(from) + " WHERE ID = 2");
        m_dm->Transaction.commitRetaining();
        m_dm->Tbl_Lastik_Envanter.fullRefresh();
        QVERIFY(m_dm->Tbl_Lastik_Envanter.locate("ID", 1));

        applyStockTransition(*m_dm, number, QDate(2024, 11, 5), "lastikçi dönüşü");

        QCOMPARE(committedCount("SELECT STOK_DURUM FROM LASTIK WHERE ID = 1"), to);
        QCOMPARE(committedCount("SELECT DURUM FROM LASTIK WHERE ID = 1"), condition);
        // Exactly one movement is logged for tyre 1, and each column named in the next query stays
        // null; the transition fills only the text, date and remark besides LASTIK_ID.
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK_HAREKET"), 1);
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK_HAREKET WHERE LASTIK_ID = 1 AND ARAC_ID IS NULL "
                                "AND POZISYON IS NULL AND ISLEMI_YAPAN IS NULL AND UNVANI IS NULL AND "
                                "FIRMA_TEL IS NULL AND IS_EMRI_NO IS NULL AND MALIYET IS NULL"),
                 1);
        QCOMPARE(committed("SELECT HAREKET_ACIKLAMA FROM LASTIK_HAREKET").toString(), text);
        QCOMPARE(committed("SELECT TARIH FROM LASTIK_HAREKET").toDate(), QDate(2024, 11, 5));
        QCOMPARE(committed("SELECT ACIKLAMA FROM LASTIK_HAREKET").toString(), QString("lastikçi dönüşü"));
        // The other tyre of the list is untouched; the moved one has left the list.
        QCOMPARE(committedCount("SELECT STOK_DURUM FROM LASTIK WHERE ID = 2"), from);
        // The moved tyre no longer belongs to the list of `from`, so one row is left, tyre 2, as
        // the current row; the movement table is left closed.
        QCOMPARE(m_dm->Tbl_Lastik_Envanter.recordCount(), 1);
        QCOMPARE(m_dm->Tbl_Lastik_Envanter.fieldByName("ID").asInteger(), 2);
        QVERIFY(!m_dm->Tbl_Lastik_Hareket.isActive());
    }

    // Each row sends tyre 2 out and back: transitions 1 then 4 take STOK_DURUM 0→2→0, and 2 then 5
    // take it 0→3→0. As in the table above, 4 sets DURUM 2 while 5 keeps the tyre's DURUM, here 0.
    void roundTrips_data()
    {
        QTest::addColumn<int>("out");
        QTest::addColumn<int>("back");
        QTest::addColumn<int>("conditionAfter");
        QTest::addColumn<QStringList>("texts");
        // Tyre 2 is new: back from retreading it is retreaded, back from warranty still new.
        QTest::newRow("retreading") << 1 << 4 << 2
                                    << QStringList{"DEPODAN KAPLAMAYA GÖNDERME", "KAPLAMADAN DEPOYA GİRİŞ"};
        QTest::newRow("warranty") << 2 << 5 << 0
                                  << QStringList{"DEPODAN GARANTİYE GÖNDERME", "GARANTİDEN DEPOYA GİRİŞ"};
    }

    void roundTrips()
    {
        QFETCH(int, out);
        QFETCH(int, back);
        QFETCH(int, conditionAfter);
        QFETCH(QStringList, texts);
        // Without a location, loadInventory lists every tyre, so the moved tyre stays in the list
        // with STOK_DURUM updated in place: 2 after transition 1, 3 after transition 2.
        loadInventory(*m_dm);
        QVERIFY(m_dm->Tbl_Lastik_Envanter.locate("ID", 2));
        applyStockTransition(*m_dm, out, QDate(2024, 3, 1), {});
        QVERIFY(m_dm->Tbl_Lastik_Envanter.locate("ID", 2)); // "Tüm Lastikler" still lists it
        QCOMPARE(m_dm->Tbl_Lastik_Envanter.fieldByName("STOK_DURUM").asInteger(), out == 1 ? 2 : 3);
        // The movement list follows the current tyre and already shows its first movement.
        QCOMPARE(m_dm->Tbl_ELAstik_Hareket.recordCount(), 1);
        applyStockTransition(*m_dm, back, QDate(2024, 4, 1), {});

        QCOMPARE(committedCount("SELECT STOK_DURUM FROM LASTIK WHERE ID = 2"), 0);
        QCOMPARE(committedCount("SELECT DURUM FROM LASTIK WHERE ID = 2"), conditionAfter);
        QStringList logged;
        // Ordering by TARIH puts the March movement before the April one, matching the order in
        // `texts`.
        db::Statement movements(m_dm->Transaction,
                                "SELECT HAREKET_ACIKLAMA FROM LASTIK_HAREKET WHERE LASTIK_ID = 2 ORDER BY TARIH");
        movements.execute();
        while (movements.fetch())
            logged << movements.value(0).toString();
        QCOMPARE(logged, texts);
        // The movement list of the selected tyre follows the re-read inventory.
        QCOMPARE(m_dm->Tbl_ELAstik_Hareket.recordCount(), 2);
        // The movements were logged with no vehicle, so PLAKA is null.
        QVERIFY(m_dm->Tbl_ELAstik_Hareket.fieldByName("PLAKA").isNull());
    }

    // The moved tyre leaves its place in the list to the tyre that followed it, and the
    // movement list under the inventory shows that tyre's movements.
    void theNextTyreTakesTheMovedTyresPlace()
    {
        // Tyre 3 follows tyre 2 in the warehouse list and brings a movement of its own, so the
        // movement list can be seen to switch to it.
        m_fleet->exec("INSERT INTO LASTIK (ID, SERI_NO, DURUM, STOK_DURUM) VALUES (3, 'S3', 0, 0)");
        m_fleet->exec("INSERT INTO LASTIK_HAREKET (ID, LASTIK_ID, TARIH, HAREKET_ACIKLAMA) "
                      "VALUES (100, 3, '2024-01-02', 'DEPOYA GİRİŞ')");
        m_dm->Transaction.commitRetaining();
        loadInventory(*m_dm, 0);
        QVERIFY(m_dm->Tbl_Lastik_Envanter.locate("ID", 2));

        // Transition 1 takes tyre 2 out of the warehouse (to 2), leaving tyres 1 and 3 in the list
        // with tyre 3 as the current row.
        applyStockTransition(*m_dm, 1, QDate(2024, 3, 1), {});

        db::Dataset &tyres = m_dm->Tbl_Lastik_Envanter;
        QCOMPARE(tyres.recordCount(), 2);
        QCOMPARE(tyres.fieldByName("ID").asInteger(), 3);
        QCOMPARE(m_dm->Tbl_ELAstik_Hareket.recordCount(), 1);
        QCOMPARE(m_dm->Tbl_ELAstik_Hareket.fieldByName("LASTIK_ID").asInteger(), 3);
        tyres.first();
        QCOMPARE(tyres.fieldByName("ID").asInteger(), 1);
        QCOMPARE(committedCount("SELECT STOK_DURUM FROM LASTIK WHERE ID = 2"), 2);
    }

    void anEmptyRemarkLeavesTheRemarkEmpty()
    {
        selectTyreAt(0);
        // An empty QString remark is stored as NULL, not as an empty string.
        applyStockTransition(*m_dm, 3, QDate(2024, 1, 2), {});
        QVERIFY(committed("SELECT ACIKLAMA FROM LASTIK_HAREKET").isNull());
    }

    // 18 lies past the table's 1–17, 0 lies below it, and a default QDate is invalid; each must
    // throw std::invalid_argument.
    void refusedBeforeAnythingIsWritten_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QDate>("date");
        QTest::newRow("unknown transition") << 18 << QDate(2024, 1, 2);
        QTest::newRow("no transition") << 0 << QDate(2024, 1, 2);
        QTest::newRow("no date") << 1 << QDate();
    }

    void refusedBeforeAnythingIsWritten()
    {
        QFETCH(int, number);
        QFETCH(QDate, date);
        selectTyreAt(0);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, applyStockTransition(*m_dm, number, date, "x"));
        // Committing after the throw would store anything written before the refusal; nothing is
        // there, and the inventory is not left in an edit state.
        m_dm->Transaction.commitRetaining();
        QCOMPARE(committedCount("SELECT STOK_DURUM FROM LASTIK WHERE ID = 1"), 0);
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK_HAREKET"), 0);
        QVERIFY(m_dm->Tbl_Lastik_Envanter.state() == db::DatasetState::Browse);
    }

    void anInvalidDateHasItsOwnError()
    {
        selectTyreAt(0);
        // February 2024 has 29 days, so 30 February gives an invalid QDate; this refusal uses
        // InvalidTransitionDate.
        QVERIFY_THROWS_EXCEPTION(InvalidTransitionDate, applyStockTransition(*m_dm, 1, QDate(2024, 2, 30), {}));
    }

    void aRefusedMovementLeavesTheTyreWhereItWas()
    {
        // The trigger makes every insert into LASTIK_HAREKET fail, so the tyre's location change
        // made in the same move must be undone as well.
        m_fleet->exec("CREATE EXCEPTION NO_MOVEMENT 'hareket yazılamaz'");
        m_fleet->exec("CREATE TRIGGER REFUSE_MOVEMENT FOR LASTIK_HAREKET BEFORE INSERT AS "
                      "BEGIN EXCEPTION NO_MOVEMENT; END");
        m_dm->Transaction.commitRetaining();
        selectTyreAt(0);
        QVERIFY_THROWS_EXCEPTION(db::DbError, applyStockTransition(*m_dm, 3, QDate(2024, 1, 2), {}));
        m_dm->Transaction.commitRetaining(); // a later save must not store the tyre moved alone
        QCOMPARE(committedCount("SELECT STOK_DURUM FROM LASTIK WHERE ID = 1"), 0);
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK_HAREKET"), 0);
        // The current row still shows the tyre at 0, not at a location that was never committed.
        QCOMPARE(m_dm->Tbl_Lastik_Envanter.fieldByName("STOK_DURUM").asInteger(), 0);
    }

    // Two workstations on one database: this one read the warehouse list, then the other
    // sent tyre 1 to scrap. Either this one's move comes after that commit, or it ran into the
    // other's uncommitted move first (failing with the server's conflict) and is tried again
    // after that commit. Either way it must not write its move over the other's.
    void aMoveOfATyreMovedMeanwhileIsRefused_data()
    {
        QTest::addColumn<bool>("conflictFirst");
        QTest::newRow("after the other's commit") << false;
        QTest::newRow("retried after losing the conflict") << true;
    }

    void aMoveOfATyreMovedMeanwhileIsRefused()
    {
        QFETCH(bool, conflictFirst);
        loadInventory(*m_dm, Location::Warehouse);
        QVERIFY(m_dm->Tbl_Lastik_Envanter.locate("ID", 1));
        // A second FleetModule on the same database file acts as the other workstation, with its
        // own connection and transaction.
        db::FleetModule other;
        other.Database.setDatabasePath(m_dm->Database.databasePath());
        other.Database.connect();
        loadInventory(other, Location::Warehouse);
        QVERIFY(other.Tbl_Lastik_Envanter.locate("ID", 1));

        if (conflictFirst) {
            // `held` changes tyre 1 in the other transaction without committing, so this move runs
            // into the server's update conflict; that must surface as db::DbError, not as
            // TyreMovedMeanwhile.
            TyreMove held(other.Transaction);
            held.setLocation(other.Tbl_Lastik_Envanter, {Location::Scrap, {}, {}, {}});
            try {
                applyStockTransition(*m_dm, 1, QDate(2024, 5, 6), "kaplamaya");
                QFAIL("a tyre held by another workstation was moved");
            } catch (const TyreMovedMeanwhile &) {
                QFAIL("a conflict was taken for a finished move");
            } catch (const db::DbError &conflict) {
                QVERIFY2(conflict.message().contains("update conflicts with concurrent update"),
                         qPrintable(conflict.message()));
            }
            // After the conflict, tyre 1 is still the current row, so the later attempt targets
            // the same tyre.
            QCOMPARE(m_dm->Tbl_Lastik_Envanter.fieldByName("ID").asInteger(), 1); // the form's row
        }
        loadInventory(other, Location::Warehouse);
        QVERIFY(other.Tbl_Lastik_Envanter.locate("ID", 1));
        applyStockTransition(other, 3, QDate(2024, 5, 6), "hurdaya");

        try {
            // This workstation's row still shows the warehouse, but the tyre has been moved since,
            // so the move is refused with a message that begins with the serial number S1.
            applyStockTransition(*m_dm, 1, QDate(2024, 5, 7), "kaplamaya");
            QFAIL("a tyre moved meanwhile was moved again");
        } catch (const TyreMovedMeanwhile &refusal) {
            QVERIFY2(refusal.message().startsWith("S1 seri numaralı lastik"), qPrintable(refusal.message()));
        }
        m_dm->Transaction.commitRetaining(); // a later save stores nothing of the refused move
        QCOMPARE(committedCount("SELECT STOK_DURUM FROM LASTIK WHERE ID = 1"), code(Location::Scrap));
        QCOMPARE(committed("SELECT HAREKET_ACIKLAMA FROM LASTIK_HAREKET").toString(),
                 QString("DEPODAN HURDAYA GÖNDERME"));
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK_HAREKET"), 1);
        // The list was read again: the tyre has left the warehouse.
        QVERIFY(!m_dm->Tbl_Lastik_Envanter.locate("ID", 1));
        QCOMPARE(m_dm->Tbl_Lastik_Envanter.recordCount(), 1);
        // The refused move let go of the tyre: the other workstation moves it on at once.
        loadInventory(other, Location::Scrap);
        QVERIFY(other.Tbl_Lastik_Envanter.locate("ID", 1));
        applyStockTransition(other, 9, QDate(2024, 5, 8), {});
        QCOMPARE(committedCount("SELECT STOK_DURUM FROM LASTIK WHERE ID = 1"), code(Location::Warehouse));
    }

    // The check must not refuse a tyre nobody else touched, though its held row was read long
    // before and other tyres moved meanwhile.
    void anotherTyresMoveDoesNotRefuseThisOne()
    {
        loadInventory(*m_dm, Location::Warehouse);
        QVERIFY(m_dm->Tbl_Lastik_Envanter.locate("ID", 1));
        db::FleetModule other;
        other.Database.setDatabasePath(m_dm->Database.databasePath());
        other.Database.connect();
        loadInventory(other, Location::Warehouse);
        QVERIFY(other.Tbl_Lastik_Envanter.locate("ID", 2));
        // The other connection moves tyre 2 after this one has read tyre 1's row; the check must
        // not treat that as a change to tyre 1.
        applyStockTransition(other, 3, QDate(2024, 5, 6), {});

        applyStockTransition(*m_dm, 1, QDate(2024, 5, 7), {});
        QCOMPARE(committedCount("SELECT STOK_DURUM FROM LASTIK WHERE ID = 1"), code(Location::Retreading));
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK_HAREKET"), 2);
    }
};

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestStockTransition)
#include "tst_stock_transition.moc"
