#pragma once

#include <QString>
#include <QVariant>

#include <stdexcept>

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

// The last check of a mount, just before its commit, for several workstations on one
// server: each finds a position free while the other's tyre is posted but not committed.
// The vehicle's row is locked until the commit, so that a second workstation finishing a
// mount on the same vehicle meanwhile fails at once with the server's lock conflict; then
// the position is checked again, leaving out `tyreId` (the tyre being mounted there).
// Throws PositionTaken when another tyre has been stored there since the first check.
void claimPosition(db::FleetModule &dm, const QVariant &vehicleId, const QString &position, const QVariant &tyreId);

// A mount's position taken by another workstation between its check and its commit.
class PositionTaken : public std::runtime_error {
public:
    PositionTaken();
};

// The warning for a refused position (shown with the caption "Uyarı"); empty for a free one.
QString positionRefusal(PositionCheck verdict);

} // namespace pelvo::tyres
