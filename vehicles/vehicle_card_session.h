#pragma once

namespace pelvo::db {
class FleetModule;
}

namespace pelvo::vehicles {

// What the caller asks of the vehicle card: a new vehicle, or the one selected in the list.
enum class VehicleCardMode { None = 0, Add = 1, Edit = 2 };

// The vehicle card's work on the fleet module, without widgets. The card's row is
// Tbl_Arac_Kart; every value accepted on the card is posted into it at once, uncommitted,
// so save() and cancel() end the unit of work of the whole fleet transaction.
// Database errors (db::DbError) are passed on to the caller.
class VehicleCardSession {
public:
    VehicleCardSession(db::FleetModule &dm, VehicleCardMode mode);

    // Opens the vehicle-type list and the card's row: a new row, whose ID is drawn now, or
    // the vehicle selected in Tbl_Arac_Liste, put into edit.
    void begin();
    // Posts a pending change, commits and re-reads the vehicle list on the saved vehicle.
    void save();
    // Drops a pending change, rolls back and re-reads the vehicle list.
    void cancel();
    // Closes the card's row and the vehicle-type list.
    void end();

private:
    void refreshList(bool showSavedVehicle);

    db::FleetModule &m_dm;
    VehicleCardMode m_mode;
};

} // namespace pelvo::vehicles
