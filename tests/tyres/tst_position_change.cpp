/*
 * Tests changeTyrePosition, which moves the tyre selected in Tbl_Arac_Lastik to another position
 * on the vehicle selected in Tbl_Arac_Liste. init seeds two vehicles and four tyres, commits them,
 * opens both datasets and selects vehicle 1 and tyre 10, while a FixedClock pins the date written
 * into the movement row. Each data row names a target position and the expected verdict. On Free,
 * only the tyre's POZISYON may change in the committed LASTIK table, and exactly one
 * LASTIK_HAREKET row must be written; on any other verdict nothing at all is stored.
 */
#include "db/fleet_module.h"
#include "platform/clock.h"
#include "tests/support/fleet_fixture.h"
#include "tests/support/query_rows.h"
#include "tyres/position_change.h"

#include <QTest>

using namespace pelvo;
using namespace pelvo::tyres;

Q_DECLARE_METATYPE(PositionCheck)

// Vehicle 1 (selected) carries tyre 10 at "ÖN SOL" (selected) and tyre 13 at "ARKA SAĞ";
// tyre 12 still names vehicle 1 and "ARKA SOL" but lies in the warehouse; vehicle 2 carries
// tyre 11 at "ÖN SAĞ".
class TestPositionChange : public QObject {
    Q_OBJECT
    std::unique_ptr<test::FleetFixture> m_fleet;
    // Fixes today's date, which the expected movement row spells out as 2025-03-09.
    std::unique_ptr<platform::FixedClock> m_clock;
    db::FleetModule *m_dm = nullptr;

    // Reads rows by the database file path rather than through the module's transaction; the tests
    // treat the result as what has been committed.
    QStringList committedRows(const QString &sql) { return test::queryRows(m_dm->Database.databasePath(), sql); }

private slots:
    void init()
    {
        m_clock = std::make_unique<platform::FixedClock>(QDate(2025, 3, 9));
        m_fleet = std::make_unique<test::FleetFixture>();
        m_dm = &m_fleet->dm();
        m_fleet->exec("INSERT INTO ARAC (ID, PLAKA) VALUES (1, '34 ABC 01')");
        m_fleet->exec("INSERT INTO ARAC (ID, PLAKA) VALUES (2, '06 XYZ 02')");
        m_fleet->exec("INSERT INTO LASTIK (ID, ARAC_ID, POZISYON, STOK_DURUM, DURUM, SERI_NO, KM) "
                      "VALUES (10, 1, 'ÖN SOL', 1, 2, 'S-10', 1200)");
        m_fleet->exec("INSERT INTO LASTIK (ID, ARAC_ID, POZISYON, STOK_DURUM) VALUES (11, 2, 'ÖN SAĞ', 1)");
        m_fleet->exec("INSERT INTO LASTIK (ID, ARAC_ID, POZISYON, STOK_DURUM) VALUES (12, 1, 'ARKA SOL', 0)");
        m_fleet->exec("INSERT INTO LASTIK (ID, ARAC_ID, POZISYON, STOK_DURUM) VALUES (13, 1, 'ARKA SAĞ', 1)");
        // Commits the seed so that the committed "before" snapshot in change() includes it.
        m_dm->Transaction.commitRetaining();
        m_dm->Tbl_Arac_Liste.open();
        m_dm->Tbl_Arac_Lastik.open();
        QVERIFY(m_dm->Tbl_Arac_Liste.locate("ID", 1));
        // The tyre selected here is the one changeTyrePosition moves, and its row is expected[0]
        // below because tyre 10 has the lowest ID.
        QVERIFY(m_dm->Tbl_Arac_Lastik.locate("ID", 10));
    }

    void cleanup()
    {
        // m_dm points into m_fleet, so it is cleared before the fixture is destroyed.
        m_dm = nullptr;
        m_fleet.reset();
        m_clock.reset();
    }

    void change_data()
    {
        QTest::addColumn<QString>("position");
        QTest::addColumn<PositionCheck>("verdict");
        // A tyre's own current position counts as in use, just as a position held by another
        // mounted tyre of the same vehicle does.
        QTest::newRow("its own position") << "ÖN SOL" << PositionCheck::InUse;
        QTest::newRow("another mounted tyre's") << "ARKA SAĞ" << PositionCheck::InUse;
        QTest::newRow("none chosen") << "" << PositionCheck::NotChosen;
        // Only mounted tyres of the selected vehicle block a position: tyre 11 is on vehicle 2,
        // and tyre 12 names vehicle 1 but has STOK_DURUM 0.
        QTest::newRow("held on another vehicle") << "ÖN SAĞ" << PositionCheck::Free;
        QTest::newRow("held by the vehicle's tyre in the warehouse") << "ARKA SOL" << PositionCheck::Free;
        QTest::newRow("nobody there") << "YEDEK" << PositionCheck::Free;
    }

    void change()
    {
        QFETCH(QString, position);
        QFETCH(PositionCheck, verdict);
        const QStringList before = committedRows("SELECT * FROM LASTIK ORDER BY ID");

        QCOMPARE(changeTyrePosition(*m_dm, position), verdict);
        m_dm->Transaction.commitRetaining(); // nothing may be left pending either

        QStringList expected = before;
        if (verdict == PositionCheck::Free) {
            // Of the tyre's row, POZISYON alone changes.
            QStringList cells = expected[0].split(u'|');
            // The column index comes from the table's own column list, so the expected row follows
            // the schema; for example, changing to YEDEK replaces only that cell of tyre 10's row.
            cells[m_dm->Database.tableColumns(m_dm->Transaction, "LASTIK").indexOf("POZISYON")] = position;
            expected[0] = cells.join(u'|');
            // The single movement row has its ID taken from MAX(ID), then the values 10 and 1, the
            // fixed date, the new position, six nulls and the fixed description.
            QCOMPARE(committedRows("SELECT * FROM LASTIK_HAREKET"),
                     QStringList{committedRows("SELECT MAX(ID) FROM LASTIK_HAREKET")[0] + "|10|1|2025-03-09|" +
                                 position + "|<null>|<null>|<null>|<null>|<null>|<null>|LASTİK POZİSYON DEĞİŞİM"});
            // The selected record must stay on tyre 10 and show the new position without being
            // located again.
            QCOMPARE(m_dm->Tbl_Arac_Lastik.fieldByName("ID").asInteger(), 10);
            QCOMPARE(m_dm->Tbl_Arac_Lastik.fieldByName("POZISYON").asString(), position);
        } else {
            // InUse and NotChosen must write no movement.
            QCOMPARE(committedRows("SELECT COUNT(*) FROM LASTIK_HAREKET"), QStringList{"0"});
        }
        QCOMPARE(committedRows("SELECT * FROM LASTIK ORDER BY ID"), expected);
    }
};

QTEST_GUILESS_MAIN(TestPositionChange)
#include "tst_position_change.moc"
