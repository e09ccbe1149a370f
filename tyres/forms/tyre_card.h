#pragma once

#include "tyres/tyre_card_session.h"
#include "ui/record_card.h"

namespace pelvo::tyres {

// "Lastik Tanımları": a tyre's master data, for a tyre added to stock, the tyre selected in
// the inventory, or a fresh copy, as `mode` asks.
//
// Typed values stay in Tbl_Lastik_Kart's row until "Kaydet" posts and commits them; "Vazgeç",
// and any other end, rolls the shared transaction back.
class TyreCard : public ui::RecordCard {
    Q_OBJECT
public:
    // `parent` is the main window; the card is centred over it.
    TyreCard(db::FleetModule &dm, TyreCardMode mode, QWidget *parent);

private:
    void addRows(db::FleetModule &dm);
};

} // namespace pelvo::tyres
