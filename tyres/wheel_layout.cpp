/*
 * Turns parsed position names into rows for drawing, keeping back tyres whose wheel is unknown or
 * already taken.
 */
#include "tyres/wheel_layout.h"

#include "tyres/analysis_settings.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace pelvo::tyres {

namespace {

// The wheel a position takes; a single wheel stands where an outer one would.
std::tuple<int, int, int> wheelKey(const WheelPosition &position)
{
    // A single wheel and an outer wheel both get 1 here, so they collide on the same key.
    const bool outer = position.twin != WheelPosition::Twin::Inner;
    return {position.axleRank(), int(position.side), outer ? 1 : 0};
}

} // namespace

int wheelColumn(const WheelPosition &position)
{
    // A spare's column is its number, or 0 when it has none.
    if (position.spare)
        return position.axleNumber;
    const bool outer = position.twin != WheelPosition::Twin::Inner;
    if (position.side == WheelPosition::Side::Left)
        return outer ? 0 : 1;
    return outer ? 3 : 2;
}

WheelLayout layOutWheels(const QList<MountedTyreDepth> &tyres)
{
    WheelLayout layout;
    QList<PlacedWheel> placed;
    std::set<std::tuple<int, int, int>> taken;
    for (const MountedTyreDepth &tyre : tyres) {
        const std::optional<WheelPosition> position = parseWheelPosition(tyre.position);
        // Spares skip the taken check, so any number of them are placed. Only the first tyre at a
        // wheel key is placed; later ones go to unplaced.
        if (!position || (!position->spare && !taken.insert(wheelKey(*position)).second)) {
            layout.unplaced.append(tyre);
            continue;
        }
        placed.append({*position, tyre});
    }
    // The stable sort keeps list order among equal ranks and columns, for example two spares
    // without a number.
    std::stable_sort(placed.begin(), placed.end(), [](const PlacedWheel &a, const PlacedWheel &b) {
        return std::pair(a.position.axleRank(), wheelColumn(a.position)) <
               std::pair(b.position.axleRank(), wheelColumn(b.position));
    });
    for (const PlacedWheel &wheel : placed) {
        const QString caption = wheel.position.axleCaption();
        // Captions follow the rank, so equal captions sit next to each other after the sort and
        // share one row.
        if (layout.axles.isEmpty() || layout.axles.last().caption != caption)
            layout.axles.append({caption, {}});
        layout.axles.last().wheels.append(wheel);
    }
    return layout;
}

} // namespace pelvo::tyres
