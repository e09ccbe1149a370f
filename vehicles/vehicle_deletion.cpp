#include "vehicles/vehicle_deletion.h"

#include "db/fleet_module.h"
#include "tyres/tyre_deletion.h"

namespace pelvo::vehicles {

namespace {

// The movements of the current mounted tyre are the rows of its history dataset, which is
// opened here when its page is not showing.
void deleteMountedTyres(db::FleetModule &dm)
{
    db::Dataset &mounted = dm.Tbl_Arac_Lastik;
    db::Dataset &movements = dm.Tbl_ALastik_Hareket;
    const bool historyWasOpen = movements.isActive();
    mounted.open();
    movements.open();
    while (mounted.recordCount() > 0) {
        mounted.first();
        tyres::removeTyreWithMovements(mounted, movements);
    }
    if (!historyWasOpen)
        movements.close();
}

} // namespace

DeletionOutcome deleteSelectedVehicle(db::FleetModule &dm, const std::function<bool()> &confirm)
{
    db::Dataset &vehicles = dm.Tbl_Arac_Liste;
    if (vehicles.recordCount() == 0)
        return DeletionOutcome::NoRecord;
    if (!confirm())
        return DeletionOutcome::Declined;

    db::Savepoint deletion(dm.Transaction);
    try {
        deleteMountedTyres(dm);
        vehicles.remove();
        dm.Transaction.commitRetaining();
        deletion.endedByCommit();
    } catch (...) {
        deletion.rollback();
        vehicles.fullRefresh(); // the held rows show the deletes just withdrawn
        throw;
    }
    return DeletionOutcome::Deleted;
}

} // namespace pelvo::vehicles
