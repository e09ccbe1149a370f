#pragma once

#include "tyres/tyre_life.h"

#include <QDate>
#include <QString>

#include <vector>

namespace pelvo::tyres {

struct AnalysisSettings;

enum class AlertKind {
    AtLegalMinimum,    // last depth at or under the legal minimum
    AtWarningDepth,    // at or under the warning depth, above the minimum
    NearLegalMinimum,  // projected to reach the minimum within the projection warning
    WarrantyEnded,     // mounted, warranty date passed
    WarrantyEnding,    // mounted, warranty date within the warning days
    WarrantyKmReached, // mounted, km run at or past the warranty km
    DotTooOld,         // made longer ago than the age limit
    DotUnreadable,     // a DOT code whose week and year cannot be read
    WarningKmReached,  // km run at or past the tyre's own warning km
};

struct TyreAlert {
    int tyre = 0; // index into the lives the alerts were made from
    AlertKind kind{};
    QString text; // what the "Uyarı" column shows
};

// The alerts of every tyre not scrapped, in tyre order. A tyre without a DOT code is not
// listed for it: the code is optional, and only a code given can be unreadable.
std::vector<TyreAlert> tyreAlerts(const std::vector<TyreLife> &lives, const AnalysisSettings &settings,
                                  const QDate &today);

} // namespace pelvo::tyres
