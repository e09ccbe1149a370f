#include "tyres/warehouse_tyres.h"

#include "db/dataset.h"
#include "tyres/tyre_codes.h"

namespace pelvo::tyres {

void selectWarehouseTyres(db::Dataset &tyres, WarehouseTab tab)
{
    tyres.close();
    tyres.clearSelect();
    tyres.addSelectLine(QStringLiteral("SELECT * FROM LASTIK"));
    if (tab == WarehouseTab::All) {
        tyres.addSelectLine(QStringLiteral(" where stok_durum=:p2"));
        tyres.prepare();
        tyres.setParameter(0, code(Location::Warehouse));
    } else {
        static const Condition conditions[] = {Condition::New, Condition::Used, Condition::Retreaded,
                                               Condition::Regrooved};
        tyres.addSelectLine(QStringLiteral(" where durum=:p1 and stok_durum=:p2"));
        tyres.prepare();
        tyres.setParameter(0, code(conditions[int(tab) - int(WarehouseTab::New)]));
        tyres.setParameter(1, code(Location::Warehouse));
    }
    tyres.open();
}

} // namespace pelvo::tyres
