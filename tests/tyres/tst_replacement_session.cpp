/*
 * Tests ReplacementSession, the page-by-page run that replaces the removed tyre 10 of vehicle 1
 * with a new tyre, a warehouse tyre, another vehicle's tyre or one of the same vehicle's tyres.
 * Each test opens a session, picks the kind, then drives forward, back and choosePosition. Along
 * the way it checks the page, the step count, which buttons are enabled and which tyres stand at
 * the removed tyre's place inside the open transaction. Page edits stay pending until the final
 * forward, which finishes the run and commits two LASTIK_HAREKET rows dated by the FixedClock;
 * closing earlier must leave the committed tables as init left them. The FleetModule datasets
 * Tbl_Arac_Liste, Tbl_Arac_Lastik and Tbl_Lastik_Kart1 carry selections between the session and
 * the tests.
 */
#include "db/fleet_module.h"
#include "platform/clock.h"
#include "tests/support/fleet_fixture.h"
#include "tests/support/query_rows.h"
#include "tyres/replacement_session.h"

#include <QTest>

using namespace pelvo;
using namespace pelvo::tyres;
using Page = ReplacementSession::Page;
using Kind = ReplacementKind;

// Page and ReplacementKind become data columns of states_data.
Q_DECLARE_METATYPE(Page)
Q_DECLARE_METATYPE(ReplacementKind)

namespace {

// The date the finished runs must write, matched in SQL as '2025-06-14'.
const QDate kToday(2025, 6, 14);
const QString kAllTyres = "SELECT * FROM LASTIK ORDER BY ID";
const QString kAllMovements = "SELECT * FROM LASTIK_HAREKET ORDER BY ID";
// Given the sequence restart in init, tyre IDs at or above this value belong to tyres created by
// the session, and atRemovedPlace prints them as "new".
constexpr int kFirstNewTyre = 101;

} // namespace

// Vehicle 1 (selected) carries the removed tyre 10 at "ÖN SOL" and tyre 12 at "ARKA SOL";
// tyre 13 is scrapped but still names it ("YEDEK"). Vehicle 2 carries
// tyre 11 at "ÖN SAĞ". The warehouse holds tyre 20 (new) and 21 (used); none is regrooved.
class TestReplacementSession : public QObject {
    Q_OBJECT
    std::unique_ptr<test::FleetFixture> m_fleet;
    std::unique_ptr<platform::FixedClock> m_clock;
    db::FleetModule *m_dm = nullptr;
    // Snapshots of the committed tables, taken at the end of init, that expectNothingStored
    // compares against.
    QStringList m_tyresBefore;
    QStringList m_movementsBefore;

    QStringList committedRows(const QString &sql) { return test::queryRows(m_dm->Database.databasePath(), sql); }
    // Unlike committedRows, this queries through the fixture, where the tests expect the session's
    // uncommitted rows to be counted as pending.
    int pending(const QString &sql) { return m_fleet->scalar(sql).toInt(); }

    // The tyres standing, committed or not, at the removed tyre's place; a new one as "new".
    QString atRemovedPlace()
    {
        // Runs in the module's transaction, so uncommitted moves show; for example, on the new
        // tyre's page it gives "10,new", and after a finished run only the incoming tyre remains.
        db::Statement query(m_dm->Transaction, "SELECT ID FROM LASTIK WHERE ARAC_ID = 1 AND POZISYON = 'ÖN SOL' "
                                               "AND STOK_DURUM = 1 ORDER BY ID");
        query.execute();
        QStringList ids;
        while (query.fetch())
            ids << (query.value(0).toInt() >= kFirstNewTyre ? QString("new") : query.value(0).toString());
        return ids.join(',');
    }

    std::unique_ptr<ReplacementSession> start(Kind kind)
    {
        auto session = std::make_unique<ReplacementSession>(*m_dm);
        // The session is opened first and only then given its kind, as the first page would do.
        session->open();
        session->setKind(kind);
        return session;
    }

