#include "tyres/tyre_life.h"

#include "tyres/analysis_settings.h"
#include "tyres/vehicle_pace.h"

#include <cmath>

namespace pelvo::tyres {

LimitProjection projectToDepth(const TreadWear &wear, double limitMm, std::optional<double> kmPerDay)
{
    LimitProjection projection;
    if (!wear.lastDepth || !wear.wearPerThousandKm || *wear.wearPerThousandKm <= 0)
        return projection;
    // From the last depth measured, at the fitted pace: the line's own end may lie off it.
    // Whole km, as km are shown and compared with the projection warning.
    const double kmLeft = std::max(0.0, std::round((*wear.lastDepth - limitMm) / *wear.wearPerThousandKm * 1000.0));
    projection.kmLeft = kmLeft;
    projection.atKm = wear.lastKm + kmLeft;
    if (kmPerDay && wear.lastDate.isValid())
        projection.date = wear.lastDate.addDays(qint64(std::ceil(kmLeft / *kmPerDay)));
    return projection;
}

std::vector<TyreLife> tyreLives(TyreReadings &readings, const AnalysisSettings &settings)
{
    const QHash<qint64, double> pace = kmPerDayByVehicle(readings.readings);
    std::vector<TyreLife> lives;
    lives.reserve(readings.tyres.size());
    // Both lists are in tyre key order: one walk pairs each tyre with its readings.
    auto next = readings.readings.cbegin();
    const auto end = readings.readings.cend();
    for (TyreRecord &tyre : readings.tyres) {
        while (next != end && next->tyreId < tyre.id)
            ++next; // lines of a tyre deleted since
        auto last = next;
        while (last != end && last->tyreId == tyre.id)
            ++last;
        TyreLife life;
        life.firstReading = size_t(next - readings.readings.cbegin());
        life.wear = treadWear(std::span<const Reading>(next, last));
        next = last;
        if (tyre.price && life.wear.kmRun > 0)
            life.costPerThousandKm = *tyre.price / life.wear.kmRun * 1000.0;
        const auto vehiclePace = pace.constFind(life.wear.lastVehicleId);
        const std::optional<double> kmPerDay =
            vehiclePace == pace.cend() ? std::nullopt : std::optional<double>(*vehiclePace);
        life.toWarningDepth = projectToDepth(life.wear, settings.warningDepthMm, kmPerDay);
        life.toLegalMinimum = projectToDepth(life.wear, settings.legalMinimumDepthMm, kmPerDay);
        life.tyre = std::move(tyre);
        lives.push_back(std::move(life));
    }
    return lives;
}

} // namespace pelvo::tyres
