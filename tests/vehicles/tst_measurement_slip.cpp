/*
 * Qt Test suite, run without widgets, for the slip logic behind the form. startMeasurementSlip
 * builds a header and one line per tyre on the vehicle selected in Tbl_Arac_Liste whose STOK_DURUM
 * is 1; it posts them without committing and leaves Tbl_Olcum_Fis and Tbl_Olcum on the new slip. A
 * MeasurementSlipSession is built on that key and must have begin() called before confirm(), which
 * commits header and lines, or cancel(), which withdraws a new slip or restores an edited one.
 * Failures arrive as db::RecordNotFound or db::DbError, and the tests check that each leaves no
 * rows behind, in either the own or the committed view.
 */
#include "db/db_error.h"
#include "db/fleet_module.h"
#include "db/record_not_found.h"
#include "platform/clock.h"
#include "tests/support/fleet_fixture.h"
#include "vehicles/measurement_slip.h"
#include "vehicles/usage_readings.h"

#include <QTest>

using namespace pelvo;
using vehicles::MeasurementSlipSession;
using vehicles::SlipHeader;

// Vehicle 1 carries six tyres, mounted in an order that is not their keys' order; tyre 17
// was on it and is back in the warehouse. Vehicle 2 carries tyre 20; vehicle 3 nothing.
// The vehicle list is open on vehicle 1, as the vehicle tab leaves it.
class TestMeasurementSlip : public QObject {
    Q_OBJECT
    std::unique_ptr<test::FleetFixture> m_fleet;
    db::FleetModule *m_dm = nullptr;
    const QDate m_today{2025, 6, 30};
    std::unique_ptr<platform::FixedClock> m_clock;

    QVariant committed(const QString &sql) { return m_fleet->committed(sql); }
    QVariant own(const QString &sql) { return m_fleet->scalar(sql); }
    // Counts through the committed view or through this connection's own view.
    int committedCount(const QString &sql) { return committed(sql).toInt(); }
    int ownCount(const QString &sql) { return own(sql).toInt(); }

    void selectVehicle(int id)
    {
        // locate moves the list's current row, and the comparison confirms it landed on the asked
        // vehicle.
        QVERIFY(m_dm->Tbl_Arac_Liste.locate("ID", id));
        QCOMPARE(m_dm->Tbl_Arac_Liste.fieldByName("ID").asInteger(), id);
    }

    // The tyres of the selected vehicle, in the order its list holds them.
    QString listedTyres()
    {
        QStringList keys;
        const db::Dataset &tyres = m_dm->Tbl_Arac_Lastik;
        for (int row = 0; row < tyres.recordCount(); ++row)
            keys << tyres.value(row, tyres.fieldIndex("ID")).toString();
        return keys.join(',');
    }

    QString linesOf(qint64 slip, const QString &column, bool onlyCommitted)
    {
        // %1 is used twice for the column and %2 is the slip key; ORDER BY ID returns lines in the
        // order they were created.
        const QString sql = QString("SELECT LIST(%1, ',') FROM (SELECT %1 FROM LASTIK_OLCUM WHERE OLCUM_FIS_ID = %2 "
                                    "ORDER BY ID)")
                                .arg(column)
                                .arg(slip);
        return (onlyCommitted ? committed(sql) : own(sql)).toString();
    }

