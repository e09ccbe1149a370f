/*
 * Checks how a measurement slip takes a vehicle's km and engine-hour readings. init commits
 * vehicle 1 with four tyres and vehicle 2 with one tyre and no readings. Each test opens a slip
 * through startSlipOf, reads the previous readings with readPreviousReadings, sets the new ones
 * and hands them to writeReadings. Results are read twice: through own for what this workstation's
 * transaction holds, and through committed for what is already committed, both before and after
 * the slip is confirmed or cancelled. The calls keep that order: locate the vehicle, start and
 * begin the slip, read, write, then confirm or cancel.
 */
#include "db/db_error.h"
#include "db/fleet_module.h"
#include "tests/support/fleet_fixture.h"
#include "vehicles/measurement_slip.h"
#include "vehicles/usage_readings.h"

#include <QTest>

using namespace pelvo;
using vehicles::MeasurementSlipSession;
using vehicles::UsageReadings;

// Vehicle 1 (12,500 km, 800 hours) carries four tyres; vehicle 2, whose readings were never
// entered, carries one. A new slip of the selected vehicle is open, as the vehicle tab's
// "Lastik Ölçüm" leaves it before the readings are asked.
class TestUsageReadings : public QObject {
    Q_OBJECT
    std::unique_ptr<test::FleetFixture> m_fleet;
    // Points into m_fleet, so cleanup clears it before the fixture is destroyed.
    db::FleetModule *m_dm = nullptr;
    // Built on *m_dm, so cleanup resets it before the fixture goes; a second startSlipOf replaces
    // it.
    std::unique_ptr<MeasurementSlipSession> m_slip;

    // committed sees only committed rows, while own also sees what this workstation's transaction
    // has written but not yet committed.
    QVariant committed(const QString &sql) { return m_fleet->committed(sql); }
    QVariant own(const QString &sql) { return m_fleet->scalar(sql); }

    void startSlipOf(int vehicle)
    {
        // The slip is started for the vehicle the list stands on, so that vehicle must be found
        // first.
        QVERIFY(m_dm->Tbl_Arac_Liste.locate("ID", vehicle));
        // Assigning to m_slip destroys an earlier session only after the new one has been built.
        m_slip = std::make_unique<MeasurementSlipSession>(*m_dm, vehicles::startMeasurementSlip(*m_dm));
        m_slip->begin();
    }

    // Every line's six readings, one text per distinct set.
    QStringList lineReadings(bool onlyCommitted)
    {
        // LIST(DISTINCT ...) folds the lines into one text per distinct set of six values, with
        // 'null' in place of a NULL column. Four lines holding the same readings therefore give a
        // single entry such as "12500.00|800.00|13250.00|850.00|750.00|50.00".
        const QString sql = "SELECT LIST(DISTINCT COALESCE(KM, 'null') || '|' || COALESCE(MOTOR_SAAT, 'null') || '|' "
                            "|| COALESCE(SON_KM, 'null') || '|' || COALESCE(SON_MOTOR_SAAT, 'null') || '|' "
                            "|| COALESCE(FARK_KM, 'null') || '|' || COALESCE(FARK_MOTOR_SAAT, 'null'), ';') "
                            "FROM LASTIK_OLCUM";
        return (onlyCommitted ? committed(sql) : own(sql)).toString().split(';');
    }

    QString vehicleReadings(bool onlyCommitted)
    {
        // Only vehicle 1 is read, since every writing test uses it.
        const QString sql = "SELECT COALESCE(KM, 'null') || '|' || COALESCE(MOTOR_SAAT, 'null') FROM ARAC WHERE ID = 1";
        return (onlyCommitted ? committed(sql) : own(sql)).toString();
    }

private slots:
    void init()
    {
        m_fleet = std::make_unique<test::FleetFixture>();
        m_dm = &m_fleet->dm();
        // Vehicle 2 is inserted without KM and MOTOR_SAAT, so both stay NULL.
        m_fleet->exec("INSERT INTO ARAC (ID, PLAKA, KM, MOTOR_SAAT) VALUES (1, '34 ABC 01', 12500, 800)");
        m_fleet->exec("INSERT INTO ARAC (ID, PLAKA) VALUES (2, '06 XY 99')");
        // Tyres 11 to 14 become the four lines of a slip of vehicle 1; tyre 20 is vehicle 2's only
        // tyre.
        for (const int tyre : {11, 12, 13, 14})
            m_fleet->exec(QString("INSERT INTO LASTIK (ID, ARAC_ID, STOK_DURUM) VALUES (%1, 1, 1)").arg(tyre));
        m_fleet->exec("INSERT INTO LASTIK (ID, ARAC_ID, STOK_DURUM) VALUES (20, 2, 1)");
        // Committed so that the datasets opened next, and the committed queries, see these rows.
        m_dm->Transaction.commitRetaining();
        m_dm->Tbl_Arac_Liste.open();
        m_dm->Tbl_Arac_Lastik.open();
    }

    void cleanup()
    {
        // Torn down in reverse order of building: the slip first, then the pointer into the
        // fixture, then the fixture itself.
        m_slip.reset();
        m_dm = nullptr;
        m_fleet.reset();
    }

