/*
 * Tests TyreMove, which changes one tyre's stock location and appends its movement entries in the
 * module's transaction, and also tests the tables of stock transitions and movement texts. A move
 * is driven in the order setLocation, appendMovement, complete. A move dropped before complete, or
 * one whose append throws, leaves no change even after a later commitRetaining. Each transition is
 * run from its source location and checked against committed data. Further tests cover vehicle
 * places, reuse of prepared statements, and appends that read no stored movement.
 */
#include "db/db_error.h"
#include "db/fleet_module.h"
#include "tests/support/fleet_fixture.h"
#include "tyres/tyre_codes.h"
#include "tyres/tyre_move.h"

#include <QSet>
#include <QTest>

using namespace pelvo;
using namespace pelvo::tyres;

// Lets a QTest column carry a pointer into the transition table.
Q_DECLARE_METATYPE(const StockTransition *)

// One tyre (ID 1, used, in the warehouse) in a fresh fleet database.
class TestTyreMove : public QObject {
    Q_OBJECT
    std::unique_ptr<test::FleetFixture> m_fleet;
    db::FleetModule *m_dm = nullptr;

    QVariant committed(const QString &sql) { return m_fleet->committed(sql); }

    void placeTyre(Location location)
    {
        // Sets tyre 1's STOK_DURUM and commits. The inventory is then fully refreshed, so the held
        // row matches before the move.
        db::Statement update(m_dm->Transaction, "UPDATE LASTIK SET STOK_DURUM = :S WHERE ID = 1");
        update.setParameter(0, code(location));
        update.execute();
        m_dm->Transaction.commitRetaining();
        m_dm->Tbl_Lastik_Envanter.open();
        m_dm->Tbl_Lastik_Envanter.fullRefresh();
        QVERIFY(m_dm->Tbl_Lastik_Envanter.locate("ID", 1));
    }

    // Movement for tyre 1 with a fixed date and remark. The remark can be made too long to make
    // the append fail.
    MovementEntry stockMovement(const QString &description, const QString &remark = "iade")
    {
        MovementEntry entry;
        entry.tyreId = 1;
        entry.date = QDate(2025, 4, 30);
        entry.remark = remark;
        entry.description = description;
        return entry;
    }

private slots:
    void init()
    {
        m_fleet = std::make_unique<test::FleetFixture>();
        m_dm = &m_fleet->dm();
        db::Statement insert(m_dm->Transaction,
                             "INSERT INTO LASTIK (ID, SERI_NO, DURUM, STOK_DURUM) VALUES (1, 'S1', 1, 0)");
        insert.execute();
        m_dm->Transaction.commitRetaining();
    }

    void cleanup()
    {
        m_dm = nullptr;
        m_fleet.reset();
    }

    void theSeventeenTransitions()
    {
        const auto &all = stockTransitions();
        QSet<int> numbers;
        // For each entry, the lookup by number must return that same entry. Two entries sharing a
        // number would fail this, since the lookup can return only one of them.
        for (const StockTransition &t : all) {
            numbers.insert(t.number);
            QVERIFY(t.from != t.to);
            QVERIFY(t.from != Location::OnVehicle && t.to != Location::OnVehicle);
            QCOMPARE(findStockTransition(t.number), &t);
        }
        QSet<int> oneToSeventeen;
        for (int n = 1; n <= 17; ++n)
            oneToSeventeen.insert(n);
        // Together with the lookup check, this pins exactly the numbers 1 to 17.
        QCOMPARE(numbers, oneToSeventeen);
        QVERIFY(!findStockTransition(18));
        // Not offered: retreading to warranty, regrooving to retreading or warranty.
        for (const StockTransition &t : all) {
            QVERIFY(!(t.from == Location::Retreading && t.to == Location::Warranty));
            QVERIFY(!(t.from == Location::Regrooving && t.to == Location::Retreading));
            QVERIFY(!(t.from == Location::Regrooving && t.to == Location::Warranty));
        }
    }

    void textsAreStoredExactly()
    {
        // Compared exactly, including the retreading text's trailing space.
        QCOMPARE(QString::fromUtf8(movement_text::kRemovedToRetreading),
                 QString("ARAÇTAKİ LASTİK KAPMALAYA GÖNDERİLDİ "));
        QVERIFY(QString::fromUtf8(movement_text::kStockTyreReplaced).contains("LASTIK İLE")); // dotless I
        QCOMPARE(QString::fromUtf8(removalDescription(Location::Scrap)), QString("ARAÇTAKİ LASTİK HURDAYA GÖNDERİLDİ"));
        // The grid and the wizard use different texts for the same DURUM code, and the wizard has
        // none for 3.
        QCOMPARE(gridConditionTexts().value(1), QString("TAKILMIŞ"));
        QCOMPARE(wizardConditionTexts().value(1), QString("ÇIKMA"));
        QVERIFY(!wizardConditionTexts().contains(3));
        QCOMPARE(locationTabCaption(Location::Scrap), QString("Hurda Ayrılan Lastikler"));
    }