    // A committed slip of vehicle 1 with three lines (tyres 11, 12, 13), made the way the
    // vehicle tab makes one, kept, and then opened for editing as the list does.
    qint64 keptSlipOfThreeTyres()
    {
        // Taking tyres 14–16 off leaves 11, 12 and 13 mounted. The commit and refresh make the
        // list read that before the slip is started.
        m_fleet->exec("UPDATE LASTIK SET STOK_DURUM = 0 WHERE ID IN (14, 15, 16)");
        m_dm->Transaction.commitRetaining();
        m_dm->Tbl_Arac_Liste.fullRefresh();
        const qint64 slip = vehicles::startMeasurementSlip(*m_dm);
        MeasurementSlipSession made(*m_dm, slip);
        made.begin();
        // confirm commits, so the slip is kept before the test edits it.
        made.confirm({m_today, "E-1", "ALİ"});
        return slip;
    }

private slots:
    void init()
    {
        m_clock = std::make_unique<platform::FixedClock>(m_today);
        m_fleet = std::make_unique<test::FleetFixture>();
        m_dm = &m_fleet->dm();
        m_fleet->exec("INSERT INTO ARAC (ID, PLAKA, KM, MOTOR_SAAT) VALUES (1, '34 ABC 01', 12500, 800)");
        // Vehicles 2 and 3 get no readings; only vehicle 1's km and hours matter to these tests.
        m_fleet->exec("INSERT INTO ARAC (ID, PLAKA) VALUES (2, '06 XY 99')");
        m_fleet->exec("INSERT INTO ARAC (ID, PLAKA) VALUES (3, '35 BOS 35')");
        for (const int tyre : {13, 11, 16, 12, 15, 14})
            m_fleet->exec(QString("INSERT INTO LASTIK (ID, ARAC_ID, STOK_DURUM, SERI_NO, DOT_NO, POZISYON) "
                                  "VALUES (%1, 1, 1, 'S%1', 'D%1', 'P%1')")
                              .arg(tyre));
        // Tyre 17 has STOK_DURUM 0, so vehicle 1 has seven tyre rows but only six lines.
        m_fleet->exec("INSERT INTO LASTIK (ID, ARAC_ID, STOK_DURUM, SERI_NO) VALUES (17, 1, 0, 'S17')");
        m_fleet->exec("INSERT INTO LASTIK (ID, ARAC_ID, STOK_DURUM, SERI_NO) VALUES (20, 2, 1, 'S20')");
        m_dm->Transaction.commitRetaining();
        m_dm->Tbl_Arac_Liste.open();
        m_dm->Tbl_Arac_Lastik.open();
        selectVehicle(1);
    }

    void cleanup()
    {
        m_dm = nullptr;
        m_fleet.reset();
        m_clock.reset();
    }

    void aVehicleWithSixMountedTyresGetsASixLineSlip()
    {
        // Six rather than seven: the list holds only mounted tyres, and 17 is left out.
        QCOMPARE(m_dm->Tbl_Arac_Lastik.recordCount(), 6);
        const QString tyreList = listedTyres();
        const qint64 slip = vehicles::startMeasurementSlip(*m_dm);

        QCOMPARE(own(QString("SELECT ARAC_ID FROM OLCUM_FIS WHERE ID = %1").arg(slip)).toInt(), 1);
        QCOMPARE(own(QString("SELECT TARIH FROM OLCUM_FIS WHERE ID = %1").arg(slip)).toDate(), m_today);
        // Lines follow the list's order, not tyre key order, since the tyres were inserted as 13,
        // 11, 16, 12, 15, 14.
        QCOMPARE(linesOf(slip, "LASTIK_ID", false), tyreList);
        QCOMPARE(ownCount(QString("SELECT COUNT(*) FROM LASTIK_OLCUM WHERE OLCUM_FIS_ID = %1 AND ARAC_ID = 1 "
                                  "AND DERINLIK IS NULL AND BASINC IS NULL AND KM IS NULL")
                              .arg(slip)),
                 6);
        // Posted, not kept: nobody else sees the slip yet.
        QCOMPARE(committedCount("SELECT COUNT(*) FROM OLCUM_FIS"), 0);
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK_OLCUM"), 0);

        // The form's datasets stand on the slip, its lines named by their tyres.
        db::Dataset &lines = m_dm->Tbl_Olcum;
        QCOMPARE(m_dm->Tbl_Olcum_Fis.fieldByName("ID").asInteger(), slip);
        QCOMPARE(lines.recordCount(), 6);
        // The lines dataset carries each tyre's serial, DOT and position, shown here for tyre 16.
        QVERIFY(lines.locate("LASTIK_ID", 16));
        QCOMPARE(lines.fieldByName("SERI_NO").asString(), "S16");
        QCOMPARE(lines.fieldByName("DOT_NO").asString(), "D16");
        QCOMPARE(lines.fieldByName("POZISYON").asString(), "P16");
        // Walking the tyres would have re-read a history for each of them.
        QCOMPARE(m_dm->Tbl_Arac_Lastik.currentRow(), 0);
    }

