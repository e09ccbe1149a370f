#pragma once

#include "tyres/analysis_settings.h"
#include "tyres/mounted_tyre_depths.h"
#include "tyres/wheel_position.h"

#include <QList>

namespace pelvo::tyres {

struct PlacedWheel {
    WheelPosition position;
    MountedTyreDepth tyre;
};

// One row of the drawing: an axle, or the spares.
struct WheelAxle {
    QString caption;
    QList<PlacedWheel> wheels;
};

// Where a wheel stands in its axle's row, left to right as seen from above with the front at
// the top: 0 left outer (or single), 1 left inner, 2 right inner, 3 right outer. Spares stand
// by their number.
int wheelColumn(const WheelPosition &position);

// A vehicle's tyres arranged for drawing: axles from the front back, the spares last, and
// the tyres whose position cannot be placed.
struct WheelLayout {
    QList<WheelAxle> axles;
    QList<MountedTyreDepth> unplaced;
};

// A tyre whose name places it where an earlier tyre of the list already is ("ÖN SOL" and
// "SOL ÖN", or a single wheel and the outer wheel on one side) is not placed: drawing one
// over the other would hide a tyre.
WheelLayout layOutWheels(const QList<MountedTyreDepth> &tyres);

} // namespace pelvo::tyres
