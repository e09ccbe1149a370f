#pragma once

#include "ui/record_card.h"
#include "vehicles/vehicle_card_session.h"

namespace pelvo::vehicles {

// "Araç Tanımları": adds a vehicle or edits the one selected in the vehicle list, as `mode`
// says. Every accepted value is posted at once; "Kaydet" commits, "Vazgeç" (and any other
// end) rolls back.
class VehicleCard : public ui::RecordCard {
    Q_OBJECT
public:
    // `parent` is the main window; the card is centred over it.
    VehicleCard(db::FleetModule &dm, VehicleCardMode mode, QWidget *parent);

private:
    void addRows(db::FleetModule &dm);
};

} // namespace pelvo::vehicles
