/*
 * Moves the selected vehicle's selected tyre to a new position. The position check runs first.
 * Then the tyre's row is read alone into Tbl_Lastik_Kart, and a TyreMove sets its position and
 * appends the movement before committing both. Afterwards the datasets used are closed and the
 * vehicle's tyre list is re-read.
 */
#include "tyres/position_change.h"

#include "db/fleet_module.h"
#include "db/record_not_found.h"
#include "platform/clock.h"
#include "tyres/tyre_codes.h"
#include "tyres/tyre_move.h"

namespace pelvo::tyres {

PositionCheck changeTyrePosition(db::FleetModule &dm, const QString &position)
{
    const QString id = QStringLiteral("ID");
    const QVariant vehicleId = dm.Tbl_Arac_Liste.fieldByName(id).value();
    // Any verdict but Free returns before a dataset is touched.
    const PositionCheck verdict = checkPosition(dm, vehicleId, position);
    if (verdict != PositionCheck::Free)
        return verdict;

    const QVariant tyreId = dm.Tbl_Arac_Lastik.fieldByName(id).value();
    db::Dataset &tyre = dm.Tbl_Lastik_Kart;
    tyre.close();
    tyre.clearSelect();
    tyre.addSelectLine(QStringLiteral("SELECT * FROM LASTIK"));
    // The select reads one row by key, so the card dataset holds only the tyre being moved.
    tyre.addSelectLine(QStringLiteral(" WHERE ID=:Id_No"));
    tyre.prepare();
    tyre.setParameter(QStringLiteral("Id_No"), tyreId);
    tyre.open();
    // No row means the tyre was deleted after the vehicle's tyre list was read.
    if (tyre.recordCount() == 0)
        throw db::RecordNotFound(QStringLiteral("Lastik Kaydı Bulunamadı !"));

    MovementEntry movement;
    movement.tyreId = tyre.fieldByName(id).asInteger();
    movement.vehicleId = vehicleId;
    movement.date = platform::Clock::today();
    movement.position = position;
    movement.description = QString::fromUtf8(movement_text::kPositionChanged);

    // The movement dataset is only appended to: TyreMove opens it without reading the log.
    dm.Tbl_Lastik_Hareket.close();
    {
        TyreMove move(dm.Transaction);
        move.setLocation(tyre, {Location::OnVehicle, {}, {}, position});
        move.appendMovement(dm.Tbl_Lastik_Hareket, movement);
        // If an exception leaves this block before complete(), the move is destroyed without
        // committing.
        move.complete();
    }
    tyre.close();
    dm.Tbl_Lastik_Hareket.close();
    dm.Tbl_Arac_Lastik.fullRefresh();
    // After the re-read, locate selects the moved tyre again by its key.
    dm.Tbl_Arac_Lastik.locate(id, tyreId);
    return verdict;
}

} // namespace pelvo::tyres