    // f: forward, b: back, p: choose the position of tyre 12, s: choose the removed tyre's own.
    static void click(ReplacementSession &session, QChar button)
    {
        // Any other character does nothing, so click strings are built from f, b, p and s only.
        switch (button.unicode()) {
        case 'f':
            session.forward();
            break;
        case 'b':
            session.back();
            break;
        case 'p':
            session.choosePosition("ARKA SOL");
            break;
        case 's':
            session.choosePosition("ÖN SOL");
            break;
        }
    }

    static void type(db::Dataset &dataset, const QString &field, const QVariant &value)
    {
        // Puts the dataset into edit mode and sets one field the way typing into a grid would; no
        // post is made here.
        dataset.edit();
        dataset.fieldByName(field).setValue(value);
    }

    void expectNothingStored()
    {
        QCOMPARE(committedRows(kAllTyres), m_tyresBefore);
        QCOMPARE(committedRows(kAllMovements), m_movementsBefore);
    }

private slots:
    void init()
    {
        m_clock = std::make_unique<platform::FixedClock>(kToday);
        m_fleet = std::make_unique<test::FleetFixture>();
        m_dm = &m_fleet->dm();
        m_fleet->exec("INSERT INTO ARAC (ID, PLAKA) VALUES (1, '34 ABC 01')");
        m_fleet->exec("INSERT INTO ARAC (ID, PLAKA) VALUES (2, '06 XYZ 02')");
        m_fleet->exec("INSERT INTO LASTIK (ID, ARAC_ID, POZISYON, STOK_DURUM, DURUM, SERI_NO) "
                      "VALUES (10, 1, 'ÖN SOL', 1, 1, 'S-10')");
        m_fleet->exec("INSERT INTO LASTIK (ID, ARAC_ID, POZISYON, STOK_DURUM, DURUM) VALUES (11, 2, 'ÖN SAĞ', 1, 0)");
        m_fleet->exec("INSERT INTO LASTIK (ID, ARAC_ID, POZISYON, STOK_DURUM, DURUM) VALUES (12, 1, 'ARKA SOL', 1, 0)");
        // Tyre 13 has STOK_DURUM 4 but still names vehicle 1, so its position YEDEK is still
        // listed among the same vehicle's positions.
        m_fleet->exec("INSERT INTO LASTIK (ID, ARAC_ID, POZISYON, STOK_DURUM, DURUM) VALUES (13, 1, 'YEDEK', 4, 1)");
        m_fleet->exec("INSERT INTO LASTIK (ID, SERI_NO, DURUM, STOK_DURUM) VALUES (20, 'N-20', 0, 0)");
        m_fleet->exec("INSERT INTO LASTIK (ID, SERI_NO, DURUM, STOK_DURUM) VALUES (21, 'C-21', 1, 0)");
        // Makes the IDs of new tyres predictable and places them above every seeded ID, which
        // kFirstNewTyre relies on.
        m_fleet->exec("ALTER SEQUENCE GEN_LASTIK_ID RESTART WITH 100");
        m_dm->Transaction.commitRetaining();
        m_dm->Tbl_Arac_Liste.open();
        QVERIFY(m_dm->Tbl_Arac_Liste.locate("ID", 1));
        m_dm->Tbl_Arac_Lastik.open();
        // The tyre selected here is the one every run removes.
        QVERIFY(m_dm->Tbl_Arac_Lastik.locate("ID", 10));
        m_tyresBefore = committedRows(kAllTyres);
        m_movementsBefore = committedRows(kAllMovements);
    }

    void cleanup()
    {
        m_dm = nullptr;
        m_fleet.reset();
        m_clock.reset();
    }

