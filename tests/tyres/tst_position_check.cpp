/*
 * Tests checkPosition, which decides whether a position is free for a vehicle, and
 * positionRefusal, which turns a verdict into the message shown to the user. In these rows a
 * position is in use only when a tyre with that vehicle's ARAC_ID, that exact POZISYON text and
 * STOK_DURUM 1 holds it. An empty text is NotChosen, and Free maps to an empty message. The last
 * test shows that the check sees rows that are still uncommitted in the module's transaction.
 */
#include "db/fleet_module.h"
#include "tests/support/fleet_fixture.h"
#include "tyres/position_check.h"

#include <QTest>

using namespace pelvo;
using namespace pelvo::tyres;

Q_DECLARE_METATYPE(PositionCheck)

// Vehicle 1 carries tyre 10 at "ÖN SOL"; vehicle 2 carries tyre 11 at "ARKA SAĞ"; tyre 12
// still names vehicle 1 and "ARKA SOL" but lies in the warehouse.
class TestPositionCheck : public QObject {
    Q_OBJECT
    std::unique_ptr<test::FleetFixture> m_fleet;

private slots:
    void init()
    {
        m_fleet = std::make_unique<test::FleetFixture>();
        m_fleet->exec("INSERT INTO ARAC (ID, PLAKA) VALUES (1, '34 ABC 01')");
        m_fleet->exec("INSERT INTO ARAC (ID, PLAKA) VALUES (2, '06 XYZ 02')");
        m_fleet->exec("INSERT INTO LASTIK (ID, ARAC_ID, POZISYON, STOK_DURUM) VALUES (10, 1, 'ÖN SOL', 1)");
        m_fleet->exec("INSERT INTO LASTIK (ID, ARAC_ID, POZISYON, STOK_DURUM) VALUES (11, 2, 'ARKA SAĞ', 1)");
        m_fleet->exec("INSERT INTO LASTIK (ID, ARAC_ID, POZISYON, STOK_DURUM) VALUES (12, 1, 'ARKA SOL', 0)");
        // Commits the seed so that the rollback in seesTheRunsOwnUncommittedTyre removes only tyre
        // 13.
        m_fleet->dm().Transaction.commitRetaining();
    }

    // Each test gets a fresh fixture, so rows inserted by one test do not reach the next.
    void cleanup() { m_fleet.reset(); }

    void verdict_data()
    {
        QTest::addColumn<int>("vehicle");
        QTest::addColumn<QString>("position");
        QTest::addColumn<PositionCheck>("expected");
        QTest::addColumn<QString>("message");
        QTest::newRow("none chosen") << 1 << "" << PositionCheck::NotChosen << "Lastik pozisyonu seçiniz !";
        QTest::newRow("held by a mounted tyre of the vehicle")
            << 1 << "ÖN SOL" << PositionCheck::InUse << "Lastik pozisyonu kullanımda !";
        // ARKA SAĞ is held by tyre 11 of vehicle 2, which does not block vehicle 1.
        QTest::newRow("held on another vehicle") << 1 << "ARKA SAĞ" << PositionCheck::Free << "";
        QTest::newRow("held by the vehicle's tyre in the warehouse") << 1 << "ARKA SOL" << PositionCheck::Free << "";
        QTest::newRow("nobody there") << 1 << "ÖN SAĞ" << PositionCheck::Free << "";
        // Matching is exact: lower-case ön sol does not match the stored ÖN SOL.
        QTest::newRow("only exactly that text") << 1 << "ön sol" << PositionCheck::Free << "";
        // The same position is in use when asked for vehicle 2, so the vehicle filter is what
        // makes the ARKA SAĞ row above Free.
        QTest::newRow("the other vehicle's own tyre")
            << 2 << "ARKA SAĞ" << PositionCheck::InUse << "Lastik pozisyonu kullanımda !";
    }

    void verdict()
    {
        QFETCH(int, vehicle);
        QFETCH(QString, position);
        QFETCH(PositionCheck, expected);
        QFETCH(QString, message);
        const PositionCheck verdict = checkPosition(m_fleet->dm(), vehicle, position);
        QCOMPARE(verdict, expected);
        QCOMPARE(positionRefusal(verdict), message);
    }

    // A tyre put at a position earlier in the same unit of work, not yet committed, holds it.
    void seesTheRunsOwnUncommittedTyre()
    {
        // Inserted through the fixture's open transaction and not committed.
        m_fleet->exec("INSERT INTO LASTIK (ID, ARAC_ID, POZISYON, STOK_DURUM) VALUES (13, 1, 'ÖN SAĞ', 1)");
        QCOMPARE(checkPosition(m_fleet->dm(), 1, "ÖN SAĞ"), PositionCheck::InUse);
        // Rolling back removes tyre 13 but keeps the transaction open, so the position turns Free
        // again.
        m_fleet->dm().Transaction.rollbackRetaining();
        QCOMPARE(checkPosition(m_fleet->dm(), 1, "ÖN SAĞ"), PositionCheck::Free);
    }
};

QTEST_GUILESS_MAIN(TestPositionCheck)
#include "tst_position_check.moc"