    void transitionMovesTheTyreAndLogsIt_data()
    {
        QTest::addColumn<const StockTransition *>("transition");
        // One data row per transition, named by its number.
        for (const StockTransition &t : stockTransitions())
            QTest::newRow(qPrintable(QString::number(t.number))) << &t;
    }

    void transitionMovesTheTyreAndLogsIt()
    {
        QFETCH(const StockTransition *, transition);
        placeTyre(transition->from);
        {
            // Scoped so the TyreMove is destroyed before the committed reads. The location holds
            // the target, the condition, and an empty vehicle and position.
            TyreMove move(m_dm->Transaction);
            move.setLocation(m_dm->Tbl_Lastik_Envanter, {transition->to, transition->condition, {}, {}});
            move.appendMovement(m_dm->Tbl_Lastik_Hareket, stockMovement(QString::fromUtf8(transition->description)));
            move.complete();
        }
        // A transition without a condition leaves DURUM at tyre 1's seeded 1.
        const int expectedCondition = transition->condition ? code(*transition->condition) : 1;
        QCOMPARE(committed("SELECT STOK_DURUM FROM LASTIK WHERE ID = 1").toInt(), code(transition->to));
        QCOMPARE(committed("SELECT DURUM FROM LASTIK WHERE ID = 1").toInt(), expectedCondition);
        QCOMPARE(committed("SELECT HAREKET_ACIKLAMA FROM LASTIK_HAREKET WHERE LASTIK_ID = 1").toString(),
                 QString::fromUtf8(transition->description));
        QCOMPARE(committed("SELECT TARIH FROM LASTIK_HAREKET").toDate(), QDate(2025, 4, 30));
        QCOMPARE(committed("SELECT ACIKLAMA FROM LASTIK_HAREKET").toString(), QString("iade"));
        // A stock movement names no vehicle or position.
        QCOMPARE(committed("SELECT COUNT(*) FROM LASTIK_HAREKET WHERE ARAC_ID IS NULL AND POZISYON IS NULL").toInt(),
                 1);
    }

    void aFailedMovementWithdrawsTheTyresChange()
    {
        placeTyre(Location::Warehouse);
        db::Dataset &tyres = m_dm->Tbl_Lastik_Envanter;
        const QString tooLong(251, u'x'); // the remark column holds 250
        {
            TyreMove move(m_dm->Transaction);
            // The location change is pending when the append fails, and the failure must withdraw
            // it.
            move.setLocation(tyres, {Location::Scrap, {}, {}, {}});
            QVERIFY_THROWS_EXCEPTION(
                db::DbError,
                move.appendMovement(m_dm->Tbl_Lastik_Hareket, stockMovement("DEPODAN HURDAYA GÖNDERME", tooLong)));
            QVERIFY_THROWS_EXCEPTION(db::DbError, move.complete()); // nothing left to complete
        }
        // Whatever the transaction commits later, the tyre was never moved.
        m_dm->Transaction.commitRetaining();
        QCOMPARE(committed("SELECT STOK_DURUM FROM LASTIK WHERE ID = 1").toInt(), 0);
        QCOMPARE(committed("SELECT COUNT(*) FROM LASTIK_HAREKET").toInt(), 0);
        QCOMPARE(tyres.fieldByName("STOK_DURUM").asInteger(), 0); // the held row says so too
    }

    void aMoveDroppedBeforeCompletingIsWithdrawn()
    {
        placeTyre(Location::Warehouse);
        {
            // Destroying the move without complete withdraws both the location change and the
            // posted movement, including from the held movement dataset.
            TyreMove move(m_dm->Transaction);
            move.setLocation(m_dm->Tbl_Lastik_Envanter, {Location::Retreading, {}, {}, {}});
            move.appendMovement(m_dm->Tbl_Lastik_Hareket, stockMovement("DEPODAN KAPLAMAYA GÖNDERME"));
        }
        m_dm->Transaction.commitRetaining();
        QCOMPARE(committed("SELECT STOK_DURUM FROM LASTIK WHERE ID = 1").toInt(), 0);
        QCOMPARE(committed("SELECT COUNT(*) FROM LASTIK_HAREKET").toInt(), 0);
        QCOMPARE(m_dm->Tbl_Lastik_Hareket.recordCount(), 0);
    }

