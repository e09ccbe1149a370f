#pragma once

#include "ui/grid/grid_column.h"

#include <QList>

namespace pelvo::app {

// The columns of the main window's vehicle and tyre lists, in the order each list holds them.

// Tbl_Arac_Liste on the vehicle tab.
QList<ui::GridColumn> vehicleListColumns();
// Tbl_Arac_Lastik: the tyres mounted on the selected vehicle.
QList<ui::GridColumn> mountedTyreColumns();
// Tbl_ALastik_Hareket: the selected tyre's history on the vehicle tab.
QList<ui::GridColumn> selectedTyreHistoryColumns();
// Tbl_Lastik_Tarihce: every movement that names the selected vehicle.
QList<ui::GridColumn> vehicleTyreHistoryColumns();
// Tbl_Lastik_Envanter: the inventory's tyre list.
QList<ui::GridColumn> inventoryTyreColumns();
// Tbl_ELAstik_Hareket: the movements of the tyre selected in the inventory.
QList<ui::GridColumn> inventoryMovementColumns();
// Tbl_LH: every movement of the company, on "LASTİK HAREKET".
QList<ui::GridColumn> movementListColumns();
// Tbl_Olcum_Rapor: every measurement line, on "ÖLÇÜM LİSTESİ".
QList<ui::GridColumn> measurementListColumns();

} // namespace pelvo::app
