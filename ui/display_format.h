#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

#include <cstdint>
#include <optional>
#include <vector>

namespace pelvo::ui {

// The program shows and reads numbers with "," between thousands and "." before the
// decimals (1,234.50), dates as dd.MM.yyyy and times as HH:mm:ss, whatever the desktop's
// own locale says. Everything that turns a value into text, or text into a value, goes
// through these functions.

// A number mask in the style the lists were designed with, e.g. ",0", ",0.00",
// ",0.00 ;-,0.00 " or "Kayıt: ,0":
//   0      a digit, always shown          #  a digit, shown when significant
//   .      the decimal point              ,  anywhere in the digits: group thousands
//   "…"/'…' literal text                  any other character is literal text
//   ;      separates the sections for positive, negative and zero values. With a negative
//          section the value is shown without its sign (the section supplies it, "-,0");
//          an empty section falls back to the positive one.
// Values are rounded half away from zero to the mask's decimals (2.345 → "2.35").
class DisplayMask {
public:
    DisplayMask() = default;
    // Implicit, so that column tables can write masks as plain text.
    DisplayMask(const QString &pattern);

    QString pattern() const { return m_pattern; }
    bool isEmpty() const { return m_sections.empty(); }

    QString format(qint64 value) const;
    QString format(double value) const;
    // A decimal held as its digits at `scale` (12345 at scale 2 is 123.45): formatted
    // exactly, without a detour through binary floating point.
    QString formatScaled(qint64 digits, int scale) const;

    bool operator==(const DisplayMask &other) const { return m_pattern == other.m_pattern; }

private:
    struct Section {
        QString prefix;
        QString suffix;
        int integerZeros = 0;   // minimum integer digits
        int fractionZeros = 0;  // decimals always shown
        int fractionHashes = 0; // further decimals shown when not zero
        bool thousands = false;
        bool hasDigits = false;
        bool addsMinus = true; // false for an explicit negative section, which brings its own
    };

    static Section parseSection(const QString &text);
    QString formatDecimal(bool negative, QString integerDigits, QString fractionDigits) const;
    static QString applySection(const Section &section, const QString &integerDigits, const QString &fractionDigits,
                                bool withMinus);

    QString m_pattern;
    std::vector<Section> m_sections;
};

QString formatDate(const QDate &date);
QString formatTime(const QTime &time);
QString formatDateTime(const QDateTime &dateTime);

// Formats a value for display: numbers through `mask` (none: plain digits, decimals as
// needed, no grouping), dates, times and date-times in the program's formats, text as is,
// null as empty text. The mask applies to numbers only.
QString formatValue(const QVariant &value, const DisplayMask &mask = {});

// Reads a number typed the program's way: optional sign, digits with or without ","
// between thousands, "." before the decimals ("1,234.50" → 1234.5). Surrounding blanks
// are ignored; anything else makes it no number.
std::optional<double> parseNumber(const QString &text);
// Reads dd.MM.yyyy (also d.M.yyyy); no date for anything else.
std::optional<QDate> parseDate(const QString &text);
std::optional<QTime> parseTime(const QString &text);

} // namespace pelvo::ui
