#pragma once

#include "tyres/tyre_readings.h"

#include <QHash>

#include <vector>

namespace pelvo::tyres {

// Km per day of each vehicle, from its first and last dated slip: the pace at which a tyre
// on it uses up the km left. A vehicle with slips of one day only, or whose reading did not
// grow, has no pace and is left out.
QHash<qint64, double> kmPerDayByVehicle(const std::vector<Reading> &readings);

} // namespace pelvo::tyres
