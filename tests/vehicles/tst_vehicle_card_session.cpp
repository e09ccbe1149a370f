/*
 * Tests VehicleCardSession directly, without a form. begin opens the card dataset Tbl_Arac_Kart
 * and the type list Tbl_Arac_Tipi. For Add it puts the card in Insert with a newly drawn key; for
 * Edit it puts the card in Edit on the list's current vehicle. save or cancel then ends the unit
 * of work, and end closes the datasets; tests call them in that order and change fields through
 * card(). init commits two vehicles and two types, sets GEN_ARAC_ID to 2 and opens the list on
 * vehicle 2.
 */
#include "db/db_error.h"
#include "db/fleet_module.h"
#include "tests/support/fleet_fixture.h"
#include "vehicles/vehicle_card_session.h"

#include <QTest>

using namespace pelvo;
using vehicles::VehicleCardMode;
using vehicles::VehicleCardSession;

// Two committed vehicles and two vehicle types; the vehicle list open on the second vehicle,
// as the vehicle tab leaves it.
class TestVehicleCardSession : public QObject {
    Q_OBJECT
    std::unique_ptr<test::FleetFixture> m_fleet;
    db::FleetModule *m_dm = nullptr;

    QVariant committed(const QString &sql) { return m_fleet->committed(sql); }
    QVariant own(const QString &sql) { return m_fleet->scalar(sql); }
    // An increment of 0 reads the generator without drawing a key.
    qint64 generatorValue() { return own("SELECT GEN_ID(GEN_ARAC_ID, 0) FROM RDB$DATABASE").toLongLong(); }
    // Every field name passed here is ASCII, so the Latin-1 conversion keeps it as written.
    db::Field card(const char *field) { return m_dm->Tbl_Arac_Kart.fieldByName(QString::fromLatin1(field)); }
    QString listPlate() { return m_dm->Tbl_Arac_Liste.fieldByName("PLAKA").asString(); }

private slots:
    void init()
    {
        m_fleet = std::make_unique<test::FleetFixture>();
        m_dm = &m_fleet->dm();
        m_fleet->exec("INSERT INTO ARAC (ID, PLAKA, MARKA, MODEL, TIPI, ON_LASTIK_BASINCI, ARKA_LASTIK_BASINCI, "
                      "AKTIF, KM, MOTOR_SAAT) VALUES (1, '34 ABC 01', 'MAN', 'TGX', 'ÇEKİCİ', 110, 120, 1, 1000, 50)");
        // Vehicle 2 has no MODEL, TIPI, pressures or MOTOR_SAAT.
        m_fleet->exec("INSERT INTO ARAC (ID, PLAKA, MARKA, AKTIF, KM) VALUES (2, '06 XY 99', 'FORD', 1, 2000)");
        m_fleet->exec("INSERT INTO ARAC_TIPI (ID, ARAC_TIPI) VALUES (1, 'ÇEKİCİ')");
        m_fleet->exec("INSERT INTO ARAC_TIPI (ID, ARAC_TIPI) VALUES (2, 'OTOBÜS')");
        // The next key drawn will be 3.
        m_fleet->exec("SET GENERATOR GEN_ARAC_ID TO 2");
        m_dm->Transaction.commitRetaining();
        m_dm->Tbl_Arac_Liste.open();
        QVERIFY(m_dm->Tbl_Arac_Liste.locate("ID", 2));
    }

    void cleanup()
    {
        // Cleared before the fixture it points into is destroyed.
        m_dm = nullptr;
        m_fleet.reset();
    }

    void addStartsANewRowWithAKeyDrawnAtOnce()
    {
        VehicleCardSession session(*m_dm, VehicleCardMode::Add);
        // begin opens the type list too, holding both types.
        session.begin();
        QVERIFY(m_dm->Tbl_Arac_Tipi.isActive());
        QCOMPARE(m_dm->Tbl_Arac_Tipi.recordCount(), 2);
        QCOMPARE(m_dm->Tbl_Arac_Kart.state(), db::DatasetState::Insert);
        // The key is drawn by begin, not by save: the generator goes from 2 to 3 and the card
        // already holds 3.
        QCOMPARE(card("ID").asInteger(), 3);
        QCOMPARE(generatorValue(), 3);
        QVERIFY(card("PLAKA").isNull());
        session.end();
        QVERIFY(!m_dm->Tbl_Arac_Kart.isActive());
        // end closes both datasets.
        QVERIFY(!m_dm->Tbl_Arac_Tipi.isActive());
    }

