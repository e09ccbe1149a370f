/*
 * Drives MountSession, the wizard that mounts a tyre on the vehicle selected in Tbl_Arac_Liste,
 * over a FleetModule test database. In ChooseTyre mode it takes a new tyre or one from the
 * warehouse, and in AlreadyMounted mode only a new one. Each forward() posts a step into the open
 * transaction, back() withdraws it, and a finished run's rows end up committed; close() without
 * finishing must leave the committed tables as they were. init fills two vehicles, five tyres and
 * two positions, commits them, selects vehicle 1, and snapshots the committed tyre and movement
 * rows that later checks compare against.
 */
#include "db/db_error.h"
#include "db/fleet_module.h"
#include "platform/clock.h"
#include "tests/support/fleet_fixture.h"
#include "tests/support/query_rows.h"
#include "tyres/mount_session.h"

#include <QRegularExpression>
#include <QTest>

using namespace pelvo;
using namespace pelvo::tyres;
using Mode = MountSession::Mode;
using Page = MountSession::Page;
using Source = MountSession::Source;
using Outcome = MountSession::Outcome;
using StockTab = MountSession::StockTab;

Q_DECLARE_METATYPE(Mode)
Q_DECLARE_METATYPE(Page)
Q_DECLARE_METATYPE(Source)
Q_DECLARE_METATYPE(StockTab)

namespace {

// Held by the fixed clock; a movement posted by the session carries this date in TARIH.
const QDate kToday(2025, 6, 14);
// Held on vehicle 2 by tyre 11 but free on vehicle 1, so a position counts as in use only on the
// vehicle being fitted.
const QString kFreePosition = "ÖN SAĞ";
const QString kAllTyres = "SELECT * FROM LASTIK ORDER BY ID";
const QString kAllMovements = "SELECT * FROM LASTIK_HAREKET ORDER BY ID";

} // namespace

// Vehicle 1 (selected) carries tyre 10 at "ÖN SOL"; vehicle 2 carries tyre 11 at "ÖN SAĞ".
// The warehouse holds tyre 20 (new), 21 (used) and 22 (retreaded); none is regrooved.
class TestMountSession : public QObject {
    Q_OBJECT
    std::unique_ptr<test::FleetFixture> m_fleet;
    // Kept alive through each test and reset after the fixture.
    std::unique_ptr<platform::FixedClock> m_clock;
    // Points into m_fleet and is cleared before the fixture is destroyed.
    db::FleetModule *m_dm = nullptr;
    // Committed LASTIK and LASTIK_HAREKET rows right after init, the baseline for runs that must
    // store nothing.
    QStringList m_tyresBefore;
    QStringList m_movementsBefore;

    // Reads rows through the database file's path, the view used here for what has been committed;
    // each row comes back with its fields joined by '|'.
    QStringList committedRows(const QString &sql) { return test::queryRows(m_dm->Database.databasePath(), sql); }
    // What the run has written so far, committed or not.
    int pending(const QString &sql) { return m_fleet->scalar(sql).toInt(); }
    int committedCount(const QString &sql) { return m_fleet->committed(sql).toInt(); }

    // Opens a session with the free position already set, so one forward leaves the position page;
    // the source defaults to a new tyre.
    std::unique_ptr<MountSession> start(Mode mode, Source source = Source::NewTyre)
    {
        auto session = std::make_unique<MountSession>(*m_dm, mode);
        session->open();
        session->setSource(source);
        session->setPosition(kFreePosition);
        return session;
    }

    // 'f' clicks forward and any other character clicks back. The Outcome is dropped, since states
    // checks only where the clicks lead.
    static void click(MountSession &session, QChar button)
    {
        if (button == u'f')
            session.forward();
        else
            session.back();
    }

