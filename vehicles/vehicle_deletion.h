#pragma once

#include "tyres/tyre_deletion.h"

#include <functional>

namespace pelvo::db {
class FleetModule;
}

namespace pelvo::vehicles {

using DeletionOutcome = tyres::DeletionOutcome;

// "Araç Sil": deletes the vehicle selected in Tbl_Arac_Liste with the tyres mounted on it
// (each tyre's movements first, then the tyre), then the vehicle, and commits once. The
// mounted tyres and their movements are read again for the deletion, so that what another
// workstation mounted or wrote since the lists were read goes with the vehicle.
// `confirm` asks "Seçili kaydı silmek istiyor musunuz?". Tyres that were on the vehicle
// earlier keep their rows, and their movements keep naming the vehicle.
//
// If any delete fails, everything this deletion did is withdrawn, the lists are re-read,
// and the error is passed on: nothing half-deleted can be committed later. Either way the
// tyre history stays open only when its page was showing.
DeletionOutcome deleteSelectedVehicle(db::FleetModule &dm, const std::function<bool()> &confirm);

} // namespace pelvo::vehicles
