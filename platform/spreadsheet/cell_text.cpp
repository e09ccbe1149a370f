#include "platform/spreadsheet/cell_text.h"

#include <cmath>

namespace pelvo::platform::cell_text {

namespace {

const QDate kDayZero(1899, 12, 30);
const QDate k1904(1904, 1, 1);
constexpr qint64 kMsPerDay = 24 * 60 * 60 * 1000;

} // namespace

QString number(double value)
{
    QString text = QString::number(value, 'g', 15);
    const qsizetype e = text.indexOf(u'e');
    if (e < 0)
        return text;
    // "1e+20" → "1E20", "1.5e-07" → "1.5E-7"
    QString exponent = text.mid(e + 1);
    const bool negative = exponent.startsWith(u'-');
    exponent.remove(0, 1);
    while (exponent.size() > 1 && exponent.startsWith(u'0'))
        exponent.remove(0, 1);
    return text.left(e) + u'E' + (negative ? QStringLiteral("-") : QString()) + exponent;
}

QString dateTime(const QDateTime &value)
{
    const QString date = value.date().toString(QStringLiteral("dd.MM.yyyy"));
    const QString time = value.time().toString(QStringLiteral("HH:mm:ss"));
    if (value.time() == QTime(0, 0))
        return date;
    if (value.date() == kDayZero)
        return time;
    return date + u' ' + time;
}

QString serialDate(double serial, bool from1904)
{
    // Rounded to the millisecond: a serial rarely holds a time exactly.
    const qint64 ms = std::llround(serial * double(kMsPerDay));
    qint64 days = ms / kMsPerDay;
    qint64 rest = ms % kMsPerDay;
    if (rest < 0) {
        --days;
        rest += kMsPerDay;
    }
    // Spreadsheets count a 29 February 1900 that never was: the days before it are one off.
    if (!from1904 && days >= 1 && days < 60)
        ++days;
    // Seconds are what the text shows; a time of 10:29:59.9996 is 10:30:00.
    const qint64 seconds = (rest + 500) / 1000;
    const QDate date = (from1904 ? k1904 : kDayZero).addDays(days + seconds / 86400);
    return dateTime(QDateTime(date, QTime(0, 0).addSecs(int(seconds % 86400))));
}

QString boolean(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

} // namespace pelvo::platform::cell_text
