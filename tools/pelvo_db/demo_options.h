#pragma once

#include <QDate>

namespace pelvo::setup {

// The whole fleet is simulated in memory before it is written (about 150 bytes a movement,
// tyres and slips included): at these bounds a run takes under a gigabyte, well above the
// benchmark's 5000 vehicles and a million movements.
inline constexpr int kMostDemoVehicles = 20000;
inline constexpr qint64 kMostDemoMovements = 5000000;

struct DemoOptions {
    int vehicles = 40;
    // Movements in all, the first fitting of every wheel included; 0 means about 30 per
    // vehicle. Never fewer than the first fittings need.
    qint64 movements = 0;
    quint32 seed = 1;
    // The history ends on a fixed day rather than today, so that a seed names one fleet
    // for good, whenever it is generated.
    QDate lastDay = QDate(2026, 6, 30);

    qint64 movementTarget() const { return movements > 0 ? movements : 30LL * vehicles; }
};

} // namespace pelvo::setup
