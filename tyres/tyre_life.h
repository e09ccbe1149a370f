#pragma once

#include "tyres/tread_wear.h"
#include "tyres/tyre_readings.h"

#include <optional>
#include <vector>

namespace pelvo::tyres {

struct AnalysisSettings;

// When a tyre reaches one depth limit at its present wear: none without a wear rate, or
// when the tyre is not wearing. Zero km once the last depth is at the limit or under it.
struct LimitProjection {
    std::optional<double> kmLeft;
    std::optional<double> atKm; // the vehicle's reading then
    std::optional<QDate> date;  // needs the vehicle's km per day
};

// One tyre's row of the analysis.
struct TyreLife {
    TyreRecord tyre;
    // Its readings: wear.readingCount of them from here in the readings it was made from.
    size_t firstReading = 0;
    TreadWear wear;
    // Price per 1,000 km run; none without a price or without km run.
    std::optional<double> costPerThousandKm;
    LimitProjection toWarningDepth;
    LimitProjection toLegalMinimum;
};

LimitProjection projectToDepth(const TreadWear &wear, double limitMm, std::optional<double> kmPerDay);

// Every tyre of `readings`, in key order, with its wear, cost and projections. The tyres are
// moved out of `readings`; the readings stay for the lives to point into.
std::vector<TyreLife> tyreLives(TyreReadings &readings, const AnalysisSettings &settings);

} // namespace pelvo::tyres
