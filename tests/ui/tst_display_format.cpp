/*
 * Checks the text conversions in display_format. DisplayMask formats doubles, 64-bit integers and
 * scaled decimals; formatValue picks a conversion from a QVariant's type; parseNumber, parseDate
 * and parseTime read user text back. A mask has up to three sections split by ';', for positive,
 * negative and zero values. Each section may group thousands, carry fixed or optional decimals and
 * hold literal text. Rounding is half away from zero on the decimal value, and Qt Test runs each
 * _data row through the test of the same name.
 */
#include "ui/display_format.h"

#include <QTest>

#include <limits>

using namespace pelvo::ui;

class TestDisplayFormat : public QObject {
    Q_OBJECT

private slots:
    void formatsDoublesThroughMasks_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");

        // ",0" groups thousands with ',' and shows no decimals.
        QTest::newRow("thousands, no decimals") << ",0" << 1234567.0 << "1,234,567";
        QTest::newRow("thousands rounds half up") << ",0" << 1234.5 << "1,235";
        QTest::newRow("thousands rounds down") << ",0" << 1234.49 << "1,234";
        QTest::newRow("thousands small") << ",0" << 999.0 << "999";
        QTest::newRow("thousands zero") << ",0" << 0.0 << "0";
        QTest::newRow("thousands negative") << ",0" << -1234.0 << "-1,234";
        QTest::newRow("negative rounds away from zero") << ",0" << -2.5 << "-3";
        // -0.4 rounds to zero and shows no minus sign.
        QTest::newRow("tiny negative is zero") << ",0" << -0.4 << "0";
        QTest::newRow("two decimals") << ",0.00" << 1234.5 << "1,234.50";
        // 2.345 and 1.005 have no exact binary value; the expected text rounds the decimal as
        // written, not its binary neighbour.
        QTest::newRow("2.345 rounds half away from zero") << ",0.00" << 2.345 << "2.35";
        QTest::newRow("-2.345 rounds half away from zero") << ",0.00" << -2.345 << "-2.35";
        QTest::newRow("1.005 rounds up, not to its binary neighbour") << ",0.00" << 1.005 << "1.01";
        // Rounding 999999.995 carries into a seventh digit and opens a new group.
        QTest::newRow("carry through every digit") << ",0.00" << 999999.995 << "1,000,000.00";
        QTest::newRow("two decimals below one") << ",0.00" << 0.5 << "0.50";
        QTest::newRow("big number") << ",0.00" << 9876543210123.45 << "9,876,543,210,123.45";
        // 1e20 is written out in full, never with an exponent.
        QTest::newRow("1e20 without exponent") << ",0" << 1e20 << "100,000,000,000,000,000,000";
        // Sections split at ';' serve positive, then negative, then zero values; the trailing
        // blank is kept.
        QTest::newRow("money positive keeps trailing blank") << ",0.00 ;-,0.00 " << 1234.5 << "1,234.50 ";
        // The negative section supplies its own '-', so the value's sign is not added a second
        // time.
        QTest::newRow("money negative from its own section") << ",0.00 ;-,0.00 " << -1234.5 << "-1,234.50 ";
        QTest::newRow("money zero") << ",0.00 ;-,0.00 " << 0.0 << "0.00 ";
        // -0.001 rounds to 0.00 and shows as zero, with no minus.
        QTest::newRow("money rounding to zero drops the sign") << ",0.00 ;-,0.00 " << -0.001 << "0.00 ";
        QTest::newRow("whole sections") << ",0;-,0" << -1234567.0 << "-1,234,567";
        QTest::newRow("negative section in brackets") << ",0;(,0)" << -1500.0 << "(1,500)";
        // An empty negative section falls back to the positive one with a leading '-'.
        QTest::newRow("empty negative section borrows the sign") << ",0;;Yok" << -7.0 << "-7";
        // A third section replaces zero with its text.
        QTest::newRow("zero section text") << ",0;;Yok" << 0.0 << "Yok";
        QTest::newRow("literal text before the number") << "Toplam Kayıt : ,0" << 12345.0 << "Toplam Kayıt : 12,345";
        QTest::newRow("short literal") << "Kayıt: ,0" << 0.0 << "Kayıt: 0";
        // Digits inside double quotes are literal text, not digit places.
        QTest::newRow("quoted literal") << "\"0 adet\" 0" << 5.0 << "0 adet 5";
        // '#' places show a digit only where it is not a trailing zero.
        QTest::newRow("optional decimals shown") << "0.##" << 1.5 << "1.5";
        QTest::newRow("optional decimals dropped") << "0.##" << 2.0 << "2";
        QTest::newRow("leading zeros") << "000" << 7.0 << "007";
        // With no mask, the shortest text is shown, without grouping.
        QTest::newRow("no mask") << "" << 1234.5 << "1234.5";
        QTest::newRow("no mask negative") << "" << -0.25 << "-0.25";
    }

    void formatsDoublesThroughMasks()
    {
        QFETCH(QString, mask);
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(DisplayMask(mask).format(value), expected);
        QCOMPARE(formatValue(value, DisplayMask(mask)), expected);
    }

    void formatsIntegersExactly_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("expected");

        // The whole qint64 range prints exactly, including the minimum, which has no positive
        // counterpart.
        QTest::newRow("largest") << ",0" << std::numeric_limits<qint64>::max() << "9,223,372,036,854,775,807";
        QTest::newRow("smallest") << ",0" << std::numeric_limits<qint64>::min() << "-9,223,372,036,854,775,808";
        // An integer under a decimal mask gets zero decimals.
        QTest::newRow("with decimals") << ",0.00" << qint64(42) << "42.00";
        QTest::newRow("count") << "Kayıt: ,0" << qint64(1500) << "Kayıt: 1,500";
        QTest::newRow("no mask") << "" << qint64(-1500) << "-1500";
    }

    void formatsIntegersExactly()
    {
        QFETCH(QString, mask);
        QFETCH(qint64, value);
        QFETCH(QString, expected);
        QCOMPARE(DisplayMask(mask).format(value), expected);
        QCOMPARE(formatValue(QVariant::fromValue<qlonglong>(value), DisplayMask(mask)), expected);
    }

    void formatsScaledDecimals_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<qint64>("digits");
        QTest::addColumn<int>("scale");
        QTest::addColumn<QString>("expected");

        // formatScaled reads the integer as digits with scale places after the point: 123456789 at
        // scale 2 is 1234567.89.
        QTest::newRow("money") << ",0.00" << qint64(123456789) << 2 << "1,234,567.89";
        QTest::newRow("below one") << ",0.00" << qint64(5) << 2 << "0.05";
        QTest::newRow("negative") << ",0.00 ;-,0.00 " << qint64(-150) << 2 << "-1.50 ";
        QTest::newRow("rounded to whole") << ",0" << qint64(249) << 2 << "2";
        // 250 at scale 2 is exactly 2.50, so it rounds up to 3, while 249 gives 2.
        QTest::newRow("rounded half up") << ",0" << qint64(250) << 2 << "3";
        // 23450 at scale 4 is 2.3450, which rounds to two places as 2.35.
        QTest::newRow("four digits to two") << ",0.00" << qint64(23450) << 4 << "2.35";
        // With no mask, trailing zeros drop: 12350 at scale 2 reads 123.5.
        QTest::newRow("no mask trims zeros") << "" << qint64(12350) << 2 << "123.5";
    }

    void formatsScaledDecimals()
    {
        QFETCH(QString, mask);
        QFETCH(qint64, digits);
        QFETCH(int, scale);
        QFETCH(QString, expected);
        QCOMPARE(DisplayMask(mask).formatScaled(digits, scale), expected);
    }

    void formatsDatesAndTimes()
    {
        QCOMPARE(formatValue(QDate(2024, 3, 5)), QStringLiteral("05.03.2024"));
        // A date keeps its dd.MM.yyyy form whatever numeric mask is given.
        QCOMPARE(formatValue(QDate(2024, 12, 31), DisplayMask(QStringLiteral(",0"))), QStringLiteral("31.12.2024"));
        QCOMPARE(formatValue(QTime(7, 5, 9)), QStringLiteral("07:05:09"));
        QCOMPARE(formatValue(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 0))), QStringLiteral("05.03.2024 14:30:00"));
        // A null QVariant gives an empty string, and a string passes through unchanged.
        QCOMPARE(formatValue(QVariant()), QString());
        QCOMPARE(formatValue(QStringLiteral("İZMİR")), QStringLiteral("İZMİR"));
    }

    void parsesNumbersTheProgramsWay_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("expected");

        // ',' only groups thousands and '.' only marks decimals.
        QTest::newRow("grouped with decimals") << "1,234.50" << true << 1234.5;
        QTest::newRow("plain") << "1234.5" << true << 1234.5;
        QTest::newRow("millions") << "12,345,678" << true << 12345678.0;
        QTest::newRow("negative") << "-1,234.50" << true << -1234.5;
        QTest::newRow("plus sign") << "+7" << true << 7.0;
        QTest::newRow("surrounding blanks") << "  1,234.50  " << true << 1234.5;
        // A trailing blank, as the money mask writes it, is accepted.
        QTest::newRow("the money mask's own text") << "1,234.50 " << true << 1234.5;
        QTest::newRow("decimal point first") << ".5" << true << 0.5;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("letters") << "12a" << false << 0.0;
        // The comma must be followed by exactly three digits, so "1,5" and "12,34" are refused.
        QTest::newRow("a Turkish decimal comma is no separator") << "1,5" << false << 0.0;
        QTest::newRow("groups of three only") << "12,34" << false << 0.0;
        QTest::newRow("trailing comma") << "1,234," << false << 0.0;
        QTest::newRow("two points") << "1.2.3" << false << 0.0;
        QTest::newRow("comma after point") << "1.234,5" << false << 0.0;
        QTest::newRow("sign only") << "-" << false << 0.0;
        QTest::newRow("leading comma") << ",5" << false << 0.0;
    }

    void parsesNumbersTheProgramsWay()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(double, expected);
        const auto number = parseNumber(text);
        // An invalid text gives an empty optional, so only valid rows compare a value.
        QCOMPARE(number.has_value(), valid);
        if (valid)
            QCOMPARE(*number, expected);
    }

    void formattedNumbersReadBack_data()
    {
        QTest::addColumn<double>("value");
        QTest::newRow("money") << 1234567.89;
        QTest::newRow("negative") << -0.5;
        QTest::newRow("zero") << 0.0;
    }

    void formattedNumbersReadBack()
    {
        QFETCH(double, value);
        // Formatting with the money mask and parsing the text back gives the same double, for
        // values with at most two decimals.
        QCOMPARE(parseNumber(DisplayMask(QStringLiteral(",0.00 ;-,0.00 ")).format(value)), value);
    }

    void parsesDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("expected");

        QTest::newRow("full") << "05.03.2024" << QDate(2024, 3, 5);
        // Day and month may have one or two digits, and only dots separate them.
        QTest::newRow("short day and month") << "5.3.2024" << QDate(2024, 3, 5);
        QTest::newRow("blanks") << " 31.12.2024 " << QDate(2024, 12, 31);
        // Day 31 in February is refused, not rolled over into March.
        QTest::newRow("no such day") << "31.02.2024" << QDate();
        QTest::newRow("slashes") << "05/03/2024" << QDate();
        QTest::newRow("iso") << "2024-03-05" << QDate();
        QTest::newRow("empty") << "" << QDate();
    }

    void parsesDates()
    {
        QFETCH(QString, text);
        QFETCH(QDate, expected);
        const auto date = parseDate(text);
        QCOMPARE(date.has_value(), expected.isValid());
        if (date)
            QCOMPARE(*date, expected);
    }

    void parsesTimes()
    {
        QCOMPARE(parseTime(QStringLiteral("23:59:58")), QTime(23, 59, 58));
        // Hours run from 0 to 23, and the seconds are required.
        QVERIFY(!parseTime(QStringLiteral("24:00:00")));
        QVERIFY(!parseTime(QStringLiteral("12:30")));
    }
};

// No widgets are made, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestDisplayFormat)
#include "tst_display_format.moc"