    void theSlipIsForTheSelectedVehicle()
    {
        selectVehicle(2);
        const qint64 slip = vehicles::startMeasurementSlip(*m_dm);
        QCOMPARE(linesOf(slip, "LASTIK_ID", false), "20");
        QCOMPARE(linesOf(slip, "ARAC_ID", false), "2");
    }

    void withoutVehicleOrTyreNothingIsStarted_data()
    {
        QTest::addColumn<int>("vehicle"); // 0: the list is empty
        QTest::addColumn<QString>("message");
        QTest::newRow("no vehicle") << 0 << "Araç Kaydı Bulunamadı !";
        QTest::newRow("no tyre on it") << 3 << "Lastik Kaydı Bulunamadı !";
    }

    void withoutVehicleOrTyreNothingIsStarted()
    {
        QFETCH(int, vehicle);
        QFETCH(QString, message);
        // Vehicle 0 empties both tables and refreshes, so the list has no current vehicle at all.
        if (vehicle == 0) {
            m_fleet->exec("DELETE FROM LASTIK");
            m_fleet->exec("DELETE FROM ARAC");
            m_dm->Tbl_Arac_Liste.fullRefresh();
        } else {
            selectVehicle(vehicle);
        }
        try {
            vehicles::startMeasurementSlip(*m_dm);
            QFAIL("a slip was started");
        } catch (const db::RecordNotFound &notFound) {
            QCOMPARE(notFound.message(), message);
        }
        QCOMPARE(ownCount("SELECT COUNT(*) FROM OLCUM_FIS"), 0);
        // GEN_ID with step 0 reads the generator without advancing it, so 0 means the check failed
        // before any slip key was drawn.
        QCOMPARE(own("SELECT GEN_ID(GEN_OLCUM_FIS_ID, 0) FROM RDB$DATABASE").toInt(), 0);
    }

    // The fifth line cannot be stored: the slip and the four lines before it are taken back,
    // so that no later commit can keep half a slip.
    void aSlipThatCannotBeMadeWholeLeavesNothing()
    {
        // The constraint refuses only tyre 15, which comes fifth in list order 13, 11, 16, 12, 15.
        m_fleet->exec("ALTER TABLE LASTIK_OLCUM ADD CONSTRAINT NO_TYRE_15 CHECK (LASTIK_ID <> 15)");
        m_dm->Transaction.commitRetaining();
        QVERIFY_THROWS_EXCEPTION(db::DbError, vehicles::startMeasurementSlip(*m_dm));
        QCOMPARE(ownCount("SELECT COUNT(*) FROM OLCUM_FIS"), 0);
        QCOMPARE(ownCount("SELECT COUNT(*) FROM LASTIK_OLCUM"), 0);
        // Both datasets are back in Browse with no slip, so the form has nothing half-made to
        // show.
        QCOMPARE(m_dm->Tbl_Olcum_Fis.recordCount(), 0);
        QCOMPARE(m_dm->Tbl_Olcum_Fis.state(), db::DatasetState::Browse);
        QCOMPARE(m_dm->Tbl_Olcum.state(), db::DatasetState::Browse);
        // Committing after the failure proves nothing was left pending that a commit could keep.
        m_dm->Transaction.commitRetaining();
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK_OLCUM"), 0);
    }

    void cancellingANewSlipLeavesNoTraceAndDrawnKeysAreNotReused()
    {
        const qint64 first = vehicles::startMeasurementSlip(*m_dm);
        MeasurementSlipSession cancelled(*m_dm, first);
        cancelled.begin();
        // Cancelling a new slip deletes it from the own view as well, not only from the committed
        // one.
        cancelled.cancel();
        QCOMPARE(ownCount("SELECT COUNT(*) FROM OLCUM_FIS"), 0);
        QCOMPARE(ownCount("SELECT COUNT(*) FROM LASTIK_OLCUM"), 0);
        QCOMPARE(m_dm->Tbl_Olcum_Fis.recordCount(), 0);
        QCOMPARE(m_dm->Tbl_Olcum.recordCount(), 0);

        const qint64 second = vehicles::startMeasurementSlip(*m_dm);
        // Keys come from generators that cancelling does not wind back. The first slip drew one
        // header key and line keys 1–6, so the second slip's lines start at 7.
        QCOMPARE(second, first + 1);
        QCOMPARE(own("SELECT MIN(ID) FROM LASTIK_OLCUM").toInt(), 7);
    }

