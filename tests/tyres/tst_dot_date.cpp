/*
 * Checks dotWeekStart, which reads a tyre DOT code's last four digits as a week and a two-digit
 * year and gives the Monday that starts that ISO week. It gives nothing for an unreadable code, a
 * week the year lacks, or a date after the given today. The rows show which surrounding text is
 * accepted: letters joined to the digits, spaces and lowercase are accepted, while a fifth digit,
 * a trailing letter, a split group or non-ASCII digits are not.
 */
#include "tyres/dot_date.h"

#include <QTest>

using namespace pelvo::tyres;

class TestDotDate : public QObject {
    Q_OBJECT

private slots:
    void readsTheWeekFromTheLastFourDigits_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QDate>("madeIn"); // null: unreadable
        QTest::newRow("full code") << "DOT 4B EL 1923" << QDate(2023, 5, 8);
        QTest::newRow("date digits alone") << "1923" << QDate(2023, 5, 8);
        QTest::newRow("digits joined to letters") << "DOT EL1923" << QDate(2023, 5, 8);
        QTest::newRow("spaces around") << "  dot xx 0121  " << QDate(2021, 1, 4);
        QTest::newRow("week 1 starting in December") << "0120" << QDate(2019, 12, 30);
        QTest::newRow("week 53 of a year that has one") << "5320" << QDate(2020, 12, 28);
        QTest::newRow("week 53 of a year without one") << "5321" << QDate();
        QTest::newRow("week 00") << "DOT AB 0023" << QDate();
        QTest::newRow("week 54") << "DOT AB 5423" << QDate();
        QTest::newRow("three digits of the last century") << "DOT AB CD 239" << QDate();
        QTest::newRow("too short") << "23" << QDate();
        QTest::newRow("five digits") << "DOT 12345" << QDate();
        QTest::newRow("ends in a letter") << "DOT 1923A" << QDate();
        QTest::newRow("date split by a space") << "DOT AB 19 23" << QDate();
        QTest::newRow("letters only") << "DOT ABCD" << QDate();
        QTest::newRow("empty") << "" << QDate();
        QTest::newRow("other script's digits") << QString::fromUtf8("DOT ١٩٢٣") << QDate();
        QTest::newRow("made after today") << "DOT AB 2526" << QDate();
        QTest::newRow("made this week") << "DOT AB 2426" << QDate(2026, 6, 8);
    }
    void readsTheWeekFromTheLastFourDigits()
    {
        QFETCH(QString, code);
        QFETCH(QDate, madeIn);
        // Today is fixed at 2026-06-14, a Sunday. 2426 is week 24 of 2026, starting 2026-06-08, so
        // it counts; 2526 starts 2026-06-15 and is refused.
        const std::optional<QDate> made = dotWeekStart(code, QDate(2026, 6, 14));
        QCOMPARE(made.value_or(QDate()), madeIn);
    }
};

QTEST_GUILESS_MAIN(TestDotDate)
#include "tst_dot_date.moc"
