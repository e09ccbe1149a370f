#pragma once

#include "tools/pelvo_db/demo_fleet.h"
#include "tools/pelvo_db/demo_options.h"

namespace pelvo::setup::demo {

// Plays a fleet's history through, in date order, with the same moves the program's forms
// make: every vehicle is fitted out with new tyres, then tyres are exchanged, swapped,
// moved to a free position, fitted to a free position and sent between stock places, and
// the vehicles are measured now and then. Each tyre therefore ends where its last movement
// put it. The same options give the same fleet.
DemoFleet simulateFleet(const DemoOptions &options);

} // namespace pelvo::setup::demo
