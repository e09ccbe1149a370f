/*
 * Decides whether a wheel position on a vehicle is free, and claims it just before a commit. Both
 * use the shared statement Tbl_Sorgu, closing it before setting their SQL and after reading, so a
 * cursor left open by an earlier user does not interfere. checkPosition is the quick test;
 * claimPosition locks the vehicle row and repeats the test without the tyre being mounted.
 * positionRefusal turns a verdict into the warning text.
 */
#include "tyres/position_check.h"

#include "db/fleet_module.h"
#include "tyres/tyre_codes.h"

namespace pelvo::tyres {

PositionCheck checkPosition(db::FleetModule &dm, const QVariant &vehicleId, const QString &position)
{
    // An empty position is refused before any query, as in a wizard where no position was picked.
    if (position.isEmpty())
        return PositionCheck::NotChosen;
    db::Statement &query = dm.Tbl_Sorgu;
    query.closeCursor();
    query.setSql(QStringLiteral("SELECT * FROM LASTIK\n WHERE ARAC_ID=:Id_No AND STOK_DURUM=:SD and pozisyon=:Pzs"));
    query.setParameter(QStringLiteral("Id_No"), vehicleId);
    query.setParameter(QStringLiteral("SD"), code(Location::OnVehicle));
    query.setParameter(QStringLiteral("Pzs"), position);
    query.execute();
    // One fetched row is enough to call the position taken; further rows are not read.
    const bool taken = query.fetch();
    query.closeCursor();
    return taken ? PositionCheck::InUse : PositionCheck::Free;
}

void claimPosition(db::FleetModule &dm, const QVariant &vehicleId, const QString &position, const QVariant &tyreId)
{
    db::Statement &query = dm.Tbl_Sorgu;
    query.closeCursor();
    query.setSql(QStringLiteral("SELECT ID FROM ARAC WHERE ID=:Id_No WITH LOCK"));
    query.setParameter(QStringLiteral("Id_No"), vehicleId);
    query.execute();
    // The fetch result is not checked: the second test runs whether or not a vehicle row came
    // back.
    query.fetch(); // the lock is taken as the row is fetched
    query.closeCursor();
    query.setSql(QStringLiteral("SELECT * FROM LASTIK\n WHERE ARAC_ID=:Id_No AND STOK_DURUM=:SD and pozisyon=:Pzs "
                                "and ID<>:Lastik"));
    query.setParameter(QStringLiteral("Id_No"), vehicleId);
    query.setParameter(QStringLiteral("SD"), code(Location::OnVehicle));
    query.setParameter(QStringLiteral("Pzs"), position);
    // Leaving out the tyre being mounted keeps its own posted row, already at this position, from
    // counting as a rival.
    query.setParameter(QStringLiteral("Lastik"), tyreId);
    query.execute();
    const bool taken = query.fetch();
    query.closeCursor();
    if (taken)
        throw PositionTaken();
}

PositionTaken::PositionTaken() : std::runtime_error("Lastik pozisyonu kullanımda !") {}

QString positionRefusal(PositionCheck verdict)
{
    switch (verdict) {
    case PositionCheck::NotChosen:
        return QStringLiteral("Lastik pozisyonu seçiniz !");
    case PositionCheck::InUse:
        return QStringLiteral("Lastik pozisyonu kullanımda !");
    case PositionCheck::Free:
        break;
    }
    // Free gives an empty text, which callers read as no warning.
    return {};
}

} // namespace pelvo::tyres