    // Every state and what each button does there: the clicks lead from the opening to the
    // state, and the last one is looked at. Then "Kapat" (or the end of a finished run)
    // must leave exactly what the run committed.
    void states_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("clicks");
        QTest::addColumn<Page>("page");
        // steps counts the pages passed: 0 on Choice, 1 on a selection page, 2 on WorkData and 3
        // once finished.
        QTest::addColumn<int>("steps");
        QTest::addColumn<bool>("backEnabled");
        QTest::addColumn<bool>("forwardEnabled");
        QTest::addColumn<bool>("finished");
        QTest::addColumn<QString>("atRemovedPlace"); // written so far, committed or not
        // LASTIK_HAREKET rows pending in the transaction; they appear only with the final forward,
        // two at a time.
        QTest::addColumn<int>("movements");

        QTest::newRow("(0,0) back: disabled")
            << Kind::NewTyre << "b" << Page::Choice << 0 << false << true << false << "10" << 0;
        // Moving forward for a new tyre already inserts its row, uncommitted, at the removed
        // tyre's place, so the place reads "10,new".
        QTest::newRow("(0,0) next, new tyre: its row pending")
            << Kind::NewTyre << "f" << Page::NewTyre << 1 << true << true << false << "10,new" << 0;
        QTest::newRow("(0,0) next, warehouse tyre: the list")
            << Kind::WarehouseTyre << "f" << Page::WarehouseList << 1 << true << true << false << "10" << 0;
        QTest::newRow("(0,0) next, other vehicle: its tyres")
            << Kind::OtherVehicleTyre << "f" << Page::OtherVehicles << 1 << true << true << false << "10" << 0;
        // The same-vehicle page starts with no position chosen, so forward is disabled.
        QTest::newRow("(0,0) next, same vehicle: no position chosen")
            << Kind::SameVehicleTyre << "f" << Page::SameVehicle << 1 << true << false << false << "10" << 0;
        QTest::newRow("(1,1) next: target is the new tyre")
            << Kind::NewTyre << "ff" << Page::WorkData << 2 << true << true << false << "10,new" << 0;
        // Going back from the new tyre's page withdraws the inserted row.
        QTest::newRow("(1,1) back: new row withdrawn")
            << Kind::NewTyre << "fb" << Page::Choice << 0 << false << true << false << "10" << 0;
        // The warehouse tyre is moved when its list is left, not when the list opens (compare "10"
        // two rows above).
        QTest::newRow("(2,1) next: warehouse tyre moved to the vehicle")
            << Kind::WarehouseTyre << "ff" << Page::WorkData << 2 << true << true << false << "10,20" << 0;
        QTest::newRow("(2,1) back") << Kind::WarehouseTyre << "fb" << Page::Choice << 0 << false << true << false
                                    << "10" << 0;
        QTest::newRow("(4,1) next: other vehicle's tyre moved here")
            << Kind::OtherVehicleTyre << "ff" << Page::WorkData << 2 << true << true << false << "10,11" << 0;
        QTest::newRow("(4,1) back") << Kind::OtherVehicleTyre << "fb" << Page::Choice << 0 << false << true << false
                                    << "10" << 0;
        // Choosing the removed tyre's own position, ÖN SOL, keeps forward disabled.
        QTest::newRow("(5,1) own position chosen: next disabled")
            << Kind::SameVehicleTyre << "fs" << Page::SameVehicle << 1 << true << false << false << "10" << 0;
        QTest::newRow("(5,1) other position chosen: next enabled")
            << Kind::SameVehicleTyre << "fp" << Page::SameVehicle << 1 << true << true << false << "10" << 0;
        QTest::newRow("(5,1) other, then own again: disabled")
            << Kind::SameVehicleTyre << "fps" << Page::SameVehicle << 1 << true << false << false << "10" << 0;
        // A forward while disabled changes nothing: page and step count stay put.
        QTest::newRow("(5,1) disabled next does nothing")
            << Kind::SameVehicleTyre << "fsf" << Page::SameVehicle << 1 << true << false << false << "10" << 0;
        QTest::newRow("(5,1) next: that tyre moved to the removed one's position")
            << Kind::SameVehicleTyre << "fpf" << Page::WorkData << 2 << true << true << false << "10,12" << 0;
        QTest::newRow("(5,1) back: next enabled again")
            << Kind::SameVehicleTyre << "fb" << Page::Choice << 0 << false << true << false << "10" << 0;
        // The final forward finishes the run: both buttons turn off, two movements are written and
        // only the new tyre stands at ÖN SOL.
        QTest::newRow("(3,2) new tyre, Son")
            << Kind::NewTyre << "fff" << Page::WorkData << 3 << false << false << true << "new" << 2;
        QTest::newRow("(3,2) warehouse tyre, Son")
            << Kind::WarehouseTyre << "fff" << Page::WorkData << 3 << false << false << true << "20" << 2;
        QTest::newRow("(3,2) other vehicle's tyre, Son")
            << Kind::OtherVehicleTyre << "fff" << Page::WorkData << 3 << false << false << true << "11" << 2;
        QTest::newRow("(3,2) same vehicle's tyre, Son")
            << Kind::SameVehicleTyre << "fpff" << Page::WorkData << 3 << false << false << true << "12" << 2;
        // Back from WorkData to the new tyre's page keeps the inserted row, unlike back from that
        // page itself.
        QTest::newRow("(3,2) back to the new tyre: its row stays")
            << Kind::NewTyre << "ffb" << Page::NewTyre << 1 << true << true << false << "10,new" << 0;
        QTest::newRow("(3,2) back to the warehouse list: the move withdrawn")
            << Kind::WarehouseTyre << "ffb" << Page::WarehouseList << 1 << true << true << false << "10" << 0;
        QTest::newRow("(3,2) back to the other vehicles: the move withdrawn")
            << Kind::OtherVehicleTyre << "ffb" << Page::OtherVehicles << 1 << true << true << false << "10" << 0;
        // After the same-vehicle move is withdrawn, forward stays enabled because ARKA SOL is
        // still chosen.
        QTest::newRow("(3,2) back to the positions: the move withdrawn, next keeps its state")
            << Kind::SameVehicleTyre << "fpfb" << Page::SameVehicle << 1 << true << true << false << "10" << 0;
    }

    void states()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, clicks);
        QFETCH(Page, page);
        QFETCH(int, steps);
        QFETCH(bool, backEnabled);
        QFETCH(bool, forwardEnabled);
        QFETCH(bool, finished);
        QFETCH(QString, atRemovedPlace);
        QFETCH(int, movements);

        auto session = start(kind);
        // Each character is one button press on the session, applied in order.
        for (QChar button : clicks)
            click(*session, button);

        QCOMPARE(session->page(), page);
        QCOMPARE(session->steps(), steps);
        QCOMPARE(session->canGoBack(), backEnabled);
        QCOMPARE(session->canGoForward(), forwardEnabled);
        QCOMPARE(session->isFinished(), finished);
        // onFinalPage is true exactly on WorkData, including after finishing.
        QCOMPARE(session->onFinalPage(), page == Page::WorkData);
        QCOMPARE(this->atRemovedPlace(), atRemovedPlace);
        QCOMPARE(pending("SELECT COUNT(*) FROM LASTIK_HAREKET"), movements);

        // After a finished run, close must keep what was committed; on any other page it must
        // bring the tables back to their state after init.
        session->close();
        if (finished) {
            QCOMPARE(committedRows("SELECT COUNT(*) FROM LASTIK_HAREKET WHERE TARIH = '2025-06-14'"), QStringList{"2"});
            QCOMPARE(this->atRemovedPlace(), atRemovedPlace);
        } else {
            expectNothingStored();
            // After an unfinished close only tyre 10 stands at ÖN SOL again, even in rows that had
            // a pending new tyre or move.
            QCOMPARE(this->atRemovedPlace(), QString("10"));
        }
    }

    void theSecondWarehouseTyreChosenIsTheOneMoved()
    {
        auto session = start(Kind::WarehouseTyre);
        // With Retreading chosen, tyre 10's movement gets the description checked below, and its
        // STOK_DURUM becomes 2.
        session->setDestination(RemovalDestination::Retreading);
        session->forward();
        // The warehouse list is Tbl_Lastik_Kart1, and locating a row is how a tyre is chosen.
        QVERIFY(m_dm->Tbl_Lastik_Kart1.locate("ID", 20));
        session->forward();
        // Back withdraws the move of tyre 20, so choosing 21 next moves 21 instead; the final rows
        // show tyre 20 untouched.
        session->back();
        QVERIFY(m_dm->Tbl_Lastik_Kart1.locate("ID", 21));
        session->forward();
        db::Dataset &work = session->work();
        // The work record starts with today's date from the FixedClock.
        QCOMPARE(work.fieldByName("TARIH").asDate(), kToday);
        type(work, "ISLEMI_YAPAN", "PERSONEL");
        // Typed as TEL, but stored as FIRMA_TEL in both movement rows.
        type(work, "TEL", "(212)555-0101");
        type(work, "MALIYET", 75.25);
        // The typed work data are copied into both movement rows: the incoming tyre 21 first, then
        // the removed tyre 10.
        QVERIFY(session->forward() == ReplacementSession::Outcome::Finished);

        const QStringList tyres = committedRows("SELECT ID, ARAC_ID, POZISYON, STOK_DURUM, DURUM FROM LASTIK "
                                                "WHERE ID IN (10, 20, 21) ORDER BY ID");
        // Tyre 10 leaves the vehicle with STOK_DURUM 2, tyre 21 takes ÖN SOL as mounted, and tyre
        // 20 keeps its warehouse state.
        QCOMPARE(tyres, QStringList({"10|<null>|<null>|2|1", "20|<null>|<null>|0|0", "21|1|ÖN SOL|1|1"}));
        QCOMPARE(committedRows("SELECT LASTIK_ID, ISLEMI_YAPAN, FIRMA_TEL, MALIYET, HAREKET_ACIKLAMA "
                               "FROM LASTIK_HAREKET ORDER BY ID"),
                 QStringList({"21|PERSONEL|(212)555-0101|75.25|DEPODAN ARAÇTAKİ LASTIK İLE DEĞİŞİM YAPILDI",
                              "10|PERSONEL|(212)555-0101|75.25|ARAÇTAKİ LASTİK KAPMALAYA GÖNDERİLDİ "}));
        // The vehicle tab shows the incoming tyre at the position.
        QVERIFY(m_dm->Tbl_Arac_Lastik.locate("ID", 21));
        // Tbl_Arac_Lastik is refreshed, so the removed tyre no longer appears for vehicle 1.
        QVERIFY(!m_dm->Tbl_Arac_Lastik.locate("ID", 10));
    }

    void dataTypedForANewTyreAreDroppedByGoingBackFromTheWorkPage()
    {
        auto session = start(Kind::NewTyre);
        session->forward();
        // On the NewTyre page, Tbl_Lastik_Kart1 holds the pending new tyre row.
        db::Dataset &tyre = m_dm->Tbl_Lastik_Kart1;
        type(tyre, "MARKA", "Michelin");
        type(tyre, "SERI_NO", "ÖNCE-1");
        session->forward();
        session->back();
        // Going back from WorkData clears what was typed into the new row instead of keeping it.
        QVERIFY(tyre.fieldByName("SERI_NO").isNull());
        QVERIFY(tyre.fieldByName("MARKA").isNull());
        type(tyre, "SERI_NO", "SONRA-2");
        session->forward();
        QCOMPARE(session->forward(), ReplacementSession::Outcome::Finished);

        // Exactly one tyre was added, so the first draft left no row behind.
        QCOMPARE(committedRows("SELECT COUNT(*) FROM LASTIK"), QStringList{QString::number(m_tyresBefore.size() + 1)});
        QCOMPARE(
            committedRows(QString("SELECT ARAC_ID, POZISYON, STOK_DURUM, MARKA, SERI_NO FROM LASTIK WHERE ID >= %1")
                              .arg(kFirstNewTyre)),
            QStringList{"1|ÖN SOL|1|<null>|SONRA-2"});
        // With no destination chosen, tyre 10 ends with no vehicle, no position and STOK_DURUM 0.
        QCOMPARE(committedRows("SELECT ARAC_ID, POZISYON, STOK_DURUM FROM LASTIK WHERE ID = 10"),
                 QStringList{"<null>|<null>|0"});
    }

    void otherVehiclesTyresAreListedWithTheirPlates()
    {
        auto session = start(Kind::OtherVehicleTyre);
        session->forward();
        db::Dataset &list = m_dm->Tbl_Lastik_Kart1;
        // Only tyre 11 qualifies: tyres 12 and 13 name vehicle 1, and tyres 20 and 21 name no
        // vehicle.
        QCOMPARE(list.recordCount(), 1);
        QCOMPARE(list.fieldByName("ID").asInteger(), 11);
        // Each listed tyre carries the PLAKA of the vehicle it is on.
        QCOMPARE(list.fieldByName("PLAKA").asString(), QString("06 XYZ 02"));
    }

    void theSameVehiclesPositionsIncludeEveryTyreNamingIt()
    {
        auto session = start(Kind::SameVehicleTyre);
        session->forward();
        // The list includes scrapped tyre 13's YEDEK, and no order is checked, hence the sort.
        QStringList positions = session->positions();
        positions.sort();
        QCOMPARE(positions, QStringList({"ARKA SOL", "YEDEK", "ÖN SOL"}));
        session->choosePosition("ARKA SOL");
        // Choosing a position selects the tyre standing there in Tbl_Lastik_Kart1.
        QCOMPARE(m_dm->Tbl_Lastik_Kart1.fieldByName("ID").asInteger(), 12);
    }

    void theDestinationIsOfferedOnlyWhenTheTyreLeavesTheVehicle()
    {
        auto session = start(Kind::NewTyre);
        session->setDestination(RemovalDestination::Warranty);
        // Destination is offered for NewTyre and WarehouseTyre, where tyre 10 leaves the vehicle,
        // and not for the two swaps.
        QVERIFY(session->destinationEnabled());
        session->setKind(Kind::OtherVehicleTyre);
        QVERIFY(!session->destinationEnabled());
        session->setKind(Kind::SameVehicleTyre);
        QVERIFY(!session->destinationEnabled());
        session->setKind(Kind::WarehouseTyre);
        QVERIFY(session->destinationEnabled());
        // Disabling the choice keeps the chosen destination rather than resetting it.
        QCOMPARE(session->destination(), RemovalDestination::Warranty);
    }

    void anEmptyWarehouseTabDisablesNext()
    {
        auto session = start(Kind::WarehouseTyre);
        session->forward();
        // No warehouse tyre is regrooved, so that tab is empty and forward is refused with
        // NotAllowed.
        session->showWarehouseTab(WarehouseTab::Regrooved);
        QVERIFY(!session->canGoForward());
        QCOMPARE(session->forward(), ReplacementSession::Outcome::NotAllowed);
        session->showWarehouseTab(WarehouseTab::Used);
        QVERIFY(session->canGoForward());
        // Switching to Used selects tyre 21, the only used warehouse tyre.
        QCOMPARE(m_dm->Tbl_Lastik_Kart1.fieldByName("ID").asInteger(), 21);
        // Takes every warehouse tyre out of stock inside the open transaction, so the All tab is
        // empty once it is shown again.
        m_fleet->exec("UPDATE LASTIK SET STOK_DURUM = 4 WHERE STOK_DURUM = 0");
        session->showWarehouseTab(WarehouseTab::All);
        QVERIFY(!session->canGoForward());
        // Back re-enables forward on the Choice page, whatever the warehouse holds.
        session->back();
        QVERIFY(session->canGoForward());
    }
};

QTEST_GUILESS_MAIN(TestReplacementSession)
#include "tst_replacement_session.moc"
