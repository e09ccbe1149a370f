#pragma once

#include "tyres/tyre_readings.h"

#include <optional>
#include <span>

namespace pelvo::tyres {

// What one tyre's readings say about its tread.
struct TreadWear {
    int readingCount = 0;
    // A depth that goes up (regrooved, or a reading of another tyre) starts a new tread
    // life: the fit uses the current life only, so an old life does not bend its line.
    int treadLives = 0;
    std::optional<double> lastDepth;
    double lastKm = 0; // the vehicle's reading at the last measurement
    QDate lastDate;
    qint64 lastVehicleId = 0;
    // Km run while mounted: the sum of the gaps between consecutive readings on one vehicle.
    // A move to another vehicle adds nothing for the move itself, since the two odometers
    // have nothing in common.
    double kmRun = 0;
    // Least-squares wear of the current tread life against the km the tyre ran; none with
    // fewer than two readings at different km in that life.
    std::optional<double> wearPerThousandKm;
};

// `readings` are one tyre's, in the order they were taken (see TyreReadings).
TreadWear treadWear(std::span<const Reading> readings);

// The km the tyre ran from `previous` to `reading`: nothing across a move to another vehicle
// or when the reading went back.
double kmRunBetween(const Reading &previous, const Reading &reading);

} // namespace pelvo::tyres
