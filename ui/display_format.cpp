/*
 * Turns numbers, dates and times into the program's fixed display text and reads such text back.
 * DisplayMask parses its pattern once into up to three sections. Each format call reduces its
 * value to a sign plus integer and fraction digits held as text, and formatDecimal rounds and pads
 * those strings digit by digit before applySection adds literals, sign and grouping. Working on
 * digit strings keeps qint64 extremes and scaled decimals exact. formatValue picks the path by the
 * QVariant's type, and the parse functions read text written in the same formats.
 */
#include "ui/display_format.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace pelvo::ui {

namespace {

const QString kDateFormat = QStringLiteral("dd.MM.yyyy");
const QString kTimeFormat = QStringLiteral("HH:mm:ss");

// Digits of the absolute value without a sign; both integer paths use it and pass the sign on
// separately as a bool.
QString magnitudeDigits(qint64 value)
{
    // Through the unsigned type, so that the smallest 64-bit number keeps its digits.
    const quint64 magnitude = value < 0 ? quint64(0) - quint64(value) : quint64(value);
    return QString::number(magnitude);
}

// An empty or all-zero string gives empty text, e.g. "007" → "7" and "000" → ""; callers treat
// empty as zero.
QString withoutLeadingZeros(const QString &digits)
{
    qsizetype first = 0;
    while (first < digits.size() && digits[first] == u'0')
        ++first;
    return digits.mid(first);
}

// Adds one unit in the last place of a digit string; "999" becomes "1000".
QString incremented(QString digits)
{
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = u'0';
    }
    // Every digit was 9 and became 0, so the carry adds a new leading digit.
    return u'1' + digits;
}

// Puts a comma before each digit whose distance from the end is a multiple of three: "1234567" →
// "1,234,567"; the reserve covers the at most size/3 commas.
QString grouped(const QString &digits)
{
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += u',';
        out += digits[i];
    }
    return out;
}

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Three digits at `from`, and no fourth.
bool isGroupOfThree(const QString &text, qsizetype from)
{
    for (qsizetype i = from; i < from + 3; ++i) {
        if (i >= text.size() || !isAsciiDigit(text[i]))
            return false;
    }
    // In "1,2345" the digits after the comma have a fourth one, so that comma is not accepted as a
    // separator.
    return from + 3 >= text.size() || !isAsciiDigit(text[from + 3]);
}

// Splits at ';' outside quotes and keeps the quote characters, so parseSection can read them
// again; "a;;b" gives three sections, the middle one empty. The list starts with one empty section
// so text before any ';' has a place.
QStringList splitSections(const QString &pattern)
{
    QStringList sections(QString{});
    QChar quote;
    for (const QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            sections.append(QString());
            // The ';' itself belongs to no section.
            continue;
        }
        sections.last() += c;
    }
    return sections;
}

} // namespace

// An empty pattern leaves no sections, which formatDecimal handles as plain formatting.
DisplayMask::DisplayMask(const QString &pattern) : m_pattern(pattern)
{
    if (pattern.isEmpty())
        return;
    const QStringList texts = splitSections(pattern);
    // Sections after the third are ignored.
    for (qsizetype i = 0; i < texts.size() && i < 3; ++i) {
        // An empty negative or zero section means "as the positive one", sign included.
        Section section = texts[i].isEmpty() && i > 0 ? m_sections.front() : parseSection(texts[i]);
        // The positive section and any fallback keep the value's own minus; a written negative
        // section such as "-,0" supplies it, so adding one would show it twice.
        section.addsMinus = i == 0 || texts[i].isEmpty();
        m_sections.push_back(section);
    }
}

