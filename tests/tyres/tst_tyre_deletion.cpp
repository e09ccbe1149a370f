/*
 * Tests deleting a tyre together with its movement rows, both from the warehouse list and from the
 * vehicle tab, on a fresh fixture per test. Each deletion first asks a confirm callback. Without a
 * current tyre it returns NoRecord, on a refusal it returns Declined, and in both cases it writes
 * nothing. Otherwise the tyre's LASTIK_HAREKET rows and then its LASTIK row are removed and
 * committed. Triggers that refuse one delete check that a failure throws DbError, keeps every row
 * and puts the lists back on the tyre, so a later commit stores no partial deletion.
 */
#include "db/db_error.h"
#include "db/fleet_module.h"
#include "tests/support/fleet_fixture.h"
#include "tests/support/inventory_support.h"
#include "tyres/tyre_deletion.h"

#include <QTest>

using namespace pelvo;
using namespace pelvo::tyres;

// Vehicle 1 with tyres 10 (three movements, IDs 100-102) and 11 (one movement, 103) mounted;
// warehouse tyres 12 (two movements, 104-105) and 13 (none).
class TestTyreDeletion : public QObject {
    Q_OBJECT
    std::unique_ptr<test::FleetFixture> m_fleet;
    // Nulled in cleanup before the fixture it points into is destroyed.
    db::FleetModule *m_dm = nullptr;

    int committedCount(const QString &sql) { return m_fleet->committed(sql).toInt(); }
    // Confirm callback that always agrees, for tests where the deletion should go ahead.
    static bool yes() { return true; }

    // Selects which one of the two history datasets selectMountedTyre opens.
    enum class HistoryPage { Tyre, Vehicle };

    // The vehicle tab on vehicle 1 and tyre `tyre`, with one of its history pages showing.
    void selectMountedTyre(qint64 tyre, HistoryPage page)
    {
        // The vehicle list and its tyre list are opened before locating the tyre. Only one history
        // dataset is opened, so tests can check that the other stays closed.
        m_dm->Tbl_Arac_Liste.open();
        m_dm->Tbl_Arac_Lastik.open();
        if (page == HistoryPage::Tyre)
            m_dm->Tbl_ALastik_Hareket.open();
        else
            m_dm->Tbl_Lastik_Tarihce.open();
        QVERIFY(m_dm->Tbl_Arac_Lastik.locate("ID", tyre));
    }

    // Refuses the delete of one row of `table` from inside the database.
    void refuseDeleteOf(const QString &table, int id)
    {
        // The exception and trigger are created on each test's fresh fixture, so the names do not
        // clash across data rows. Committing the DDL makes the trigger apply to the deletion that
        // follows.
        m_fleet->exec("CREATE EXCEPTION NOT_NOW 'bu kayıt silinemez'");
        m_fleet->exec(QString("CREATE TRIGGER REFUSE_DELETE FOR %1 BEFORE DELETE AS "
                              "BEGIN IF (OLD.ID = %2) THEN EXCEPTION NOT_NOW; END")
                          .arg(table)
                          .arg(id));
        m_dm->Transaction.commitRetaining();
    }

    void expectEverythingKept()
    {
        m_dm->Transaction.commitRetaining(); // a later save must not store half a deletion
        // Four tyres and six movements are the seeded totals, so any lost row shows up here.
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK"), 4);
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK_HAREKET"), 6);
    }

private slots:
    void init()
    {
        m_fleet = std::make_unique<test::FleetFixture>();
        m_dm = &m_fleet->dm();
        m_fleet->exec("INSERT INTO ARAC (ID, PLAKA) VALUES (1, '34 ABC 01')");
        m_fleet->exec("INSERT INTO LASTIK (ID, ARAC_ID, POZISYON, STOK_DURUM) VALUES (10, 1, 'ÖN SOL', 1)");
        m_fleet->exec("INSERT INTO LASTIK (ID, ARAC_ID, POZISYON, STOK_DURUM) VALUES (11, 1, 'ÖN SAĞ', 1)");
        m_fleet->exec("INSERT INTO LASTIK (ID, STOK_DURUM) VALUES (12, 0)");
        m_fleet->exec("INSERT INTO LASTIK (ID, STOK_DURUM) VALUES (13, 0)");
        // Every movement names vehicle 1, including the two of warehouse tyre 12.
        int id = 100;
        for (int tyre : {10, 10, 10, 11, 12, 12})
            m_fleet->exec(
                QString("INSERT INTO LASTIK_HAREKET (ID, LASTIK_ID, ARAC_ID) VALUES (%1, %2, 1)").arg(id++).arg(tyre));
        m_dm->Transaction.commitRetaining();
    }

