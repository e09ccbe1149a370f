#pragma once

#include "tyres/tyre_codes.h"

#include <QStringList>

#include <optional>

namespace pelvo::db {
class FleetModule;
}

namespace pelvo::tyres {

// The select of the tyre inventory: every tyre with the plate of the vehicle it is on, all of
// them or those of one location (then through the first parameter, :p1). Line by line, as it
// is given to Tbl_Lastik_Envanter.
QStringList inventorySelectLines(std::optional<Location> location);

// Reads Tbl_Lastik_Envanter afresh with the select of `location` (every tyre without one) and
// reopens Tbl_ELAstik_Hareket, so that the movement list shows the new current tyre's.
void loadInventory(db::FleetModule &dm, std::optional<Location> location);

// Shows that the current tyre of Tbl_Lastik_Envanter has moved to `location`: a list of
// another location lets go of it (the movement list follows the next tyre); any other list
// re-reads its row and its movements. Only the moved tyre's rows are read, so the cost does
// not grow with the list.
void showMovedInventoryTyre(db::FleetModule &dm, Location location);

} // namespace pelvo::tyres
