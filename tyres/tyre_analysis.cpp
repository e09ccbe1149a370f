/*
 * Builds the fleet's tyre analysis from one read: per-tyre lives first, then brand costs and
 * alerts derived from those lives.
 */
#include "tyres/tyre_analysis.h"

namespace pelvo::tyres {

TyreAnalysis analyseFleetTyres(db::Transaction &transaction, const AnalysisSettings &settings, const QDate &today)
{
    TyreAnalysis analysis;
    TyreReadings readings = readTyreReadings(transaction);
    analysis.tyres = tyreLives(readings, settings);
    // Moved only after tyreLives has used them. Each life's firstReading is an offset into this
    // vector, which readingsOf slices.
    analysis.readings = std::move(readings.readings);
    analysis.brands = brandCosts(analysis.tyres);
    analysis.alerts = tyreAlerts(analysis.tyres, settings, today);
    return analysis;
}

std::span<const Reading> TyreAnalysis::readingsOf(size_t index) const
{
    const TyreLife &life = tyres[index];
    return std::span<const Reading>(readings).subspan(life.firstReading, size_t(life.wear.readingCount));
}

} // namespace pelvo::tyres