// Literals before the first digit placeholder go to the prefix, later ones to the suffix, quoted
// text included without its quotes. A '#' before the point only marks that digits exist; it adds
// no minimum.
DisplayMask::Section DisplayMask::parseSection(const QString &text)
{
    Section section;
    bool afterPoint = false;
    QChar quote;
    auto literal = [&section](QChar c) { (section.hasDigits ? section.suffix : section.prefix) += c; };
    for (const QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                literal(c);
            continue;
        }
        switch (c.unicode()) {
        case u'"':
        case u'\'':
            quote = c;
            break;
        case u'0':
            section.hasDigits = true;
            // E.g. "00.0#" gives 2 integer zeros, 1 fraction zero and 1 fraction hash.
            ++(afterPoint ? section.fractionZeros : section.integerZeros);
            break;
        case u'#':
            section.hasDigits = true;
            if (afterPoint)
                ++section.fractionHashes;
            break;
        case u'.':
            section.hasDigits = true;
            afterPoint = true;
            break;
        case u',':
            section.hasDigits = true;
            section.thousands = true;
            break;
        default:
            literal(c);
        }
    }
    return section;
}

// A section without digit placeholders shows only its literal text, whatever the value. Otherwise
// the integer is padded to its minimum digits, then grouped, and the minus goes after the prefix:
// "Kayıt: ,0" with -1234 gives "Kayıt: -1,234".
QString DisplayMask::applySection(const Section &section, const QString &integerDigits, const QString &fractionDigits,
                                  bool withMinus)
{
    if (!section.hasDigits)
        return section.prefix + section.suffix;
    QString integer = integerDigits;
    if (integer.size() < section.integerZeros)
        integer = QString(section.integerZeros - integer.size(), u'0') + integer;
    if (section.thousands)
        integer = grouped(integer);
    QString out = section.prefix;
    if (withMinus)
        out += u'-';
    out += integer;
    if (!fractionDigits.isEmpty())
        out += u'.' + fractionDigits;
    return out + section.suffix;
}

QString DisplayMask::formatDecimal(bool negative, QString integerDigits, QString fractionDigits) const
{
    integerDigits = withoutLeadingZeros(integerDigits);
    // Without a mask: trailing fraction zeros go, an empty integer becomes "0" and a zero loses
    // its sign, so 1.50 → "1.5".
    if (m_sections.empty()) {
        while (fractionDigits.endsWith(u'0'))
            fractionDigits.chop(1);
        if (integerDigits.isEmpty())
            integerDigits = QStringLiteral("0");
        const bool zero = integerDigits == u"0" && fractionDigits.isEmpty();
        QString out = negative && !zero ? QStringLiteral("-") : QString();
        out += integerDigits;
        if (!fractionDigits.isEmpty())
            out += u'.' + fractionDigits;
        return out;
    }

    // A negative value uses the second section when there is one.
    const size_t chosen = negative && m_sections.size() > 1 ? 1 : 0;
    const Section &section = m_sections[chosen];
    const int decimals = section.fractionZeros + section.fractionHashes;
    // Half away from zero, on digits: ",0.00" with 2.345 has 2 decimals, the third digit '5'
    // rounds up, "2"+"34" → "235" → "2" and "35". A carry can reach the integer: 0.996 gives "" +
    // "99" → "100" → "1" and "00".
    if (fractionDigits.size() > decimals) {
        const bool up = fractionDigits[decimals] >= u'5';
        fractionDigits.truncate(decimals);
        if (up) {
            const QString rounded = incremented(integerDigits + fractionDigits);
            integerDigits = rounded.left(rounded.size() - decimals);
            fractionDigits = rounded.right(decimals);
        }
    }
    // Pads to all the mask's decimals, then drops trailing zeros back down to the '0' count, so
    // '#' places show only when not zero: ",0.0#" with 1.5 → "1.5", with 1.25 → "1.25".
    fractionDigits = fractionDigits.leftJustified(decimals, u'0');
    while (fractionDigits.size() > section.fractionZeros && fractionDigits.endsWith(u'0'))
        fractionDigits.chop(1);
    integerDigits = withoutLeadingZeros(integerDigits);

    const bool zero = integerDigits.isEmpty() &&
                      std::all_of(fractionDigits.cbegin(), fractionDigits.cend(), [](QChar c) { return c == u'0'; });
    if (zero) {
        // A value that rounds to zero shows as zero, without a sign.
        const Section &zeroSection = m_sections.size() > 2 ? m_sections[2] : m_sections.front();
        // The zero section's own '0' count, since its decimals may differ from those of the
        // section chosen above.
        const QString zeroFraction(zeroSection.fractionZeros, u'0');
        return applySection(zeroSection, QString(), zeroFraction, false);
    }
    return applySection(section, integerDigits, fractionDigits, negative && section.addsMinus);
}

