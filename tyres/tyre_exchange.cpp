/*
 * Writes the final part of a tyre replacement inside one TyreMove. First comes a movement for the
 * replacing tyre at the removed tyre's place, then the removed tyre's new location and its own
 * movement, then a post of the still-open tyre-page edit, then one commit. When a new or warehouse
 * tyre replaces it, the removed tyre goes to the chosen stock place and gets the removal text. In
 * a swap, it takes the replacing tyre's old vehicle and position and gets the same text as the
 * replacing tyre. A DbError from the closes and the re-read after complete() is rethrown as
 * MoveCommittedError.
 */
#include "tyres/tyre_exchange.h"

#include "db/fleet_module.h"

namespace pelvo::tyres {

Location locationOf(RemovalDestination destination)
{
    switch (destination) {
    case RemovalDestination::Warehouse:
        return Location::Warehouse;
    case RemovalDestination::Scrap:
        return Location::Scrap;
    case RemovalDestination::Retreading:
        return Location::Retreading;
    case RemovalDestination::Warranty:
        return Location::Warranty;
    case RemovalDestination::Regrooving:
        return Location::Regrooving;
    }
    // Reached only for an out-of-range value, which falls back to the warehouse instead of
    // failing.
    return Location::Warehouse;
}

const char *replacementDescription(ReplacementKind kind)
{
    switch (kind) {
    case ReplacementKind::NewTyre:
        return movement_text::kNewTyreReplaced;
    case ReplacementKind::WarehouseTyre:
        return movement_text::kStockTyreReplaced;
    case ReplacementKind::OtherVehicleTyre:
        return movement_text::kSwappedWithOtherVehicle;
    case ReplacementKind::SameVehicleTyre:
        return movement_text::kSwappedOnSameVehicle;
    }
    return nullptr;
}

namespace {

MovementEntry movementAt(qint64 tyreId, const QVariant &vehicleId, const QString &position, const WorkRecord &work,
                         const char *description)
{
    MovementEntry entry;
    entry.tyreId = tyreId;
    entry.vehicleId = vehicleId;
    entry.date = work.date;
    entry.position = position;
    entry.work = work.work;
    entry.remark = work.remark;
    entry.description = QString::fromUtf8(description);
    return entry;
}

void openTyre(db::Dataset &tyres, qint64 id)
{
    // Narrows the card table to this one tyre, so its current row is the removed tyre that
    // setLocation then changes.
    tyres.reselect({QStringLiteral("SELECT * FROM LASTIK"), QStringLiteral(" WHERE ID=:P1")}, {id});
    if (tyres.recordCount() == 0)
        throw db::DbError(QStringLiteral("Sökülen lastik (ID %1) veritabanında bulunamadı.").arg(id));
}

} // namespace

void writeTyreExchange(db::FleetModule &dm, const TyreExchange &exchange)
{
    const TyrePlace &removed = exchange.removed;
    const TyrePlace &replacing = exchange.replacing;
    const char *kindText = replacementDescription(exchange.kind);

    TyreMove move(dm.Transaction);
    dm.Tbl_Lastik_Hareket.close();
    move.appendMovement(dm.Tbl_Lastik_Hareket,
                        movementAt(replacing.tyreId, removed.vehicleId, removed.position, exchange.work, kindText));

    openTyre(dm.Tbl_Lastik_Kart, removed.tyreId);
    if (removesTyre(exchange.kind)) {
        const Location destination = locationOf(exchange.destination);
        move.setLocation(dm.Tbl_Lastik_Kart, {destination, {}, QVariant(), QString()});
        move.appendMovement(dm.Tbl_Lastik_Hareket, movementAt(removed.tyreId, removed.vehicleId, removed.position,
                                                              exchange.work, removalDescription(destination)));
    } else {
        move.setLocation(dm.Tbl_Lastik_Kart, {Location::OnVehicle, {}, replacing.vehicleId, replacing.position});
        // In a swap, the removed tyre's movement is recorded at the replacing tyre's former place.
        // For example, swapping positions A and B on the same vehicle gives the removed tyre,
        // which stood at A, a movement at B.
        move.appendMovement(dm.Tbl_Lastik_Hareket, movementAt(removed.tyreId, replacing.vehicleId, replacing.position,
                                                              exchange.work, kindText));
    }
    // The new tyre's data typed on the wizard's tyre page are still an open edit.
    move.post(dm.Tbl_Lastik_Kart1);
    move.complete();

    try {
        dm.Tbl_Lastik_Kart.close();
        dm.Tbl_Lastik_Hareket.close();
        dm.Tbl_Arac_Lastik.fullRefresh();
    } catch (const db::DbError &error) {
        throw MoveCommittedError(error);
    }
}

} // namespace pelvo::tyres