    void editReadsTheSelectedVehicleThroughTheRewrittenSelect()
    {
        VehicleCardSession session(*m_dm, VehicleCardMode::Edit);
        session.begin();
        db::Dataset &kart = m_dm->Tbl_Arac_Kart;
        // The select is rewritten to read only the vehicle the list stands on, passed as id_no =
        // 2.
        QCOMPARE(kart.selectSql(), QString("select * from arac\n where id=:id_no"));
        QCOMPARE(kart.parameter("id_no").toLongLong(), 2);
        QCOMPARE(kart.recordCount(), 1);
        // The card is in Edit right after begin, before any field changes.
        QCOMPARE(kart.state(), db::DatasetState::Edit);
        QCOMPARE(card("PLAKA").asString(), QString("06 XY 99"));
        QCOMPARE(generatorValue(), 2); // no key drawn for an edit
        session.end();
    }

    // Each case changes the card's row (posted or still pending) and ends with save or cancel.
    void endsTheUnitOfWork_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("postBeforeEnd");
        QTest::addColumn<bool>("save");
        QTest::addColumn<int>("committedVehicles");
        QTest::addColumn<QString>("committedMakeOfCard"); // the make stored under the card's ID
        QTest::addColumn<QString>("listPlateAfter");      // the current vehicle of the list

