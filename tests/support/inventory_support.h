#pragma once

#include "tyres/inventory_list.h"

#include <optional>

// Loads the tyre inventory as its page does: all tyres, or those of one location (a
// STOK_DURUM code), with the selected tyre's movement list following it.
inline void loadInventory(pelvo::db::FleetModule &dm, std::optional<int> location = std::nullopt)
{
    using pelvo::tyres::Location;
    pelvo::tyres::loadInventory(dm, location ? std::optional<Location>(Location(*location)) : std::nullopt);
}