    void thePreviousReadingsAreTheVehiclesAsStored_data()
    {
        QTest::addColumn<int>("vehicle");
        QTest::addColumn<QString>("plate");
        QTest::addColumn<qint64>("km");
        QTest::addColumn<qint64>("hours");
        QTest::newRow("with readings") << 1 << "34 ABC 01" << qint64(12500) << qint64(800);
        // Vehicle 2's NULL readings come back as 0.
        QTest::newRow("never read: 0") << 2 << "06 XY 99" << qint64(0) << qint64(0);
    }

    void thePreviousReadingsAreTheVehiclesAsStored()
    {
        QFETCH(int, vehicle);
        QFETCH(QString, plate);
        QFETCH(qint64, km);
        QFETCH(qint64, hours);
        startSlipOf(vehicle);
        const UsageReadings readings = vehicles::readPreviousReadings(*m_dm);
        QCOMPARE(readings.vehicleId, vehicle);
        QCOMPARE(readings.plate, plate);
        QCOMPARE(readings.previousKm, km);
        QCOMPARE(readings.previousEngineHours, hours);
        // A new reading of 0 stands for one not taken, as the write cases below show.
        QCOMPARE(readings.newKm, 0);
        QCOMPARE(readings.newEngineHours, 0);
        // Read through the report dataset in the second transaction, and put away again.
        QCOMPARE(m_dm->Tbl_Rapor.selectSql(), "SELECT * FROM ARAC \nWHERE ID=:P1 ");
        // The parameter carries the ID of the vehicle the slip was started for.
        QCOMPARE(m_dm->Tbl_Rapor.parameter("P1").toInt(), vehicle);
        QVERIFY(!m_dm->Tbl_Rapor.isActive());
    }

    // Whatever was entered, the slip's lines all get the same six values; the slip is then
    // kept, and the vehicle takes over only the readings that were taken.
    void theReadingsGoOntoEveryLineAndTheVehicleOnConfirm_data()
    {
        // FARK_* is SON_* minus the previous value, e.g. 13250 - 12500 = 750 km and 850 - 800 = 50
        // hours. A new value of 0 is still stored in SON_*, but it leaves FARK_* NULL and the
        // vehicle's value unchanged. The last row stores 12000 and gives 12000 - 12500 = -500, and
        // the vehicle takes 12000 as well.
        QTest::addColumn<qint64>("newKm");
        QTest::addColumn<qint64>("newHours");
        QTest::addColumn<QString>("lines");   // KM|MOTOR_SAAT|SON_KM|SON_MOTOR_SAAT|FARK_KM|FARK_MOTOR_SAAT
        QTest::addColumn<QString>("vehicle"); // KM|MOTOR_SAAT once the slip is kept
        QTest::newRow("both taken") << qint64(13250) << qint64(850) << "12500.00|800.00|13250.00|850.00|750.00|50.00"
                                    << "13250|850";
        QTest::newRow("km only") << qint64(13250) << qint64(0) << "12500.00|800.00|13250.00|0.00|750.00|null"
                                 << "13250|800";
        QTest::newRow("nothing taken") << qint64(0) << qint64(0) << "12500.00|800.00|0.00|0.00|null|null"
                                       << "12500|800";
        QTest::newRow("below the previous, unchecked")
            << qint64(12000) << qint64(0) << "12500.00|800.00|12000.00|0.00|-500.00|null"
            << "12000|800";
    }

    void theReadingsGoOntoEveryLineAndTheVehicleOnConfirm()
    {
        QFETCH(qint64, newKm);
        QFETCH(qint64, newHours);
        QFETCH(QString, lines);
        QFETCH(QString, vehicle);
        startSlipOf(1);
        UsageReadings readings = vehicles::readPreviousReadings(*m_dm);
        readings.newKm = newKm;
        readings.newEngineHours = newHours;
        vehicles::writeReadings(*m_dm, readings);

        // One line per tyre of vehicle 1; vehicle 2's tyre gets none.
        QCOMPARE(own("SELECT COUNT(*) FROM LASTIK_OLCUM").toInt(), 4);
        QCOMPARE(lineReadings(false), QStringList{lines});
        QCOMPARE(vehicleReadings(true), "12500|800"); // nothing kept before the slip is
        // Confirming the slip commits the lines and the vehicle's readings together.
        m_slip->confirm(m_slip->header());
        QCOMPARE(lineReadings(true), QStringList{lines});
        QCOMPARE(vehicleReadings(true), vehicle);
    }