        // Saving an add gives a third committed vehicle with make VOLVO, and the list moves to it.
        // Saving an edit changes vehicle 2 in place, so the count stays 2 and the list shows its
        // new plate. Cancelling leaves the list on vehicle 2: an add's key 3 then has no row, so
        // the make reads as empty text, and an edit leaves FORD.
        const int add = int(VehicleCardMode::Add), edit = int(VehicleCardMode::Edit);
        QTest::newRow("add, posted, saved") << add << true << true << 3 << "VOLVO"
                                            << "35 NEW 35";
        QTest::newRow("add, pending, saved") << add << false << true << 3 << "VOLVO"
                                             << "35 NEW 35";
        QTest::newRow("add, posted, cancelled") << add << true << false << 2 << ""
                                                << "06 XY 99";
        QTest::newRow("add, pending, cancelled") << add << false << false << 2 << ""
                                                 << "06 XY 99";
        QTest::newRow("edit, posted, saved") << edit << true << true << 2 << "VOLVO"
                                             << "35 NEW 35";
        QTest::newRow("edit, pending, saved") << edit << false << true << 2 << "VOLVO"
                                              << "35 NEW 35";
        QTest::newRow("edit, posted, cancelled") << edit << true << false << 2 << "FORD"
                                                 << "06 XY 99";
        QTest::newRow("edit, pending, cancelled") << edit << false << false << 2 << "FORD"
                                                  << "06 XY 99";
    }

    void endsTheUnitOfWork()
    {
        QFETCH(int, mode);
        QFETCH(bool, postBeforeEnd);
        QFETCH(bool, save);
        QFETCH(int, committedVehicles);
        QFETCH(QString, committedMakeOfCard);
        QFETCH(QString, listPlateAfter);

        VehicleCardSession session(*m_dm, VehicleCardMode(mode));
        session.begin();
        const qint64 id = card("ID").asInteger();
        card("PLAKA").setAsString("35 NEW 35");
        card("MARKA").setAsString("VOLVO");
        // Posting first checks that a row already written to the database is kept or withdrawn as
        // well; without it, save and cancel meet a record still pending in the dataset.
        if (postBeforeEnd) {
            m_dm->Tbl_Arac_Kart.post();
            // Posted: this workstation's transaction holds it, nobody else sees it yet.
            QCOMPARE(own(QString("SELECT MARKA FROM ARAC WHERE ID = %1").arg(id)).toString(), QString("VOLVO"));
            QCOMPARE(committed(QString("SELECT COUNT(*) FROM ARAC WHERE MARKA = 'VOLVO'")).toInt(), 0);
        }
        if (save)
            session.save();
        else
            session.cancel();
        session.end();

        QCOMPARE(committed("SELECT COUNT(*) FROM ARAC").toInt(), committedVehicles);
        QCOMPARE(own("SELECT COUNT(*) FROM ARAC").toInt(), committedVehicles); // nothing left pending
        QCOMPARE(committed(QString("SELECT MARKA FROM ARAC WHERE ID = %1").arg(id)).toString(), committedMakeOfCard);
        // The list is re-read, so its count follows the committed rows.
        QCOMPARE(m_dm->Tbl_Arac_Liste.recordCount(), committedVehicles);
        QCOMPARE(listPlate(), listPlateAfter);
    }

    void aCancelledNewVehicleLeavesAGapInTheKeys()
    {
        VehicleCardSession cancelled(*m_dm, VehicleCardMode::Add);
        // Key 3 is drawn and then cancelled, so it is never used again.
        cancelled.begin();
        cancelled.cancel();
        cancelled.end();

        VehicleCardSession saved(*m_dm, VehicleCardMode::Add);
        saved.begin();
        // Saved without any field set.
        saved.save();
        saved.end();

        // The second card drew key 4, leaving 3 unused.
        QCOMPARE(committed("SELECT LIST(ID) FROM (SELECT ID FROM ARAC ORDER BY ID)").toString(), QString("1,2,4"));
        // An empty card is stored as entered, AKTIF included: nothing is validated or set.
        QCOMPARE(committed("SELECT COUNT(*) FROM ARAC WHERE ID = 4 AND PLAKA IS NULL AND AKTIF IS NULL").toInt(), 1);
    }

    void anEditLeavesTheUntouchedColumnsAsTheyWere()
    {
        QVERIFY(m_dm->Tbl_Arac_Liste.locate("ID", 1));
        VehicleCardSession session(*m_dm, VehicleCardMode::Edit);
        session.begin();
        // Only KM changes; every other column must come back as init committed it.
        card("KM").setAsInteger(1500);
        session.save();
        session.end();
        QCOMPARE(committed("SELECT PLAKA || '|' || MARKA || '|' || MODEL || '|' || TIPI || '|' || ON_LASTIK_BASINCI "
                           "|| '|' || ARKA_LASTIK_BASINCI || '|' || AKTIF || '|' || KM || '|' || MOTOR_SAAT "
                           "FROM ARAC WHERE ID = 1")
                     .toString(),
                 QString("34 ABC 01|MAN|TGX|ÇEKİCİ|110.00|120.00|1|1500|50"));
        // The list stays on vehicle 1 and shows the new KM.
        QCOMPARE(listPlate(), QString("34 ABC 01"));
        QCOMPARE(m_dm->Tbl_Arac_Liste.fieldByName("KM").asInteger(), 1500);
    }

    void theListIsLeftAloneWhileClosed()
    {
        // With the list closed, save must not reopen it to refresh it.
        m_dm->Tbl_Arac_Liste.close();
        VehicleCardSession session(*m_dm, VehicleCardMode::Add);
        session.begin();
        card("PLAKA").setAsString("35 NEW 35");
        session.save();
        session.end();
        QVERIFY(!m_dm->Tbl_Arac_Liste.isActive());
        QCOMPARE(committed("SELECT COUNT(*) FROM ARAC WHERE PLAKA = '35 NEW 35'").toInt(), 1);
    }

    void aRefusedSaveCommitsNothingAndKeepsTheRowPending()
    {
        VehicleCardSession session(*m_dm, VehicleCardMode::Add);
        session.begin();
        // Refused by the database on save, not when the value is set.
        card("PLAKA").setAsString(QString(21, u'X')); // PLAKA holds 20 characters
        QVERIFY_THROWS_EXCEPTION(db::DbError, session.save());
        // After the refusal the row is still pending in Insert, so it can be corrected within the
        // same session.
        QCOMPARE(m_dm->Tbl_Arac_Kart.state(), db::DatasetState::Insert);
        QCOMPARE(committed("SELECT COUNT(*) FROM ARAC").toInt(), 2);

        card("PLAKA").setAsString("35 NEW 35"); // corrected, it can be saved
        session.save();
        session.end();
        QCOMPARE(committed("SELECT COUNT(*) FROM ARAC WHERE PLAKA = '35 NEW 35'").toInt(), 1);
    }

    void editWithoutASelectedVehicleFails()
    {
        // With no vehicles the list has no current row for the card to edit.
        m_fleet->exec("DELETE FROM ARAC");
        m_dm->Tbl_Arac_Liste.fullRefresh();
        VehicleCardSession session(*m_dm, VehicleCardMode::Edit);
        // begin fails with DbError, and end is still called after the failed begin.
        QVERIFY_THROWS_EXCEPTION(db::DbError, session.begin());
        session.end();
    }
};

QTEST_GUILESS_MAIN(TestVehicleCardSession)
#include "tst_vehicle_card_session.moc"
