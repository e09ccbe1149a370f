#pragma once

#include "db/fleet_module.h"

#include <optional>

// Loads the tyre inventory as its page does (all tyres, or those of one location) and lets
// the selected tyre's movement list follow it.
inline void loadInventory(pelvo::db::FleetModule &dm, std::optional<int> location = std::nullopt)
{
    pelvo::db::Dataset &inventory = dm.Tbl_Lastik_Envanter;
    inventory.close();
    inventory.clearSelect();
    inventory.addSelectLine("SELECT LASTIK.*,arac.plaka FROM LASTIK");
    inventory.addSelectLine("   left join arac on (lastik.arac_id = arac.id)");
    if (location) {
        inventory.addSelectLine("where stok_durum=:p1");
        inventory.setParameter(0, *location);
    }
    inventory.prepare();
    inventory.open();
    dm.Tbl_ELAstik_Hareket.open();
}
