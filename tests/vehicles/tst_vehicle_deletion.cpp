/*
 * Tests vehicles::deleteSelectedVehicle against a fleet database that is seeded again before every
 * case and committed, so counts start from known numbers. The deletion cases check several things:
 * the selected vehicle goes, together with its mounted tyres and their movements. Warehouse tyres
 * and other vehicles stay. Rows another connection committed after the datasets were read are
 * deleted too. Which history dataset is left open depends on what was open before. The remaining
 * cases cover NoRecord and Declined, which change nothing, and a DbError half-way, which must
 * leave the committed data and the open datasets as seeded.
 */
#include "db/db_error.h"
#include "db/fleet_module.h"
#include "tests/support/fleet_fixture.h"
#include "vehicles/vehicle_deletion.h"

#include <QTest>

using namespace pelvo;
using vehicles::DeletionOutcome;

// Vehicle 1 with two mounted tyres of three movements each and a warehouse tyre whose past
// movement names it; vehicle 2 with one mounted tyre.
class TestVehicleDeletion : public QObject {
    Q_OBJECT
    std::unique_ptr<test::FleetFixture> m_fleet;
    // Points into the fixture owned by m_fleet, so it is valid only between init and cleanup.
    db::FleetModule *m_dm = nullptr;

    void exec(const QString &sql) { m_fleet->exec(sql); }
    // Runs a single-value query through the fixture's committed() and reads it as an int, so
    // counts reflect what has been committed rather than the open transaction's own changes.
    int committedCount(const QString &sql) { return m_fleet->committed(sql).toInt(); }

private slots:
    void init()
    {
        m_fleet = std::make_unique<test::FleetFixture>();
        m_dm = &m_fleet->dm();
        exec("INSERT INTO ARAC (ID, PLAKA) VALUES (1, '34 ABC 01')");
        exec("INSERT INTO ARAC (ID, PLAKA) VALUES (2, '06 XY 99')");
        // Tyres 10 and 11 have a position and STOK_DURUM 1, which makes them vehicle 1's mounted
        // tyres; tyre 12 has STOK_DURUM 0 and no position, which makes it the warehouse tyre.
        exec("INSERT INTO LASTIK (ID, ARAC_ID, POZISYON, STOK_DURUM) VALUES (10, 1, 'ÖN SOL', 1)");
        exec("INSERT INTO LASTIK (ID, ARAC_ID, POZISYON, STOK_DURUM) VALUES (11, 1, 'ÖN SAĞ', 1)");
        exec("INSERT INTO LASTIK (ID, ARAC_ID, STOK_DURUM) VALUES (12, 1, 0)");
        exec("INSERT INTO LASTIK (ID, ARAC_ID, POZISYON, STOK_DURUM) VALUES (20, 2, 'ÖN SOL', 1)");
        // Movement IDs run from 100 to 107. Tyres 10 and 11 get three each, tyre 12 gets one (ID
        // 106) and tyre 20 gets one (ID 107), for eight in all. Only tyre 20's movement names
        // vehicle 2.
        int id = 100;
        for (int tyre : {10, 10, 10, 11, 11, 11, 12, 20})
            exec(QString("INSERT INTO LASTIK_HAREKET (ID, LASTIK_ID, ARAC_ID) VALUES (%1, %2, %3)")
                     .arg(id++)
                     .arg(tyre)
                     .arg(tyre == 20 ? 2 : 1));
        // Commits the seed while keeping the transaction open, so the committed counts start at 2
        // vehicles, 4 tyres and 8 movements.
        m_dm->Transaction.commitRetaining();
    }

    void cleanup()
    {
        // The raw pointer is dropped before the fixture that owns its target is destroyed.
        m_dm = nullptr;
        m_fleet.reset();
    }

    void deletesTheVehicleWithItsMountedTyresAndTheirMovements_data()
    {
        // Each case runs twice: once with the tyre movement dataset open, and once with the
        // vehicle history dataset open instead.
        QTest::addColumn<bool>("tyreHistoryShowing");
        QTest::newRow("tyre history showing") << true;
        QTest::newRow("vehicle history showing") << false;
    }

    void deletesTheVehicleWithItsMountedTyresAndTheirMovements()
    {
        QFETCH(bool, tyreHistoryShowing);
        m_dm->Tbl_Arac_Liste.open();
        m_dm->Tbl_Arac_Lastik.open();
        if (tyreHistoryShowing)
            m_dm->Tbl_ALastik_Hareket.open();
        else
            m_dm->Tbl_Lastik_Tarihce.open();

        // The confirmation callback answers yes.
        QCOMPARE(vehicles::deleteSelectedVehicle(*m_dm, [] { return true; }), DeletionOutcome::Deleted);

        // 2 vehicles minus vehicle 1 leaves 1.
        QCOMPARE(committedCount("SELECT COUNT(*) FROM ARAC"), 1);
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK WHERE ID IN (10, 11)"), 0);
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK_HAREKET WHERE LASTIK_ID IN (10, 11)"), 0);
        // The warehouse tyre keeps its row and its movement naming the deleted vehicle.
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK_HAREKET WHERE LASTIK_ID = 12 AND ARAC_ID = 1"), 1);
        // 4 tyres minus 10 and 11 leaves 2 (12 and 20). 8 movements minus the six of tyres 10 and
        // 11 leaves 2 (106 and 107).
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK"), 2);
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK_HAREKET"), 2);
        // The tyre movement dataset ends active only in the run where it was open beforehand.
        QCOMPARE(m_dm->Tbl_ALastik_Hareket.isActive(), tyreHistoryShowing);
        // The vehicle list is re-read and now shows only vehicle 2.
        QCOMPARE(m_dm->Tbl_Arac_Liste.recordCount(), 1);
    }

