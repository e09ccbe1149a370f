#pragma once

namespace pelvo::db {
class Dataset;
}

namespace pelvo::tyres {

// The tabs of the wizards' warehouse list: every warehouse tyre, or those of one condition.
enum class WarehouseTab { All, New, Used, Retreaded, Regrooved };

// Reads `tyres` afresh with the warehouse tyres the tab lists.
void selectWarehouseTyres(db::Dataset &tyres, WarehouseTab tab);

} // namespace pelvo::tyres