// Integers never round; under ",0.00" they still show the mask's zeros, 1 → "1.00".
QString DisplayMask::format(qint64 value) const { return formatDecimal(value < 0, magnitudeDigits(value), QString()); }

QString DisplayMask::format(double value) const
{
    // Infinity and NaN bypass the mask and show as Qt prints them.
    if (!std::isfinite(value))
        return QString::number(value);
    // The shortest text that reads back as the same double: 2.345 stays "2.345" and
    // rounds as the user expects, not as its binary neighbour 2.34499… would.
    const QString text = QString::number(std::fabs(value), 'f', QLocale::FloatingPointShortest);
    const qsizetype point = text.indexOf(u'.');
    const QString integer = point < 0 ? text : text.left(point);
    const QString fraction = point < 0 ? QString() : text.mid(point + 1);
    // signbit counts -0.0 as negative; it still shows as zero without a sign.
    return formatDecimal(std::signbit(value), integer, fraction);
}

QString DisplayMask::formatScaled(qint64 digits, int scale) const
{
    QString text = magnitudeDigits(digits);
    // Pads so at least one integer digit remains: 5 at scale 2 → "005" → "0" and "05".
    if (text.size() <= scale)
        text = QString(scale + 1 - text.size(), u'0') + text;
    return formatDecimal(digits < 0, text.left(text.size() - scale), text.right(scale));
}

QString formatDate(const QDate &date) { return date.toString(kDateFormat); }

QString formatTime(const QTime &time) { return time.toString(kTimeFormat); }

QString formatDateTime(const QDateTime &dateTime)
{
    return formatDate(dateTime.date()) + u' ' + formatTime(dateTime.time());
}

QString formatValue(const QVariant &value, const DisplayMask &mask)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        return mask.format(qint64(value.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return mask.format(value.toDouble());
    case QMetaType::QDate:
        return formatDate(value.toDate());
    case QMetaType::QTime:
        return formatTime(value.toTime());
    case QMetaType::QDateTime:
        return formatDateTime(value.toDateTime());
    case QMetaType::Bool:
        // Fixed English words, independent of any locale.
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

// Rebuilds the text without separators, then lets the C locale convert it, so the desktop's locale
// plays no part.
std::optional<double> parseNumber(const QString &text)
{
    const QString trimmed = text.trimmed();
    QString plain;
    plain.reserve(trimmed.size());
    qsizetype i = 0;
    // One leading sign only; "--5" fails at the second '-'.
    if (i < trimmed.size() && (trimmed[i] == u'-' || trimmed[i] == u'+'))
        plain += trimmed[i++];
    int digits = 0;
    bool point = false;
    for (; i < trimmed.size(); ++i) {
        const QChar c = trimmed[i];
        if (isAsciiDigit(c)) {
            plain += c;
            ++digits;
        } else if (c == u',' && !point && digits > 0 && isGroupOfThree(trimmed, i + 1)) {
            continue; // a thousands separator: "1,5" is no number here, it would be read as 15
        } else if (c == u'.' && !point) {
            plain += c;
            point = true;
        } else {
            return std::nullopt;
        }
    }
    // A lone sign or a lone "." is no number.
    if (digits == 0)
        return std::nullopt;
    bool ok = false;
    // E.g. "1,234.50" reaches here as "1234.50" and gives 1234.5.
    const double number = QLocale::c().toDouble(plain, &ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

std::optional<QDate> parseDate(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Strict form first; the second also accepts a single-digit day and month.
    for (const QString &format : {kDateFormat, QStringLiteral("d.M.yyyy")}) {
        const QDate date = QDate::fromString(trimmed, format);
        if (date.isValid())
            return date;
    }
    return std::nullopt;
}

std::optional<QTime> parseTime(const QString &text)
{
    // Seconds are required; "12:30" is no time.
    const QTime time = QTime::fromString(text.trimmed(), kTimeFormat);
    return time.isValid() ? std::optional<QTime>(time) : std::nullopt;
}

} // namespace pelvo::ui
