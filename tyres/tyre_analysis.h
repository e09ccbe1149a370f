#pragma once

#include "tyres/brand_costs.h"
#include "tyres/tyre_alerts.h"
#include "tyres/tyre_life.h"

#include <QDate>

#include <vector>

namespace pelvo::db {
class Transaction;
}

namespace pelvo::tyres {

struct AnalysisSettings;

// The whole fleet's tyres: each tyre's wear, cost and projections, the costs per brand,
// model and size, and the alerts.
struct TyreAnalysis {
    std::vector<TyreLife> tyres;
    std::vector<Reading> readings; // by tyre, as taken
    std::vector<BrandCost> brands;
    std::vector<TyreAlert> alerts; // their `tyre` indexes `tyres`

    // The readings of tyres[index], in the order they were taken.
    std::span<const Reading> readingsOf(size_t index) const;
};

// Reads the fleet once and works in memory.
TyreAnalysis analyseFleetTyres(db::Transaction &transaction, const AnalysisSettings &settings, const QDate &today);

} // namespace pelvo::tyres