    // Entering the readings again while the slip is open: the previous readings are still
    // those stored before the slip, and the last entry is the one on the lines.
    void readingsEnteredAgainReplaceTheEarlierOnes()
    {
        startSlipOf(1);
        UsageReadings first = vehicles::readPreviousReadings(*m_dm);
        first.newKm = 13000;
        first.newEngineHours = 820;
        vehicles::writeReadings(*m_dm, first);

        // The second read still offers 12500 and 800 although the first write is pending, so the
        // differences are worked from them: 14000 - 12500 = 1500 km and 900 - 800 = 100 hours.
        UsageReadings again = vehicles::readPreviousReadings(*m_dm);
        QCOMPARE(again.previousKm, 12500);
        QCOMPARE(again.previousEngineHours, 800);
        again.newKm = 14000;
        again.newEngineHours = 900;
        vehicles::writeReadings(*m_dm, again);
        QCOMPARE(lineReadings(false), QStringList{"12500.00|800.00|14000.00|900.00|1500.00|100.00"});
        // In this workstation's transaction the vehicle holds the last entry, not yet committed.
        QCOMPARE(vehicleReadings(false), "14000|900");
    }

    void theNextSlipOffersTheReadingsCarriedForward()
    {
        startSlipOf(1);
        UsageReadings readings = vehicles::readPreviousReadings(*m_dm);
        readings.newKm = 13250;
        readings.newEngineHours = 850;
        vehicles::writeReadings(*m_dm, readings);
        // Committing here makes 13250 and 850 the stored readings that the next slip starts from.
        m_slip->confirm(m_slip->header());

        startSlipOf(1);
        const UsageReadings next = vehicles::readPreviousReadings(*m_dm);
        QCOMPARE(next.previousKm, 13250);
        QCOMPARE(next.previousEngineHours, 850);
    }

    void cancellingTheSlipTakesTheReadingsBack()
    {
        startSlipOf(1);
        UsageReadings readings = vehicles::readPreviousReadings(*m_dm);
        readings.newKm = 13250;
        // Only km is taken, so cancel has to undo the KM change on the vehicle and the four lines
        // the slip made.
        vehicles::writeReadings(*m_dm, readings);
        m_slip->cancel();
        QCOMPARE(vehicleReadings(false), "12500|800");
        // The lines the slip created are withdrawn along with the readings.
        QCOMPARE(own("SELECT COUNT(*) FROM LASTIK_OLCUM").toInt(), 0);
    }

    // A write that fails part-way leaves the lines and the vehicle as they were, in the
    // database and on screen, so that no later commit keeps half of the readings.
    void aFailedWriteLeavesEverythingAsItWas_data()
    {
        QTest::addColumn<QString>("constraint");
        // The first row refuses only tyre 13's line, so the other tyres' lines are accepted; the
        // second row refuses the vehicle's KM. Both limits lie below the 200000 km written.
        QTest::newRow("the third line refuses") << "ALTER TABLE LASTIK_OLCUM ADD CONSTRAINT LIMITED_LINE "
                                                   "CHECK (LASTIK_ID <> 13 OR SON_KM < 100000)";
        QTest::newRow("the vehicle refuses") << "ALTER TABLE ARAC ADD CONSTRAINT LIMITED_KM CHECK (KM < 100000)";
    }

    void aFailedWriteLeavesEverythingAsItWas()
    {
        QFETCH(QString, constraint);
        m_fleet->exec(constraint);
        // Committed so that the constraint is in force before the slip opens.
        m_dm->Transaction.commitRetaining();
        startSlipOf(1);
        db::Dataset &lines = m_dm->Tbl_Olcum;
        lines.moveTo(1);
        UsageReadings readings = vehicles::readPreviousReadings(*m_dm);
        readings.newKm = 200000;
        readings.newEngineHours = 900;
        QVERIFY_THROWS_EXCEPTION(db::DbError, vehicles::writeReadings(*m_dm, readings));

        // Even the lines accepted before the refusal hold no reading.
        QCOMPARE(lineReadings(false), QStringList{"null|null|null|null|null|null"});
        QCOMPARE(vehicleReadings(false), "12500|800");
        // The screen matches the database: the lines are back in Browse with four rows, none
        // showing a SON_KM.
        QCOMPARE(lines.state(), db::DatasetState::Browse);
        QCOMPARE(lines.recordCount(), 4);
        for (int row = 0; row < lines.recordCount(); ++row)
            QVERIFY(lines.value(row, lines.fieldIndex("SON_KM")).isNull());
        // Confirming afterwards commits nothing of the failed write.
        m_slip->confirm(m_slip->header());
        QCOMPARE(lineReadings(true), QStringList{"null|null|null|null|null|null"});
    }

    void theLineBeingEditedStaysCurrent()
    {
        startSlipOf(1);
        db::Dataset &lines = m_dm->Tbl_Olcum;
        lines.moveTo(2);
        // Row 2 is in edit with a depth not yet posted when the readings are written.
        lines.edit();
        lines.fieldByName("DERINLIK").setAsFloat(6.5);
        UsageReadings readings = vehicles::readPreviousReadings(*m_dm);
        readings.newKm = 13000;
        vehicles::writeReadings(*m_dm, readings);
        // writeReadings leaves row 2 current, keeps its unposted DERINLIK and shows the new SON_KM
        // on it.
        QCOMPARE(lines.currentRow(), 2);
        QCOMPARE(lines.fieldByName("DERINLIK").asFloat(), 6.5);
        QCOMPARE(lines.fieldByName("SON_KM").asFloat(), 13000.0);
    }
};

QTEST_GUILESS_MAIN(TestUsageReadings)
#include "tst_usage_readings.moc"
