#pragma once

#include "tyres/tyre_deletion.h"

#include <functional>

namespace pelvo::db {
class FleetModule;
}

namespace pelvo::vehicles {

// "Ölçüm Sil" on the measurement list: deletes the line selected in Tbl_Olcum_Rapor — that
// one LASTIK_OLCUM row; the slip and its other lines stay, and a slip whose last line goes
// stays as a header — and commits. The row leaves the list; nothing else is read again.
// `confirm` asks "Seçili kaydı silmek istiyor musunuz?". A failed delete or commit is
// withdrawn, the list read again on the line, and the error passed on.
tyres::DeletionOutcome deleteSelectedMeasurementLine(db::FleetModule &dm, const std::function<bool()> &confirm);

} // namespace pelvo::vehicles