    void cleanup()
    {
        m_dm = nullptr;
        m_fleet.reset();
    }

    void inventoryDeletionRemovesTheMovementsThenTheTyre_data()
    {
        QTest::addColumn<int>("tyre");
        QTest::addColumn<bool>("movementListOpen");
        // Tyre 12 has two movements and tyre 13 none. The middle row closes the movement list
        // first, to show that deletion does not depend on it being loaded.
        QTest::newRow("with movements") << 12 << true;
        QTest::newRow("with movements, list not loaded") << 12 << false;
        QTest::newRow("without movements") << 13 << true;
    }

    void inventoryDeletionRemovesTheMovementsThenTheTyre()
    {
        QFETCH(int, tyre);
        QFETCH(bool, movementListOpen);
        loadInventory(*m_dm, 0);
        if (!movementListOpen)
            m_dm->Tbl_ELAstik_Hareket.close();
        QVERIFY(m_dm->Tbl_Lastik_Envanter.locate("ID", tyre));
        // Counted from committed data before the delete, so the total check works for both tyres:
        // 6 - 2 = 4 or 6 - 0 = 6.
        const int movementsOfTyre =
            committedCount(QString("SELECT COUNT(*) FROM LASTIK_HAREKET WHERE LASTIK_ID = %1").arg(tyre));

        QCOMPARE(deleteSelectedInventoryTyre(*m_dm, yes), DeletionOutcome::Deleted);

        QCOMPARE(committedCount(QString("SELECT COUNT(*) FROM LASTIK WHERE ID = %1").arg(tyre)), 0);
        QCOMPARE(committedCount(QString("SELECT COUNT(*) FROM LASTIK_HAREKET WHERE LASTIK_ID = %1").arg(tyre)), 0);
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK"), 3);
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK_HAREKET"), 6 - movementsOfTyre);
        // Two warehouse tyres minus the deleted one leaves one row.
        QCOMPARE(m_dm->Tbl_Lastik_Envanter.recordCount(), 1);
        // The movement list ends open or closed as it started.
        QCOMPARE(m_dm->Tbl_ELAstik_Hareket.isActive(), movementListOpen);
    }

    // Tyre 13's movements were read as none. Movement 200 is written after that read and must
    // still go, so the deletion cannot rely on the rows the list holds.
    void aMovementWrittenSinceTheListWasReadGoesToo()
    {
        loadInventory(*m_dm, 0);
        QVERIFY(m_dm->Tbl_Lastik_Envanter.locate("ID", 13));
        QCOMPARE(m_dm->Tbl_ELAstik_Hareket.recordCount(), 0);
        m_fleet->exec("INSERT INTO LASTIK_HAREKET (ID, LASTIK_ID) VALUES (200, 13)");
        m_dm->Transaction.commitRetaining();

        QCOMPARE(deleteSelectedInventoryTyre(*m_dm, yes), DeletionOutcome::Deleted);
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK_HAREKET WHERE LASTIK_ID = 13"), 0);
    }

    void vehicleDeletionRemovesTheMovementsThenTheTyre_data()
    {
        QTest::addColumn<HistoryPage>("page");
        QTest::newRow("tyre history showing") << HistoryPage::Tyre;
        QTest::newRow("vehicle history showing") << HistoryPage::Vehicle;
    }

