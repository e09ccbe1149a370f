#pragma once

#include "tyres/tyre_move.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace pelvo::db {
class FleetModule;
}

namespace pelvo::tyres {

// What takes the removed tyre's place on the vehicle.
enum class ReplacementKind : int {
    NewTyre = 0,          // typed in on the spot
    WarehouseTyre = 1,    // from the warehouse
    OtherVehicleTyre = 2, // mounted on another vehicle: the two tyres swap
    SameVehicleTyre = 3,  // at another position of the same vehicle: the two swap
};

// Where the removed tyre goes when a new or warehouse tyre replaces it, in the order the
// replacement wizard offers the choices.
enum class RemovalDestination : int {
    Warehouse = 0,
    Scrap = 1,
    Retreading = 2,
    Warranty = 3,
    Regrooving = 4,
};

// True when the removed tyre leaves the vehicle (a new or warehouse tyre replaces it);
// otherwise the two tyres swap places and no destination applies.
constexpr bool removesTyre(ReplacementKind kind)
{
    return kind == ReplacementKind::NewTyre || kind == ReplacementKind::WarehouseTyre;
}

Location locationOf(RemovalDestination destination);
// The movement text of the replacing tyre (and of the removed one when they swap).
const char *replacementDescription(ReplacementKind kind);

// A tyre and the place it stands at.
struct TyrePlace {
    QVariant vehicleId;
    qint64 tyreId = 0;
    QString position;
};

// The work data of one run, stored on both of its movement rows.
struct WorkRecord {
    QDate date;
    WorkData work;
    QString remark;
};

struct TyreExchange {
    TyrePlace removed;   // the removed tyre where it stood (V, O, P)
    TyrePlace replacing; // the replacing tyre: V and P for a new or warehouse tyre, else where it stood
    WorkRecord work;
    ReplacementKind kind = ReplacementKind::NewTyre;
    RemovalDestination destination = RemovalDestination::Warehouse;
};

// Completes a tyre replacement whose replacing tyre already stands, pending, at the removed
// tyre's place (a new row or a changed row, possibly still being edited in Tbl_Lastik_Kart1):
// appends the replacing tyre's movement, sends the removed tyre to its destination or to the
// replacing tyre's old place, appends its movement, posts what Tbl_Lastik_Kart1 still holds,
// commits once and re-reads Tbl_Arac_Lastik.
//
// Throws db::DbError when a step fails; then nothing of this write remains in the
// transaction (what the caller wrote before stays pending), so it may be tried again or the
// whole run rolled back. Throws MoveCommittedError when only the re-reading after the commit
// failed.
void writeTyreExchange(db::FleetModule &dm, const TyreExchange &exchange);

} // namespace pelvo::tyres
