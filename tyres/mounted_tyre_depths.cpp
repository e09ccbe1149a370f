/*
 * Reads the tyres mounted on one vehicle in a single select. For each tyre, a subquery picks the
 * first non-null depth, ordered by slip date, then odometer, then line key, all descending. Each
 * result row becomes a MountedTyreDepth, in tyre key order.
 */
#include "tyres/mounted_tyre_depths.h"

#include "db/fleet_module.h"
#include "tyres/tyre_codes.h"

namespace pelvo::tyres {

QList<MountedTyreDepth> readMountedTyreDepths(db::FleetModule &dm, const QVariant &vehicleId)
{
    // A statement of its own rather than the general query: the vehicle tab re-reads this
    // while a form may hold Tbl_Sorgu's cursor.
    db::Statement query(
        dm.Transaction,
        QStringLiteral("SELECT L.ID, L.SERI_NO, L.POZISYON,\n"
                       " (SELECT FIRST 1 O.DERINLIK FROM LASTIK_OLCUM O\n"
                       "   JOIN OLCUM_FIS F ON F.ID = O.OLCUM_FIS_ID\n"
                       "   WHERE O.LASTIK_ID = L.ID AND O.DERINLIK IS NOT NULL\n"
                       "   ORDER BY F.TARIH DESC NULLS LAST, O.SON_KM DESC NULLS LAST, O.ID DESC) AS SON_DERINLIK\n"
                       "FROM LASTIK L WHERE L.ARAC_ID = :ARAC_ID AND L.STOK_DURUM = :SD\n"
                       "ORDER BY L.ID"));
    // Only tyres whose STOK_DURUM is the OnVehicle code are listed, so stock or scrapped tyres
    // still linked to the vehicle are left out.
    query.setParameter(QStringLiteral("ARAC_ID"), vehicleId);
    query.setParameter(QStringLiteral("SD"), code(Location::OnVehicle));
    query.execute();
    QList<MountedTyreDepth> tyres;
    while (query.fetch()) {
        MountedTyreDepth tyre{query.value(0), query.value(1).toString(), query.value(2).toString(), std::nullopt};
        // A null subquery result means no line of the tyre has a depth, so depth stays nullopt.
        // For example, a tyre whose only line left DERINLIK empty counts as never measured.
        if (!query.isNull(3))
            tyre.depth = query.value(3).toDouble();
        tyres.append(tyre);
    }
    // The cursor is closed only after every row has been fetched into the list.
    query.closeCursor();
    return tyres;
}

} // namespace pelvo::tyres
