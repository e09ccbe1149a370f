/*
 * Checks that Clock follows the system time unless a FixedClock object is alive. It also checks
 * that nested FixedClock objects hand back the earlier moment when each one leaves its scope, so
 * the innermost one must be destroyed first.
 */
#include "platform/clock.h"

#include <QTest>

using pelvo::platform::Clock;
using pelvo::platform::FixedClock;

class TestClock : public QObject {
    Q_OBJECT
private slots:
    void readsTheSystemClockWhenNothingFixesIt()
    {
        const QDateTime before = QDateTime::currentDateTime();
        const QDateTime now = Clock::now();
        const QDateTime after = QDateTime::currentDateTime();
        QVERIFY(before <= now && now <= after);
        // today() may match either reading, because midnight can pass between the two calls.
        QVERIFY(Clock::today() == before.date() || Clock::today() == after.date());
    }

    void aFixedClockHoldsItsMomentAndGivesTheOneBeforeItBack()
    {
        const QDateTime evening(QDate(2024, 2, 29), QTime(23, 59, 59));
        {
            FixedClock outer(evening);
            QCOMPARE(Clock::now(), evening);
            QCOMPARE(Clock::today(), QDate(2024, 2, 29));
            {
                FixedClock inner(QDate(2025, 1, 1));
                // A FixedClock built from a date alone stands at midnight of that date.
                QCOMPARE(Clock::now(), QDateTime(QDate(2025, 1, 1), QTime(0, 0)));
            }
            QCOMPARE(Clock::now(), evening);
        }
        const QDateTime before = QDateTime::currentDateTime();
        const QDateTime now = Clock::now();
        QVERIFY(before <= now && now <= QDateTime::currentDateTime());
    }
};

QTEST_GUILESS_MAIN(TestClock)
#include "tst_clock.moc"
