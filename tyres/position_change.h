#pragma once

#include "tyres/position_check.h"

#include <QString>

namespace pelvo::db {
class FleetModule;
}

namespace pelvo::tyres {

// "Pozisyon Değiştir": moves the tyre selected in Tbl_Arac_Lastik to `position` on the
// vehicle selected in Tbl_Arac_Liste, when the position check finds it free (the tyre's own
// position is in use, by itself). The tyre's POZISYON and one movement "LASTİK POZİSYON
// DEĞİŞİM" dated today (no work data) are committed together; then the vehicle's tyres
// are re-read, the moved tyre still selected. Returns the check's verdict; nothing is
// written unless it is Free. Throws db::RecordNotFound when the tyre is no longer stored; a
// database error withdraws the whole change and is passed on.
PositionCheck changeTyrePosition(db::FleetModule &dm, const QString &position);

} // namespace pelvo::tyres
