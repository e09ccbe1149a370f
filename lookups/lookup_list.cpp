/*
 * Maps each lookup list to where its names are stored and how long they may be, and to the fleet
 * module's dataset that holds it.
 */
#include "lookups/lookup_list.h"

#include "db/fleet_module.h"

namespace pelvo::lookups {

LookupTable lookupTable(LookupList list)
{
    // Each entry gives the table, the name column and the name length. The column names are used
    // as written, so WheelPosition reads its names from LASTIK_POZISYIN in LASTIK_POZISYON.
    switch (list) {
    case LookupList::VehicleType: // ARAC.TIPI
        return {QStringLiteral("ARAC_TIPI"), QStringLiteral("ARAC_TIPI"), 100};
    case LookupList::TyreBrand: // LASTIK.MARKA
        return {QStringLiteral("LASTIK_MARKA"), QStringLiteral("LASTIK_MARKA"), 100};
    case LookupList::TyreModel: // LASTIK.MODEL
        return {QStringLiteral("LASTIK_MODEL"), QStringLiteral("LASTIK_MODEL"), 100};
    case LookupList::TyreSize: // LASTIK.EBAT
        return {QStringLiteral("LASTIK_EBAT"), QStringLiteral("LASTIK_EBAT"), 100};
    case LookupList::TreadPattern: // LASTIK.DESEN is the narrow one
        return {QStringLiteral("LASTIK_DESEN"), QStringLiteral("LASTIK_DESEN"), 50};
    case LookupList::TyreType: // LASTIK.TIP
        return {QStringLiteral("LASTIK_TIPI"), QStringLiteral("LASTIK_TIPI"), 100};
    case LookupList::WheelPosition: // LASTIK.POZISYON, LASTIK_HAREKET.POZISYON; the column is spelt so
        return {QStringLiteral("LASTIK_POZISYON"), QStringLiteral("LASTIK_POZISYIN"), 100};
    }
    // All seven enumerators return above; this line is reached only with a value outside the enum.
    Q_UNREACHABLE();
}

db::Dataset &lookupDataset(db::FleetModule &dm, LookupList list)
{
    // The returned reference is a member of dm, so it stays valid only as long as dm does.
    switch (list) {
    case LookupList::VehicleType:
        return dm.Tbl_Arac_Tipi;
    case LookupList::TyreBrand:
        return dm.Tbl_Lastik_Marka;
    case LookupList::TyreModel:
        return dm.Tbl_Lastik_Model;
    case LookupList::TyreSize:
        return dm.Tbl_Lastik_Ebat;
    case LookupList::TreadPattern:
        return dm.Tbl_Lastik_Desen;
    case LookupList::TyreType:
        return dm.Tbl_Lastik_Tipi;
    case LookupList::WheelPosition:
        return dm.Tbl_Lastik_Pozisyon;
    }
    Q_UNREACHABLE();
}

} // namespace pelvo::lookups
