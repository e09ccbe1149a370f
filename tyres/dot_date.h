#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace pelvo::tyres {

// The week a tyre was made, from the last four digits of its DOT code: "DOT 4B EL 1923" was
// made in week 19 of 2023. The answer is the Monday of that week; none when the code does not
// end in exactly four digits (the three-digit codes of the last century name no decade), the
// week is not one of its year, or the year lies after `today`.
std::optional<QDate> dotWeekStart(const QString &dotCode, const QDate &today);

} // namespace pelvo::tyres
