#pragma once

#include <QString>
#include <QVariant>

namespace pelvo::db {
class FleetModule;
}

namespace pelvo::tyres {

// Whether a wheel position may take a tyre on a vehicle.
enum class PositionCheck {
    Free,
    NotChosen, // no position picked: "Lastik pozisyonu seçiniz !"
    InUse,     // a tyre mounted on the vehicle sits there: "Lastik pozisyonu kullanımda !"
};

// The one check every operation that puts a tyre at a position makes first (mounting, the
// mounted-tyre record, the position change, the replacement). A position is taken only by a
// tyre of this vehicle that is mounted (STOK_DURUM 1) at exactly that position: another
// vehicle's tyre there, or a tyre of this vehicle that has left it, does not hold it. Runs
// on the general query Tbl_Sorgu and closes it again.
PositionCheck checkPosition(db::FleetModule &dm, const QVariant &vehicleId, const QString &position);

// The warning for a refused position (shown with the caption "Uyarı"); empty for a free one.
QString positionRefusal(PositionCheck verdict);

} // namespace pelvo::tyres
