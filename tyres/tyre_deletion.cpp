#include "tyres/tyre_deletion.h"

#include "db/fleet_module.h"

namespace pelvo::tyres {

namespace {

const QString kId = QStringLiteral("ID");

// Deletes the current row of `tyres` after every row of `movements`, its detail, and commits.
DeletionOutcome deleteTyreWithMovements(db::FleetModule &dm, db::Dataset &tyres, db::Dataset &movements,
                                        const std::function<bool()> &confirm)
{
    if (tyres.recordCount() == 0)
        return DeletionOutcome::NoRecord;
    if (!confirm())
        return DeletionOutcome::Declined;

    const QVariant tyreId = tyres.fieldByName(kId).value();
    const bool movementsWereOpen = movements.isActive();
    db::Savepoint deletion(dm.Transaction);
    try {
        // The held rows may predate a movement written since (here or at another
        // workstation): read them now, so that no movement outlives its tyre.
        if (movementsWereOpen)
            movements.fullRefresh();
        else
            movements.open();
        removeTyreWithMovements(tyres, movements);
        dm.Transaction.commitRetaining();
        deletion.endedByCommit();
    } catch (...) {
        deletion.rollback();
        // The held rows show the deletes just withdrawn.
        tyres.fullRefresh();
        tyres.locate(kId, tyreId);
        if (!movementsWereOpen)
            movements.close();
        throw;
    }
    if (!movementsWereOpen)
        movements.close();
    return DeletionOutcome::Deleted;
}

} // namespace

void removeTyreWithMovements(db::Dataset &tyres, db::Dataset &movements)
{
    while (movements.recordCount() > 0) {
        movements.first();
        movements.remove();
    }
    tyres.remove();
}

DeletionOutcome deleteSelectedInventoryTyre(db::FleetModule &dm, const std::function<bool()> &confirm)
{
    return deleteTyreWithMovements(dm, dm.Tbl_Lastik_Envanter, dm.Tbl_ELAstik_Hareket, confirm);
}

DeletionOutcome deleteSelectedVehicleTyre(db::FleetModule &dm, const std::function<bool()> &confirm)
{
    const DeletionOutcome outcome = deleteTyreWithMovements(dm, dm.Tbl_Arac_Lastik, dm.Tbl_ALastik_Hareket, confirm);
    if (outcome == DeletionOutcome::Deleted) {
        dm.Tbl_Arac_Lastik.fullRefresh();
        dm.Tbl_Lastik_Tarihce.fullRefresh(); // it listed the deleted movements
    }
    return outcome;
}

} // namespace pelvo::tyres
