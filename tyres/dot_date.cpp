#include "tyres/dot_date.h"

namespace pelvo::tyres {

namespace {

// Monday of ISO week `week` of `year`, whose first week holds 4 January; none for a week
// the year does not have.
std::optional<QDate> mondayOfWeek(int year, int week)
{
    const int weeksInYear = QDate(year, 12, 28).weekNumber();
    if (week < 1 || week > weeksInYear)
        return std::nullopt;
    const QDate fourthOfJanuary(year, 1, 4);
    return fourthOfJanuary.addDays(1 - fourthOfJanuary.dayOfWeek() + 7 * (week - 1));
}

} // namespace

std::optional<QDate> dotWeekStart(const QString &dotCode, const QDate &today)
{
    const QString code = dotCode.trimmed();
    qsizetype digits = 0;
    while (digits < code.size() && code[code.size() - 1 - digits].isDigit())
        ++digits;
    if (digits != 4)
        return std::nullopt;
    // Plain ASCII digits only: isDigit() also accepts other scripts' digits.
    const QStringView tail = QStringView(code).right(4);
    for (QChar c : tail)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const int week = tail.left(2).toInt();
    const int year = 2000 + tail.right(2).toInt();
    const std::optional<QDate> monday = mondayOfWeek(year, week);
    if (!monday || *monday > today)
        return std::nullopt;
    return monday;
}

} // namespace pelvo::tyres
