#include "vehicles/vehicle_deletion.h"

#include "db/fleet_module.h"
#include "tyres/tyre_deletion.h"

namespace pelvo::vehicles {

namespace {

// Reads `dataset` from the database now: its held rows may predate work committed since at
// another workstation.
void readNow(db::Dataset &dataset)
{
    if (dataset.isActive())
        dataset.fullRefresh();
    else
        dataset.open();
}

// The mounted tyres and the current one's movements are read again here, so that a tyre
// mounted or a movement written since the lists were read is deleted too: nothing is left on
// a deleted vehicle and no movement outlives its tyre. Each later tyre's movements are read
// as the list moves on to it.
void deleteMountedTyres(db::FleetModule &dm)
{
    db::Dataset &mounted = dm.Tbl_Arac_Lastik;
    db::Dataset &movements = dm.Tbl_ALastik_Hareket;
    readNow(mounted);
    readNow(movements);
    while (mounted.recordCount() > 0) {
        mounted.first();
        tyres::removeTyreWithMovements(mounted, movements);
    }
}

} // namespace

DeletionOutcome deleteSelectedVehicle(db::FleetModule &dm, const std::function<bool()> &confirm)
{
    db::Dataset &vehicles = dm.Tbl_Arac_Liste;
    if (vehicles.recordCount() == 0)
        return DeletionOutcome::NoRecord;
    if (!confirm())
        return DeletionOutcome::Declined;

    // The tyre history is opened for the deletion when the vehicle-history page is showing
    // instead; only the page that shows keeps its list open afterwards, however it ends.
    db::Dataset &history = dm.Tbl_ALastik_Hareket;
    const bool historyWasOpen = history.isActive();
    db::Savepoint deletion(dm.Transaction);
    try {
        deleteMountedTyres(dm);
        vehicles.remove();
        dm.Transaction.commitRetaining();
        deletion.endedByCommit();
    } catch (...) {
        deletion.rollback();
        vehicles.fullRefresh(); // the held rows show the deletes just withdrawn
        if (!historyWasOpen)
            history.close();
        throw;
    }
    if (!historyWasOpen)
        history.close();
    return DeletionOutcome::Deleted;
}

} // namespace pelvo::vehicles