    // Puts the current record into editing before setting the value; nothing is posted here.
    void setField(db::Dataset &dataset, const QString &field, const QVariant &value)
    {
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
        // STOK_DURUM 1 marks a tyre on a vehicle and 0 a tyre in the warehouse, which the counts
        // in states and the moves checked below rely on. DURUM 0, 1 and 2 give the new, used and
        // retreaded stock tabs.
        m_fleet->exec("INSERT INTO LASTIK (ID, ARAC_ID, POZISYON, STOK_DURUM, DURUM) VALUES (10, 1, 'ÖN SOL', 1, 0)");
        m_fleet->exec("INSERT INTO LASTIK (ID, ARAC_ID, POZISYON, STOK_DURUM, DURUM) VALUES (11, 2, 'ÖN SAĞ', 1, 0)");
        m_fleet->exec("INSERT INTO LASTIK (ID, SERI_NO, MARKA, DURUM, STOK_DURUM, FIYAT) "
                      "VALUES (20, 'N-20', 'MICHELIN', 0, 0, 1500.50)");
        m_fleet->exec("INSERT INTO LASTIK (ID, SERI_NO, MARKA, DURUM, STOK_DURUM, KM) "
                      "VALUES (21, 'C-21', 'PIRELLI', 1, 0, 42000)");
        m_fleet->exec("INSERT INTO LASTIK (ID, SERI_NO, DURUM, STOK_DURUM) VALUES (22, 'K-22', 2, 0)");
        m_fleet->exec("INSERT INTO LASTIK_POZISYON (ID, LASTIK_POZISYIN) VALUES (1, 'ÖN SOL')");
        m_fleet->exec("INSERT INTO LASTIK_POZISYON (ID, LASTIK_POZISYIN) VALUES (2, 'ÖN SAĞ')");
        // Committed with the transaction kept open, so the snapshots below and every committed
        // read see the fixture rows.
        m_dm->Transaction.commitRetaining();
        m_dm->Tbl_Arac_Liste.open();
        m_dm->Tbl_Arac_Lastik.open();
        // Vehicle 1 becomes the current vehicle, the one every run mounts onto.
        QVERIFY(m_dm->Tbl_Arac_Liste.locate("ID", 1));
        m_tyresBefore = committedRows(kAllTyres);
        m_movementsBefore = committedRows(kAllMovements);
    }

    void cleanup()
    {
        // The raw pointer is cleared first, then the fixture that holds what it points to, then
        // the clock.
        m_dm = nullptr;
        m_fleet.reset();
        m_clock.reset();
    }

    // Every state of both wizards and what each button does there: the clicks lead from the
    // opening to the state, and the last click is the one looked at. Then "Kapat" (or the
    // end of a finished run) must leave exactly what the run committed.
    void states_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<Source>("source");
        QTest::addColumn<QString>("clicks");
        QTest::addColumn<Page>("page");
        // Counts the steps taken so far; a finished run reports 3 and can no longer go forward.
        QTest::addColumn<int>("steps");
        QTest::addColumn<bool>("backEnabled");
        QTest::addColumn<bool>("finished");
        QTest::addColumn<int>("tyresOnVehicle"); // written so far, committed or not
        QTest::addColumn<int>("movements");