    void vehicleDeletionRemovesTheMovementsThenTheTyre()
    {
        QFETCH(HistoryPage, page);
        // Tyre 10 has three movements, so 6 - 3 = 3 movements and 4 - 1 = 3 tyres remain, and the
        // vehicle's list keeps only tyre 11.
        selectMountedTyre(10, page);

        QCOMPARE(deleteSelectedVehicleTyre(*m_dm, yes), DeletionOutcome::Deleted);

        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK WHERE ID = 10"), 0);
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK_HAREKET WHERE LASTIK_ID = 10"), 0);
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK"), 3);
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK_HAREKET"), 3);
        QCOMPARE(m_dm->Tbl_Arac_Lastik.recordCount(), 1);
        QCOMPARE(m_dm->Tbl_Arac_Lastik.fieldByName("ID").asInteger(), 11);
        QCOMPARE(m_dm->Tbl_ALastik_Hareket.isActive(), page == HistoryPage::Tyre);
        // All six seeded movements name vehicle 1, so the vehicle history drops from 6 to 3.
        if (page == HistoryPage::Vehicle)
            QCOMPARE(m_dm->Tbl_Lastik_Tarihce.recordCount(), 3); // no longer lists the deleted movements
    }

    void nothingHappensWithoutATyreOrAYes()
    {
        // No list is open, so there is no current tyre and both calls return before asking.
        QCOMPARE(deleteSelectedInventoryTyre(*m_dm, yes), DeletionOutcome::NoRecord);
        QCOMPARE(deleteSelectedVehicleTyre(*m_dm, yes), DeletionOutcome::NoRecord);
        int asked = 0;
        const auto no = [&asked] {
            ++asked;
            return false;
        };
        loadInventory(*m_dm, 0);
        QCOMPARE(deleteSelectedInventoryTyre(*m_dm, no), DeletionOutcome::Declined);
        selectMountedTyre(10, HistoryPage::Tyre);
        QCOMPARE(deleteSelectedVehicleTyre(*m_dm, no), DeletionOutcome::Declined);
        // One question per call shows the callback was consulted before anything was written.
        QCOMPARE(asked, 2);
        expectEverythingKept();
    }

    void aRefusedDeleteWithdrawsTheWholeDeletion_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("refusedId");
        // Refusing movement 101, the second of tyre 10's three, fails the deletion midway through
        // the movements. Refusing tyre 10 itself fails the last step, after all its movements are
        // gone.
        QTest::newRow("second movement") << "LASTIK_HAREKET" << 101;
        QTest::newRow("the tyre after its movements") << "LASTIK" << 10;
    }

    void aRefusedDeleteWithdrawsTheWholeDeletion()
    {
        QFETCH(QString, table);
        QFETCH(int, refusedId);
        refuseDeleteOf(table, refusedId);

        // Loaded with the default argument, the list holds all four tyres, as the count below
        // shows, so mounted tyre 10 can be located in it.
        loadInventory(*m_dm);
        QVERIFY(m_dm->Tbl_Lastik_Envanter.locate("ID", 10));
        QVERIFY_THROWS_EXCEPTION(db::DbError, deleteSelectedInventoryTyre(*m_dm, yes));
        expectEverythingKept();
        // The lists are on the tyre again, with all of its movements.
        QCOMPARE(m_dm->Tbl_Lastik_Envanter.recordCount(), 4);
        QCOMPARE(m_dm->Tbl_Lastik_Envanter.fieldByName("ID").asInteger(), 10);
        QCOMPARE(m_dm->Tbl_ELAstik_Hareket.recordCount(), 3);

        selectMountedTyre(10, HistoryPage::Vehicle);
        QVERIFY_THROWS_EXCEPTION(db::DbError, deleteSelectedVehicleTyre(*m_dm, yes));
        expectEverythingKept();
        QCOMPARE(m_dm->Tbl_Arac_Lastik.recordCount(), 2);
        QCOMPARE(m_dm->Tbl_Arac_Lastik.fieldByName("ID").asInteger(), 10);
        // The tyre history was not opened on this path and stays closed after the failure.
        QVERIFY(!m_dm->Tbl_ALastik_Hareket.isActive());
    }
};

// GUI-less main: these tests show no widgets.
QTEST_GUILESS_MAIN(TestTyreDeletion)
#include "tst_tyre_deletion.moc"
