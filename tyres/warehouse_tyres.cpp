/*
 * Reselects the tyre dataset with warehouse tyres, filtered by condition unless the tab is All.
 */
#include "tyres/warehouse_tyres.h"

#include "db/dataset.h"
#include "tyres/tyre_codes.h"

namespace pelvo::tyres {

void selectWarehouseTyres(db::Dataset &tyres, WarehouseTab tab)
{
    const QString table = QStringLiteral("SELECT * FROM LASTIK");
    if (tab == WarehouseTab::All) {
        tyres.reselect({table, QStringLiteral(" where stok_durum=:p2")}, {code(Location::Warehouse)});
        return;
    }
    static const Condition conditions[] = {Condition::New, Condition::Used, Condition::Retreaded, Condition::Regrooved};
    // Example: Retreaded minus New gives index 2, which is Condition::Retreaded. The array must
    // keep the tab order that follows All.
    tyres.reselect({table, QStringLiteral(" where durum=:p1 and stok_durum=:p2")},
                   {code(conditions[int(tab) - int(WarehouseTab::New)]), code(Location::Warehouse)});
}

} // namespace pelvo::tyres
