/*
 * Deletes a list's current row and commits at once, as one unit guarded by a savepoint.
 */
#include "tyres/movement_deletion.h"

#include "db/fleet_module.h"

namespace pelvo::tyres {

DeletionOutcome deleteCurrentRow(db::Transaction &transaction, db::Dataset &list, const std::function<bool()> &confirm)
{
    if (list.recordCount() == 0)
        return DeletionOutcome::NoRecord;
    if (!confirm())
        return DeletionOutcome::Declined;
    // The savepoint lets a failed remove or commit be undone on its own. endedByCommit records
    // that the commit has already ended it.
    db::Savepoint deletion(transaction);
    try {
        list.remove();
        transaction.commitRetaining();
        deletion.endedByCommit();
    } catch (...) {
        deletion.rollback();
        throw;
    }
    return DeletionOutcome::Deleted;
}

DeletionOutcome deleteSelectedMovement(db::FleetModule &dm, const std::function<bool()> &confirm)
{
    return deleteCurrentRow(dm.Transaction, dm.Tbl_LH, confirm);
}

} // namespace pelvo::tyres