    void confirmingWithoutTypingKeepsTheSlipDatedToday()
    {
        const qint64 slip = vehicles::startMeasurementSlip(*m_dm);
        MeasurementSlipSession session(*m_dm, slip);
        session.begin();
        // begin puts the header into Edit, and its date defaults to the fixed clock's day.
        QCOMPARE(m_dm->Tbl_Olcum_Fis.state(), db::DatasetState::Edit);
        const SlipHeader header = session.header();
        QCOMPARE(header.date, m_today);
        session.confirm(header);

        QCOMPARE(committed(QString("SELECT TARIH FROM OLCUM_FIS WHERE ID = %1").arg(slip)).toDate(), m_today);
        // Fields left untyped are stored as NULL, not as empty text.
        QCOMPARE(committedCount("SELECT COUNT(*) FROM OLCUM_FIS WHERE EVRAK_NO IS NULL AND PERSONEL IS NULL"), 1);
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK_OLCUM WHERE DERINLIK IS NULL AND BASINC IS NULL"), 6);
        QCOMPARE(m_dm->Tbl_Olcum_Fis.state(), db::DatasetState::Browse);
        QCOMPARE(m_dm->Tbl_Olcum.recordCount(), 6);
    }

    void confirmKeepsTheHeaderAndTheLinesTyped()
    {
        const qint64 slip = vehicles::startMeasurementSlip(*m_dm);
        MeasurementSlipSession session(*m_dm, slip);
        session.begin();
        db::Dataset &lines = m_dm->Tbl_Olcum;
        QVERIFY(lines.locate("LASTIK_ID", 12));
        // The line is left in Edit with both values set.
        lines.edit();
        lines.fieldByName("DERINLIK").setAsFloat(7.25);
        lines.fieldByName("BASINC").setAsFloat(8.5);
        // The line is still being typed: "Tamam" posts it.
        session.confirm({QDate(2025, 7, 1), "EVR-7", "ŞÜKRÜ"});

        QCOMPARE(
            committed(
                QString("SELECT TARIH || '|' || EVRAK_NO || '|' || PERSONEL FROM OLCUM_FIS WHERE ID = %1").arg(slip))
                .toString(),
            "2025-07-01|EVR-7|ŞÜKRÜ");
        // Both values are committed and formatted with two decimals.
        QCOMPARE(committed("SELECT DERINLIK || '|' || BASINC FROM LASTIK_OLCUM WHERE LASTIK_ID = 12").toString(),
                 "7.25|8.50");
    }

    void aClearedDateIsKept()
    {
        const qint64 slip = vehicles::startMeasurementSlip(*m_dm);
        MeasurementSlipSession session(*m_dm, slip);
        session.begin();
        // An invalid QDate is stored as a NULL TARIH rather than being refused.
        session.confirm({QDate(), {}, {}});
        QCOMPARE(committedCount("SELECT COUNT(*) FROM OLCUM_FIS WHERE TARIH IS NULL"), 1);
    }

    void aRefusedConfirmKeepsNothingAndCanBeCorrected()
    {
        const qint64 slip = vehicles::startMeasurementSlip(*m_dm);
        MeasurementSlipSession session(*m_dm, slip);
        session.begin();
        // The document number holds 30 characters, so 31 characters fail at confirm with a DbError
        // and nothing is committed.
        QCOMPARE(session.documentNoLength(), 30);
        QVERIFY_THROWS_EXCEPTION(db::DbError, session.confirm({m_today, QString(31, u'X'), {}}));
        QCOMPARE(committedCount("SELECT COUNT(*) FROM OLCUM_FIS"), 0);

        // The same session can be confirmed again after the refusal, and all six lines are kept
        // with the corrected header.
        session.confirm({m_today, "E-2", {}});
        QCOMPARE(committed("SELECT EVRAK_NO FROM OLCUM_FIS").toString(), "E-2");
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK_OLCUM"), 6);
    }

