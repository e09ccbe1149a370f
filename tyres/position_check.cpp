#include "tyres/position_check.h"

#include "db/fleet_module.h"
#include "tyres/tyre_codes.h"

namespace pelvo::tyres {

PositionCheck checkPosition(db::FleetModule &dm, const QVariant &vehicleId, const QString &position)
{
    if (position.isEmpty())
        return PositionCheck::NotChosen;
    db::Statement &query = dm.Tbl_Sorgu;
    query.closeCursor();
    query.setSql(QStringLiteral("SELECT * FROM LASTIK\n WHERE ARAC_ID=:Id_No AND STOK_DURUM=:SD and pozisyon=:Pzs"));
    query.setParameter(QStringLiteral("Id_No"), vehicleId);
    query.setParameter(QStringLiteral("SD"), code(Location::OnVehicle));
    query.setParameter(QStringLiteral("Pzs"), position);
    query.execute();
    const bool taken = query.fetch();
    query.closeCursor();
    return taken ? PositionCheck::InUse : PositionCheck::Free;
}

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
    return {};
}

} // namespace pelvo::tyres
