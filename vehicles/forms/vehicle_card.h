#pragma once

#include "ui/record_card.h"
#include "vehicles/vehicle_card_session.h"

namespace pelvo::vehicles {

// "Araç Tanımları": adds a vehicle or edits the one selected in the vehicle list. Every
// accepted value is posted at once; "Kaydet" commits, "Vazgeç" (and any other end) rolls
// back.
class VehicleCard : public ui::RecordCard {
    Q_OBJECT
public:
    // The process-wide mode the caller sets just before creating the card; the card reads it
    // when created and sets it back to None when it closes.
    static void setMode(VehicleCardMode mode);
    static VehicleCardMode mode();

    // `parent` is the main window; the card is centred over it.
    VehicleCard(db::FleetModule &dm, QWidget *parent);

public slots:
    void cxButton2Click() { save(); }   // "Kaydet"
    void cxButton1Click() { cancel(); } // "Vazgeç"

private:
    void addRows(db::FleetModule &dm);
};

} // namespace pelvo::vehicles
