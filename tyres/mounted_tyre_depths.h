#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace pelvo::db {
class FleetModule;
}

namespace pelvo::tyres {

// A tyre mounted on a vehicle with the depth its last measurement found.
struct MountedTyreDepth {
    QVariant tyreId;
    QString serial;
    QString position;
    std::optional<double> depth; // none: never measured
};

// The tyres mounted on `vehicleId` (STOK_DURUM 1), in the order of their keys, each with the
// depth of its latest measurement line: the line of the slip with the latest date, the later
// line on the same date. Lines left empty on a slip are not measurements and are passed
// over; slips whose date was cleared count as the oldest.
QList<MountedTyreDepth> readMountedTyreDepths(db::FleetModule &dm, const QVariant &vehicleId);

} // namespace pelvo::tyres
