#pragma once

#include <functional>

namespace pelvo::db {
class Dataset;
class FleetModule;
} // namespace pelvo::db

namespace pelvo::tyres {

// How a deletion of the selected row ended; the vehicle deletion answers the same way.
enum class DeletionOutcome {
    NoRecord, // the list is empty: "Kayıt Bulunamadı !"
    Declined, // the user did not confirm
    Deleted,
};

// Deletes every row of `movements`, the detail that lists the current tyre's movements,
// then the current row of `tyres`; each delete runs at once, uncommitted.
void removeTyreWithMovements(db::Dataset &tyres, db::Dataset &movements);

// "Lastik Sil" on the inventory: deletes every movement of the tyre selected in
// Tbl_Lastik_Envanter (the rows of Tbl_ELAstik_Hareket, which follows it), then the tyre
// through Tbl_Lastik_Envanter, and commits once. The row has left the list: no refresh.
// `confirm` asks "Seçili kaydı silmek istiyor musunuz?".
//
// If any delete or the commit fails, everything this deletion did is withdrawn, the lists
// are re-read on the tyre, and the error is passed on: nothing half-deleted can be
// committed later.
DeletionOutcome deleteSelectedInventoryTyre(db::FleetModule &dm, const std::function<bool()> &confirm);

// "Lastik Sil" on the vehicle tab: the same for the tyre selected in Tbl_Arac_Lastik with the
// rows of Tbl_ALastik_Hareket (opened for the deletion when the vehicle-history page is
// showing instead, and closed again); after the commit the vehicle's tyres and, when it is
// open, the vehicle's tyre history are re-read. The tyre is removed, not taken off into
// stock, and no movement records it.
DeletionOutcome deleteSelectedVehicleTyre(db::FleetModule &dm, const std::function<bool()> &confirm);

} // namespace pelvo::tyres
