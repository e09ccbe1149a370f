/*
 * Derives each vehicle's km per day from the readings of its earliest and latest dated slips.
 */
#include "tyres/vehicle_pace.h"

namespace pelvo::tyres {

namespace {

struct Span {
    QDate firstDate, lastDate;
    double firstKm = 0, lastKm = 0;
};

} // namespace

QHash<qint64, double> kmPerDayByVehicle(const std::vector<Reading> &readings)
{
    QHash<qint64, Span> spans;
    for (const Reading &reading : readings) {
        // Readings without a vehicle or a date cannot place a vehicle in time, so they are
        // skipped.
        if (reading.vehicleId == 0 || !reading.date.isValid())
            continue;
        Span &span = spans[reading.vehicleId];
        // The comparisons are strict, so among readings of the same date the first one met is
        // kept.
        if (!span.firstDate.isValid() || reading.date < span.firstDate) {
            span.firstDate = reading.date;
            span.firstKm = reading.km;
        }
        if (!span.lastDate.isValid() || reading.date > span.lastDate) {
            span.lastDate = reading.date;
            span.lastKm = reading.km;
        }
    }
    QHash<qint64, double> pace;
    for (auto it = spans.cbegin(); it != spans.cend(); ++it) {
        const qint64 days = it->firstDate.daysTo(it->lastDate);
        const double km = it->lastKm - it->firstKm;
        // Example: 12,000 km to 12,600 km over 30 days gives 20 km per day.
        if (days > 0 && km > 0)
            pace.insert(it.key(), km / double(days));
    }
    return pace;
}

} // namespace pelvo::tyres
