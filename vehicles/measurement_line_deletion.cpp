/*
 * Deletes the current Tbl_Olcum_Rapor line through the tyres deletion helper; if that throws, the
 * list is re-read and put back on the line before the error is rethrown.
 */
#include "vehicles/measurement_line_deletion.h"

#include "db/fleet_module.h"
#include "tyres/movement_deletion.h"

namespace pelvo::vehicles {

tyres::DeletionOutcome deleteSelectedMeasurementLine(db::FleetModule &dm, const std::function<bool()> &confirm)
{
    db::Dataset &lines = dm.Tbl_Olcum_Rapor;
    // Taken before the delete; an empty list gives a null key.
    const QVariant lineId = lines.recordCount() > 0 ? lines.fieldByName(QStringLiteral("ID")).value() : QVariant();
    try {
        return tyres::deleteCurrentRow(dm.Transaction, lines, confirm);
    } catch (...) {
        // The held rows show the delete just withdrawn.
        lines.fullRefresh();
        lines.locate(QStringLiteral("ID"), lineId);
        throw;
    }
}

} // namespace pelvo::vehicles
