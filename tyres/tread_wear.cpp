#include "tyres/tread_wear.h"

namespace pelvo::tyres {

namespace {

// Depths are stored with two decimals; a rise smaller than that is the same depth.
constexpr double kDepthResolution = 0.005;

// Sums for the least-squares line of depth over km.
struct LineFit {
    int points = 0;
    double sumX = 0, sumY = 0, sumXX = 0, sumXY = 0;

    void add(double x, double y)
    {
        ++points;
        sumX += x;
        sumY += y;
        sumXX += x * x;
        sumXY += x * y;
    }
    std::optional<double> slope() const
    {
        const double spread = points * sumXX - sumX * sumX;
        // Readings all at one km give no direction; the tolerance absorbs rounding of large km.
        if (points < 2 || spread <= 1e-9 * (1.0 + sumXX * points))
            return std::nullopt;
        return (points * sumXY - sumX * sumY) / spread;
    }
};

} // namespace

double kmRunBetween(const Reading &previous, const Reading &reading)
{
    if (previous.vehicleId == 0 || reading.vehicleId != previous.vehicleId || reading.km <= previous.km)
        return 0;
    return reading.km - previous.km;
}

TreadWear treadWear(std::span<const Reading> readings)
{
    TreadWear wear;
    LineFit life;
    const Reading *previous = nullptr;
    for (const Reading &reading : readings) {
        if (previous) {
            wear.kmRun += kmRunBetween(*previous, reading);
            if (reading.depth > previous->depth + kDepthResolution) {
                ++wear.treadLives;
                life = {};
            }
        } else {
            wear.treadLives = 1;
        }
        // Against the km the tyre itself ran, so that the line goes on across a move.
        life.add(wear.kmRun, reading.depth);
        previous = &reading;
    }
    wear.readingCount = int(readings.size());
    if (previous) {
        wear.lastDepth = previous->depth;
        wear.lastKm = previous->km;
        wear.lastDate = previous->date;
        wear.lastVehicleId = previous->vehicleId;
    }
    if (const std::optional<double> slope = life.slope())
        wear.wearPerThousandKm = -*slope * 1000.0;
    return wear;
}

} // namespace pelvo::tyres