        const Mode mount = Mode::ChooseTyre;
        const Mode mounted = Mode::AlreadyMounted;
        const Source fresh = Source::NewTyre;
        const Source stock = Source::Warehouse;
        QTest::newRow("mount (0,0) back: disabled")
            << mount << fresh << "b" << Page::Position << 0 << false << false << 1 << 0;
        QTest::newRow("mount (0,0) next, new tyre: tyre row posted")
            << mount << fresh << "f" << Page::NewTyre << 1 << true << false << 2 << 0;
        QTest::newRow("mount (0,0) next, stock: list open")
            << mount << stock << "f" << Page::StockList << 1 << true << false << 1 << 0;
        QTest::newRow("mount (1,1) next: movement posted")
            << mount << fresh << "ff" << Page::WorkData << 2 << true << false << 2 << 1;
        QTest::newRow("mount (1,1) back: tyre row withdrawn")
            << mount << fresh << "fb" << Page::Position << 0 << false << false << 1 << 0;
        QTest::newRow("mount (2,1) next: tyre moved, movement posted")
            << mount << stock << "ff" << Page::WorkData << 2 << true << false << 2 << 1;
        QTest::newRow("mount (2,1) back") << mount << stock << "fb" << Page::Position << 0 << false << false << 1 << 0;
        QTest::newRow("mount (3,2) from new tyre, Son")
            << mount << fresh << "fff" << Page::WorkData << 3 << false << true << 2 << 1;
        QTest::newRow("mount (3,2) from stock, Son")
            << mount << stock << "fff" << Page::WorkData << 3 << false << true << 2 << 1;
        QTest::newRow("mount (3,2) back to new tyre: movement withdrawn")
            << mount << fresh << "ffb" << Page::NewTyre << 1 << true << false << 2 << 0;
        // With the warehouse source, the first forward only opens the list, so the vehicle still
        // has 1 tyre. The second forward moves the chosen tyre and posts its movement (2, 1), and
        // going back withdraws both (1, 0). From a new tyre, going back keeps the posted tyre row
        // (2, 0).
        QTest::newRow("mount (3,2) back to stock: tyre move and movement withdrawn")
            << mount << stock << "ffb" << Page::StockList << 1 << true << false << 1 << 0;
        QTest::newRow("mounted (0,0) back: disabled")
            << mounted << fresh << "b" << Page::Position << 0 << false << false << 1 << 0;
        QTest::newRow("mounted (0,0) next: tyre row pending")
            << mounted << fresh << "f" << Page::NewTyre << 1 << true << false << 2 << 0;
        QTest::newRow("mounted (1,1) next: movement pending")
            << mounted << fresh << "ff" << Page::WorkData << 2 << true << false << 2 << 1;
        QTest::newRow("mounted (1,1) back: tyre row withdrawn")
            << mounted << fresh << "fb" << Page::Position << 0 << false << false << 1 << 0;
        QTest::newRow("mounted (2,2) Son")
            << mounted << fresh << "fff" << Page::WorkData << 3 << false << true << 2 << 1;
        // In AlreadyMounted mode, back is offered on the tyre page when it is first reached, but
        // not when the run returns to it from the work page.
        QTest::newRow("mounted (2,2) back: back disabled on the tyre page")
            << mounted << fresh << "ffb" << Page::NewTyre << 1 << false << false << 2 << 0;
        QTest::newRow("mounted (1,1) reached from page 2, next")
            << mounted << fresh << "ffbf" << Page::WorkData << 2 << true << false << 2 << 1;
        QTest::newRow("mounted (1,1) reached from page 2, back: disabled")
            << mounted << fresh << "ffbb" << Page::NewTyre << 1 << false << false << 2 << 0;
        // The warehouse source is ignored in AlreadyMounted mode: the run still goes to the
        // new-tyre page and posts a tyre row.
        QTest::newRow("mounted, a stock source is not offered")
            << mounted << stock << "f" << Page::NewTyre << 1 << true << false << 2 << 0;
    }

    void states()
    {
        QFETCH(Mode, mode);
        QFETCH(Source, source);
        QFETCH(QString, clicks);
        QFETCH(Page, page);
        QFETCH(int, steps);
        QFETCH(bool, backEnabled);
        QFETCH(bool, finished);
        QFETCH(int, tyresOnVehicle);
        QFETCH(int, movements);

        auto session = start(mode, source);
        for (QChar button : clicks)
            click(*session, button);

        QCOMPARE(session->page(), page);
        QCOMPARE(session->steps(), steps);
        QCOMPARE(session->canGoBack(), backEnabled);
        QCOMPARE(session->canGoForward(), !finished);
        QCOMPARE(session->isFinished(), finished);
        // The final page is WorkData whether or not the run has finished there.
        QCOMPARE(session->onFinalPage(), page == Page::WorkData);
        QCOMPARE(pending("SELECT COUNT(*) FROM LASTIK WHERE ARAC_ID = 1 AND STOK_DURUM = 1"), tyresOnVehicle);
        QCOMPARE(pending("SELECT COUNT(*) FROM LASTIK_HAREKET"), movements);

        // close ends the run either way. A finished run must have committed its tyre and movement;
        // an unfinished one must have withdrawn even its pending tyre row and reset the step
        // count.
        session->close();
        if (finished) {
            QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK WHERE ARAC_ID = 1 AND STOK_DURUM = 1"), 2);
            QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK_HAREKET"), 1);
        } else {
            expectNothingStored();
            QCOMPARE(pending("SELECT COUNT(*) FROM LASTIK"), m_tyresBefore.size());
            QCOMPARE(session->steps(), 0);
        }
        // The tyre, movement and position datasets are inactive after close, whatever state the
        // run ended in.
        QVERIFY(!m_dm->Tbl_Lastik_Kart.isActive());
        QVERIFY(!m_dm->Tbl_Lastik_Hareket.isActive());
        QVERIFY(!m_dm->Tbl_Lastik_Pozisyon.isActive());
    }

    void refusedPositions_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("position");
        // Outcome has no Q_DECLARE_METATYPE above, so the column carries it as int.
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message");
        for (Mode mode : {Mode::ChooseTyre, Mode::AlreadyMounted}) {
            const char *name = mode == Mode::ChooseTyre ? "mount" : "mounted";
            QTest::addRow("%s, none chosen", name)
                << mode << "" << int(Outcome::PositionNotChosen) << "Lastik pozisyonu seçiniz !";
            // ÖN SOL is held on vehicle 1 by tyre 10.
            QTest::addRow("%s, held on the vehicle", name)
                << mode << "ÖN SOL" << int(Outcome::PositionInUse) << "Lastik pozisyonu kullanımda !";
        }
    }

    void refusedPositions()
    {
        QFETCH(Mode, mode);
        QFETCH(QString, position);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        auto session = start(mode);
        session->setPosition(position);
        const Outcome result = session->forward();
        QCOMPARE(int(result), outcome);
        QCOMPARE(refusalText(result), message);
        // A refused step leaves the run on the position page with no step counted and no tyre row
        // posted.
        QCOMPARE(session->page(), Page::Position);
        QCOMPARE(session->steps(), 0);
        QCOMPARE(pending("SELECT COUNT(*) FROM LASTIK"), m_tyresBefore.size());
    }

    void newTyreIsMountedWithTheTypedData()
    {
        auto session = start(Mode::ChooseTyre);
        // After the first forward, Tbl_Lastik_Kart is on the new tyre row that the typed values go
        // into. After the second, Tbl_Lastik_Hareket is on the movement, already dated kToday.
        QCOMPARE(session->forward(), Outcome::Taken);
        db::Dataset &tyre = m_dm->Tbl_Lastik_Kart;
        setField(tyre, "MARKA", "BRIDGESTONE");
        setField(tyre, "SERI_NO", "YN-777");
        setField(tyre, "FIYAT", 2750.25);
        QCOMPARE(session->forward(), Outcome::Taken);
        db::Dataset &movement = m_dm->Tbl_Lastik_Hareket;
        QCOMPARE(movement.fieldByName("TARIH").asDate(), kToday);
        setField(movement, "ISLEMI_YAPAN", "FİRMA");
        setField(movement, "UNVANI", "Yıldız Lastik");
        setField(movement, "MALIYET", 125.5);
        QCOMPARE(session->forward(), Outcome::Finished);

        const QStringList tyres = committedRows("SELECT ID, ARAC_ID, POZISYON, STOK_DURUM, MARKA, SERI_NO, FIYAT FROM "
                                                "LASTIK WHERE ID NOT IN (10, 11, 20, 21, 22)");
        QCOMPARE(tyres.size(), 1);
        // The new tyre's ID is generated, so it is taken from the first field and reused in the
        // expected rows.
        const QString id = tyres[0].section(u'|', 0, 0);
        QCOMPARE(tyres[0], id + "|1|ÖN SAĞ|1|BRIDGESTONE|YN-777|2750.25");
        // The vehicle, position, date and the YENİ LASTİK TAKILDI description are filled without
        // being typed; the other fields come from the typed values.
        QCOMPARE(committedRows("SELECT LASTIK_ID, ARAC_ID, TARIH, POZISYON, ISLEMI_YAPAN, UNVANI, MALIYET, "
                               "HAREKET_ACIKLAMA FROM LASTIK_HAREKET"),
                 QStringList{id + "|1|2025-06-14|ÖN SAĞ|FİRMA|Yıldız Lastik|125.5|YENİ LASTİK TAKILDI"});
        // The five fixture tyres are left exactly as committed.
        QCOMPARE(committedRows("SELECT * FROM LASTIK WHERE ID IN (10, 11, 20, 21, 22) ORDER BY ID"), m_tyresBefore);
        // The vehicle tab's list shows it at its position.
        QVERIFY(m_dm->Tbl_Arac_Lastik.locate("ID", id.toLongLong()));
        QCOMPARE(m_dm->Tbl_Arac_Lastik.fieldByName("POZISYON").asString(), kFreePosition);
    }

    void warehouseTyreChangesOnlyItsPlace()
    {
        // Takes every LASTIK column except the three that record where a tyre is, so the
        // comparison covers any column the schema has.
        QStringList kept = m_dm->Database.tableColumns(m_dm->Transaction, "LASTIK");
        for (const char *moved : {"ARAC_ID", "POZISYON", "STOK_DURUM"})
            kept.removeOne(moved);
        const QString keptColumns = "SELECT " + kept.join(", ") + " FROM LASTIK ORDER BY ID";
        const QStringList keptBefore = committedRows(keptColumns);

        auto session = start(Mode::ChooseTyre, Source::Warehouse);
        QCOMPARE(session->forward(), Outcome::Taken);
        // The warehouse tyre is chosen by making it the list's current record before the next
        // forward.
        QVERIFY(m_dm->Tbl_Lastik_Kart.locate("ID", 21));
        QCOMPARE(session->forward(), Outcome::Taken);
        setField(m_dm->Tbl_Lastik_Hareket, "IS_EMRI_NO", "IE-5");
        QCOMPARE(session->forward(), Outcome::Finished);

        QCOMPARE(committedRows(keptColumns), keptBefore);
        // Tyre 21 now sits on vehicle 1 beside tyre 10.
        QCOMPARE(committedRows("SELECT ID, ARAC_ID, POZISYON, STOK_DURUM FROM LASTIK WHERE ARAC_ID = 1 ORDER BY ID"),
                 (QStringList{"10|1|ÖN SOL|1", "21|1|ÖN SAĞ|1"}));
        QCOMPARE(committedRows("SELECT LASTIK_ID, ARAC_ID, TARIH, POZISYON, IS_EMRI_NO, HAREKET_ACIKLAMA FROM "
                               "LASTIK_HAREKET"),
                 QStringList{"21|1|2025-06-14|ÖN SAĞ|IE-5|DEPODAKİ LASTİK TAKILDI"});
    }

    void backToTheListAnotherTyreChosen()
    {
        auto session = start(Mode::ChooseTyre, Source::Warehouse);
        session->forward();
        QVERIFY(m_dm->Tbl_Lastik_Kart.locate("ID", 20));
        session->forward();
        QCOMPARE(session->back(), Outcome::Taken);
        // The first choice is back in the warehouse, in the list as stored.
        QVERIFY(m_dm->Tbl_Lastik_Kart.locate("ID", 20));
        QCOMPARE(m_dm->Tbl_Lastik_Kart.fieldByName("STOK_DURUM").asInteger(), 0);
        QVERIFY(m_dm->Tbl_Lastik_Kart.locate("ID", 22));
        session->forward();
        QCOMPARE(session->forward(), Outcome::Finished);

        // Tyre 20's committed row matches its snapshot row exactly, picked out by its leading ID
        // field, so the withdrawn move left no trace; only tyre 22's movement is stored.
        QCOMPARE(committedRows("SELECT * FROM LASTIK WHERE ID = 20"),
                 m_tyresBefore.filter(QRegularExpression("^20\\|")));
        QCOMPARE(committedRows("SELECT ID, ARAC_ID, POZISYON, STOK_DURUM FROM LASTIK WHERE ID = 22"),
                 QStringList{"22|1|ÖN SAĞ|1"});
        QCOMPARE(committedRows("SELECT LASTIK_ID, HAREKET_ACIKLAMA FROM LASTIK_HAREKET"),
                 QStringList{"22|DEPODAKİ LASTİK TAKILDI"});
    }

    void backToTheNewTyreAFieldChanged_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::newRow("mount") << Mode::ChooseTyre;
        QTest::newRow("mounted") << Mode::AlreadyMounted;
    }

    // In both modes, the typed serial survives going back, and the values changed afterwards are
    // what the single new tyre row stores. Passing the tyre page twice adds no second row or
    // movement.
    void backToTheNewTyreAFieldChanged()
    {
        QFETCH(Mode, mode);
        auto session = start(mode);
        session->forward();
        setField(m_dm->Tbl_Lastik_Kart, "SERI_NO", "ILK-1");
        session->forward();
        session->back();
        QCOMPARE(m_dm->Tbl_Lastik_Kart.fieldByName("SERI_NO").asString(), QString("ILK-1"));
        setField(m_dm->Tbl_Lastik_Kart, "SERI_NO", "SON-2");
        setField(m_dm->Tbl_Lastik_Kart, "DURUM", 2);
        session->forward();
        QCOMPARE(session->forward(), Outcome::Finished);

        QCOMPARE(committedRows("SELECT SERI_NO, DURUM, ARAC_ID, POZISYON, STOK_DURUM FROM LASTIK WHERE ID NOT IN (10, "
                               "11, 20, 21, 22)"),
                 QStringList{"SON-2|2|1|ÖN SAĞ|1"});
        QCOMPARE(committedRows("SELECT HAREKET_ACIKLAMA FROM LASTIK_HAREKET"), QStringList{"YENİ LASTİK TAKILDI"});
    }

    void stockTabs_data()
    {
        QTest::addColumn<StockTab>("tab");
        QTest::addColumn<QString>("tyres");
        // Each tab lists warehouse tyres by DURUM. Tyres 10 and 11 are on vehicles and appear in
        // no tab, and no tyre is regrooved.
        QTest::newRow("Tüm Lastikler") << StockTab::All << "20,21,22";
        QTest::newRow("Yeni Lastikler") << StockTab::New << "20";
        QTest::newRow("Çıkma Lastikler") << StockTab::Used << "21";
        QTest::newRow("Kamplama Lastikler") << StockTab::Retreaded << "22";
        QTest::newRow("Diş Açılan Lastikler") << StockTab::Regrooved << "";
    }

    void stockTabs()
    {
        QFETCH(StockTab, tab);
        QFETCH(QString, tyres);
        auto session = start(Mode::ChooseTyre, Source::Warehouse);
        session->forward();
        session->showStockTab(tab);
        QStringList listed;
        // Walks the list row by row and sorts the IDs, so the dataset's order does not matter.
        for (int row = 0; row < m_dm->Tbl_Lastik_Kart.recordCount(); ++row) {
            m_dm->Tbl_Lastik_Kart.moveTo(row);
            listed << m_dm->Tbl_Lastik_Kart.fieldByName("ID").asString();
        }
        listed.sort();
        QCOMPARE(listed.join(u','), tyres);
        // An empty tab leaves nothing to choose, so forward is disabled and is refused with
        // NotAllowed.
        QCOMPARE(session->canGoForward(), !tyres.isEmpty());
        if (tyres.isEmpty())
            QCOMPARE(session->forward(), Outcome::NotAllowed);
        // Back on the position page, with the position still set, forward is available again.
        session->back();
        QVERIFY(session->canGoForward());
    }

    // A step the database refuses leaves the run where it was and writes nothing.
    void aRefusedStepLeavesTheRunAsItWas()
    {
        // The trigger raises on every insert into LASTIK_HAREKET, so the step that posts a
        // movement fails. Both are committed before the session opens.
        m_fleet->exec("CREATE EXCEPTION NOT_NOW 'hareket yazılamaz'");
        m_fleet->exec(
            "CREATE TRIGGER REFUSE_MOVEMENT FOR LASTIK_HAREKET BEFORE INSERT AS BEGIN EXCEPTION NOT_NOW; END");
        m_dm->Transaction.commitRetaining();
        auto session = start(Mode::ChooseTyre, Source::Warehouse);
        session->forward();
        QVERIFY(m_dm->Tbl_Lastik_Kart.locate("ID", 20));
        // With tyre 20 chosen from the list, the second forward must throw db::DbError from the
        // refused movement insert.
        QVERIFY_THROWS_EXCEPTION(db::DbError, session->forward());
        // Whatever part of the step ran is gone: the run is still on the list after one step, and
        // tyre 20 reads STOK_DURUM 0 both in the transaction and in the dataset.
        QCOMPARE(session->page(), Page::StockList);
        QCOMPARE(session->steps(), 1);
        QCOMPARE(pending("SELECT STOK_DURUM FROM LASTIK WHERE ID = 20"), 0);
        QCOMPARE(m_dm->Tbl_Lastik_Kart.fieldByName("STOK_DURUM").asInteger(), 0);
        m_dm->Transaction.commitRetaining(); // a later save must not store half a step
        expectNothingStored();
    }
};

QTEST_GUILESS_MAIN(TestMountSession)
#include "tst_mount_session.moc"