    void vehicleMoveSetsAndClearsThePlace()
    {
        placeTyre(Location::Warehouse);
        db::Dataset &tyres = m_dm->Tbl_Lastik_Envanter;
        {
            TyreMove move(m_dm->Transaction);
            // OnVehicle carries vehicle 7 and a position, and both are written to the tyre row.
            move.setLocation(tyres, {Location::OnVehicle, {}, QVariant(7), QString("ÖN SOL")});
            MovementEntry entry = stockMovement(movement_text::kStockTyreMounted);
            entry.vehicleId = 7;
            entry.position = "ÖN SOL";
            entry.work = {"FİRMA", "Lastikçi Ahmet", "(212)555-0101", "İE-42", 1250.5};
            move.appendMovement(m_dm->Tbl_Lastik_Hareket, entry);
            move.complete();
        }
        QCOMPARE(committed("SELECT ARAC_ID FROM LASTIK WHERE ID = 1").toInt(), 7);
        QCOMPARE(committed("SELECT POZISYON FROM LASTIK WHERE ID = 1").toString(), QString("ÖN SOL"));
        QCOMPARE(committed("SELECT MALIYET FROM LASTIK_HAREKET").toDouble(), 1250.5);
        QCOMPARE(committed("SELECT ISLEMI_YAPAN FROM LASTIK_HAREKET").toString(), QString("FİRMA"));
        {
            TyreMove move(m_dm->Transaction);
            // An invalid vehicle and an empty position clear both columns to null. No movement is
            // appended, yet complete still commits.
            move.setLocation(tyres, {Location::Warehouse, {}, QVariant(), QString()});
            move.complete();
        }
        QVERIFY(committed("SELECT ARAC_ID FROM LASTIK WHERE ID = 1").isNull());
        QVERIFY(committed("SELECT POZISYON FROM LASTIK WHERE ID = 1").isNull());
        QCOMPARE(committed("SELECT DURUM FROM LASTIK WHERE ID = 1").toInt(), 1); // kept
    }

    void everyMoveReusesThePreparedStatements_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::newRow("the movement's insert") << "INSERT INTO LASTIK_HAREKET";
        QTest::newRow("the tyre's update") << "UPDATE LASTIK SET";
        QTest::newRow("drawing the movement's key") << "SELECT GEN_ID(GEN_LASTIK_HAREKET_ID";
    }

    // The operations close the movement dataset after each move and open it again for the
    // next: preparing its statements anew each time cost more than the writes themselves.
    void everyMoveReusesThePreparedStatements()
    {
        QFETCH(QString, statement);
        placeTyre(Location::Warehouse);
        // Zero means not yet seen, since statement IDs are checked to be positive.
        qint64 firstId = 0;
        for (const Location to : {Location::Scrap, Location::Warehouse}) {
            TyreMove move(m_dm->Transaction);
            move.setLocation(m_dm->Tbl_Lastik_Envanter, {to, {}, {}, {}});
            move.appendMovement(m_dm->Tbl_Lastik_Hareket, stockMovement(movement_text::kNewTyreMounted));
            move.complete();
            // Both datasets are closed and reopened between the moves, and the statements must
            // survive that.
            m_dm->Tbl_Lastik_Hareket.close();
            m_dm->Tbl_Lastik_Envanter.close();
            m_dm->Tbl_Lastik_Envanter.open();
            QVERIFY(m_dm->Tbl_Lastik_Envanter.locate("ID", 1));
            const qint64 id = m_fleet->newestStatementId(statement);
            QVERIFY(id > 0);
            if (firstId == 0)
                firstId = id;
            // Equal IDs on both moves show that the statement was not prepared anew.
            QCOMPARE(id, firstId);
        }
        // Scrap and then back to the warehouse, one movement each.
        QCOMPARE(committed("SELECT COUNT(*) FROM LASTIK_HAREKET").toInt(), 2);
    }

    // The log grows to a million rows: appending to it must not walk the rows it holds.
    void appendingAMovementReadsNoStoredMovement()
    {
        // Twenty stored movements, IDs 1000 to 1019, that the append must not walk.
        for (int id = 1000; id < 1020; ++id)
            m_fleet->exec(QString("INSERT INTO LASTIK_HAREKET (ID, LASTIK_ID, HAREKET_ACIKLAMA) "
                                  "VALUES (%1, 1, 'eski')")
                              .arg(id));
        m_dm->Transaction.commitRetaining();
        const qint64 before = m_fleet->tableScanReads("LASTIK_HAREKET");

        // No setLocation call: a move can append a movement on its own.
        TyreMove move(m_dm->Transaction);
        move.appendMovement(m_dm->Tbl_Lastik_Hareket, stockMovement(movement_text::kStockTyreMounted));
        move.complete();

        QCOMPARE(m_fleet->tableScanReads("LASTIK_HAREKET") - before, 0);
        // Twenty seeded movements plus the one appended.
        QCOMPARE(committed("SELECT COUNT(*) FROM LASTIK_HAREKET").toInt(), 21);
        QCOMPARE(m_dm->Tbl_Lastik_Hareket.recordCount(), 1); // only the appended row is held
    }
};

// GUI-less main: these tests show no widgets.
QTEST_GUILESS_MAIN(TestTyreMove)
#include "tst_tyre_move.moc"
