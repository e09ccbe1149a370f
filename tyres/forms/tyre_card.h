#pragma once

#include "tyres/tyre_card_session.h"
#include "ui/record_card.h"

namespace pelvo::tyres {

// "Lastik Tanımları": a tyre's master data, for a tyre added to stock, the tyre selected in
// the inventory, or a fresh copy. The caller sets the mode before creating the card; the card
// reads it when it is created and resets it when it closes.
//
// Typed values stay in Tbl_Lastik_Kart's row until "Kaydet" posts and commits them; "Vazgeç",
// and any other end, rolls the shared transaction back.
class TyreCard : public ui::RecordCard {
    Q_OBJECT
public:
    static void setMode(TyreCardMode mode);
    static TyreCardMode mode();

    TyreCard(db::FleetModule &dm, QWidget *parent);

public slots:
    void cxButton1Click() { save(); }   // "Kaydet"
    void cxButton2Click() { cancel(); } // "Vazgeç"

private:
    void addRows(db::FleetModule &dm);
};

} // namespace pelvo::tyres