    // Editing a kept slip: its lines are those it was made with, whatever is mounted now.
    void anEditedSlipKeepsItsOwnLines()
    {
        const qint64 slip = keptSlipOfThreeTyres();
        // Changing which tyres are mounted must not change the kept slip's lines.
        m_fleet->exec("UPDATE LASTIK SET STOK_DURUM = 1 WHERE ID = 14"); // mounted since
        m_fleet->exec("UPDATE LASTIK SET STOK_DURUM = 0 WHERE ID = 11"); // taken off since
        m_dm->Transaction.commitRetaining();
        // Closing both datasets makes begin reopen them from the stored slip.
        m_dm->Tbl_Olcum_Fis.close();
        m_dm->Tbl_Olcum.close();

        MeasurementSlipSession session(*m_dm, slip);
        session.begin();
        QCOMPARE(m_dm->Tbl_Olcum_Fis.state(), db::DatasetState::Edit);
        QCOMPARE(session.header().documentNo, "E-1");
        QStringList tyres;
        for (int row = 0; row < m_dm->Tbl_Olcum.recordCount(); ++row)
            tyres << m_dm->Tbl_Olcum.value(row, m_dm->Tbl_Olcum.fieldIndex("LASTIK_ID")).toString();
        // Only membership is checked, so the keys are sorted first.
        tyres.sort();
        QCOMPARE(tyres.join(','), "11,12,13");
        session.cancel();
    }

    // "İptal" on an edited slip restores every value written since it was opened, the
    // readings and the vehicle's own readings among them.
    void cancellingAnEditRestoresEverythingWrittenSinceItOpened()
    {
        const qint64 slip = keptSlipOfThreeTyres();
        MeasurementSlipSession session(*m_dm, slip);
        session.begin();
        db::Dataset &lines = m_dm->Tbl_Olcum;
        lines.first();
        lines.edit();
        lines.fieldByName("DERINLIK").setAsFloat(3);
        // The depth is posted, so only cancel, not an unposted edit, can take it back.
        lines.post();
        vehicles::UsageReadings readings = vehicles::readPreviousReadings(*m_dm);
        readings.newKm = 13000;
        readings.newEngineHours = 900;
        vehicles::writeReadings(*m_dm, readings);
        // writeReadings writes SON_KM to all three lines and KM to the vehicle row.
        QCOMPARE(ownCount("SELECT COUNT(*) FROM LASTIK_OLCUM WHERE SON_KM = 13000"), 3);
        QCOMPARE(own("SELECT KM FROM ARAC WHERE ID = 1").toInt(), 13000);

        session.cancel();
        QCOMPARE(ownCount("SELECT COUNT(*) FROM LASTIK_OLCUM WHERE DERINLIK IS NOT NULL OR SON_KM IS NOT NULL"), 0);
        // Cancel restores the vehicle's previous readings, 12500 and 800.
        QCOMPARE(own("SELECT KM || '|' || MOTOR_SAAT FROM ARAC WHERE ID = 1").toString(), "12500|800");
        // Unlike cancelling a new slip, the edited slip stays, with its header unchanged.
        QCOMPARE(ownCount(QString("SELECT COUNT(*) FROM OLCUM_FIS WHERE ID = %1 AND EVRAK_NO = 'E-1'").arg(slip)), 1);
        lines.first();
        QVERIFY(lines.fieldByName("DERINLIK").isNull());
        QCOMPARE(m_dm->Tbl_Olcum_Fis.state(), db::DatasetState::Browse);
    }

    void aSlipDeletedElsewhereIsNotFound()
    {
        const qint64 slip = keptSlipOfThreeTyres();
        // The slip's deletion is committed before the session opens it.
        m_fleet->exec(QString("DELETE FROM OLCUM_FIS WHERE ID = %1").arg(slip));
        m_dm->Transaction.commitRetaining();
        MeasurementSlipSession session(*m_dm, slip);
        try {
            // begin reports a missing slip as RecordNotFound with the message "Kayıt Bulunamadı
            // !".
            session.begin();
            QFAIL("a deleted slip was opened");
        } catch (const db::RecordNotFound &notFound) {
            QCOMPARE(notFound.message(), "Kayıt Bulunamadı !");
        }
    }
};

// Runs without a GUI, since these tests use only datasets and SQL.
QTEST_GUILESS_MAIN(TestMeasurementSlip)
#include "tst_measurement_slip.moc"