    void deletesWhatAnotherWorkstationAddedSinceTheListsWereRead_data()
    {
        QTest::addColumn<bool>("tyreHistoryShowing");
        QTest::newRow("tyre history showing") << true;
        QTest::newRow("vehicle history showing") << false;
    }

    void deletesWhatAnotherWorkstationAddedSinceTheListsWereRead()
    {
        QFETCH(bool, tyreHistoryShowing);
        m_dm->Tbl_Arac_Liste.open();
        m_dm->Tbl_Arac_Lastik.open();
        if (tyreHistoryShowing)
            m_dm->Tbl_ALastik_Hareket.open();
        // The vehicle's tyre list has tyre 10 as its current record, so tyre 10 is the selected
        // tyre.
        QCOMPARE(m_dm->Tbl_Arac_Lastik.fieldByName("ID").value().toInt(), 10);

        // After the lists were read: a tyre mounted on the vehicle and a movement of the
        // selected tyre, both committed at another workstation.
        db::Connection other;
        // A second connection to the same database file commits rows the open datasets never read:
        // tyre 13 mounted on vehicle 1, movement 200 of tyre 10 and movement 201 of tyre 13.
        other.setDatabasePath(m_dm->Database.databasePath());
        other.connect();
        {
            db::Transaction work(other);
            db::Statement(work, "INSERT INTO LASTIK (ID, ARAC_ID, POZISYON, STOK_DURUM) VALUES (13, 1, 'ARKA SOL', 1)")
                .execute();
            db::Statement(work, "INSERT INTO LASTIK_HAREKET (ID, LASTIK_ID, ARAC_ID) VALUES (200, 10, 1)").execute();
            db::Statement(work, "INSERT INTO LASTIK_HAREKET (ID, LASTIK_ID, ARAC_ID) VALUES (201, 13, 1)").execute();
            work.commit();
        }
        other.disconnect();

        QCOMPARE(vehicles::deleteSelectedVehicle(*m_dm, [] { return true; }), DeletionOutcome::Deleted);

        // Movement 200, tyre 13 and movement 201 are all gone as well, so the deletion reaches
        // rows committed after the datasets were opened.
        QCOMPARE(committedCount("SELECT COUNT(*) FROM ARAC WHERE ID = 1"), 0);
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK_HAREKET WHERE LASTIK_ID IN (10, 11, 13)"), 0);
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK WHERE ARAC_ID = 1 AND STOK_DURUM = 1"), 0);
        QCOMPARE(m_dm->Tbl_ALastik_Hareket.isActive(), tyreHistoryShowing);
    }

    void nothingHappensWithoutAVehicleOrAYes()
    {
        // With the vehicle list closed there is no selected vehicle, even though the callback
        // would say yes.
        QCOMPARE(vehicles::deleteSelectedVehicle(*m_dm, [] { return true; }), DeletionOutcome::NoRecord);
        m_dm->Tbl_Arac_Liste.open();
        // With the list open, a callback that says no yields Declined.
        QCOMPARE(vehicles::deleteSelectedVehicle(*m_dm, [] { return false; }), DeletionOutcome::Declined);
        QCOMPARE(committedCount("SELECT COUNT(*) FROM ARAC"), 2);
    }

    void aFailingDeleteWithdrawsTheWholeDeletion_data()
    {
        QTest::addColumn<QString>("held");
        // Each row is locked by an uncommitted UPDATE. The row names say the tyres go before the
        // vehicle and tyre 10 before tyre 11, so the failure comes after earlier deletes have
        // already run.
        QTest::newRow("the vehicle, after its tyres went") << "UPDATE ARAC SET MARKA = 'KİLİT' WHERE ID = 1";
        QTest::newRow("the second tyre, after the first went") << "UPDATE LASTIK SET MARKA = 'KİLİT' WHERE ID = 11";
    }

    void aFailingDeleteWithdrawsTheWholeDeletion()
    {
        // Another workstation holds a row, so that its delete fails half-way.
        QFETCH(QString, held);
        db::Connection other;
        other.setDatabasePath(m_dm->Database.databasePath());
        other.connect();
        // The lock transaction stays open, and its row lock held, until the rollback after the
        // call.
        db::Transaction lock(other);
        db::Statement hold(lock, held);
        hold.execute();

        m_dm->Tbl_Arac_Liste.open();
        // The DbError from the blocked delete must reach the caller.
        QVERIFY_THROWS_EXCEPTION(db::DbError, vehicles::deleteSelectedVehicle(*m_dm, [] { return true; }));
        lock.rollback();

        m_dm->Transaction.commitRetaining(); // a later save must not store half a deletion
        // The counts equal the seed (2, 4 and 8), so none of the deletes that ran before the
        // failure survived the commit.
        QCOMPARE(committedCount("SELECT COUNT(*) FROM ARAC"), 2);
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK"), 4);
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK_HAREKET"), 8);
        // The vehicle list still shows both vehicles.
        QCOMPARE(m_dm->Tbl_Arac_Liste.recordCount(), 2);
        QCOMPARE(m_dm->Tbl_Arac_Lastik.recordCount(), 2); // re-read with the withdrawn tyres
        QVERIFY(!m_dm->Tbl_ALastik_Hareket.isActive());   // opened only for the deletion
    }
};

QTEST_GUILESS_MAIN(TestVehicleDeletion)
#include "tst_vehicle_deletion.moc"
