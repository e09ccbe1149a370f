#include "tyres/stock_transition.h"

#include "db/fleet_module.h"
#include "tyres/inventory_list.h"
#include "tyres/tyre_codes.h"
#include "tyres/tyre_move.h"

#include <string>

namespace pelvo::tyres {

void applyStockTransition(db::FleetModule &dm, int number, const QDate &date, const QString &remark)
{
    const StockTransition *transition = findStockTransition(number);
    if (!transition)
        throw std::invalid_argument("unknown stock transition " + std::to_string(number));
    if (!date.isValid())
        throw InvalidTransitionDate();

    db::Dataset &tyres = dm.Tbl_Lastik_Envanter;
    MovementEntry movement;
    movement.tyreId = tyres.fieldByName(QStringLiteral("ID")).asInteger();
    movement.date = date;
    movement.remark = remark;
    movement.description = QString::fromUtf8(transition->description);

    TyreMove move(dm.Transaction);
    move.setLocation(tyres, {transition->to, transition->condition, {}, {}});
    move.appendMovement(dm.Tbl_Lastik_Hareket, movement);
    move.complete();

    try {
        dm.Tbl_Lastik_Hareket.close();
        showMovedInventoryTyre(dm, transition->to);
    } catch (const db::DbError &error) {
        throw MoveCommittedError(error);
    }
}

} // namespace pelvo::tyres
