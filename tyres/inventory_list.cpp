/*
 * Builds and runs the select of Tbl_Lastik_Envanter, and keeps that list in step when a tyre
 * moves. The filter line uses the parameter name p1, and showMovedInventoryTyre reads that same
 * name back to learn which location the list is limited to.
 */
#include "tyres/inventory_list.h"

#include "db/fleet_module.h"

namespace pelvo::tyres {

namespace {

const QString kListedLocation = QStringLiteral("p1");

} // namespace

QStringList inventorySelectLines(std::optional<Location> location)
{
    QStringList lines = {QStringLiteral("SELECT LASTIK.*,arac.plaka FROM LASTIK"),
                         QStringLiteral("   left join arac on (lastik.arac_id = arac.id)")};
    // Without a location no where line is added, so the select has no p1 parameter.
    if (location)
        lines << QStringLiteral("where stok_durum=:") + kListedLocation;
    return lines;
}

void loadInventory(db::FleetModule &dm, std::optional<Location> location)
{
    db::Dataset &tyres = dm.Tbl_Lastik_Envanter;
    tyres.close();
    tyres.clearSelect();
    for (const QString &line : inventorySelectLines(location))
        tyres.addSelectLine(line);
    // Index 0 is the filtered select's only parameter, :p1.
    if (location)
        tyres.setParameter(0, code(*location));
    tyres.prepare();
    tyres.open();
    // Reopening the movement list makes it read the movements of the tyre now current.
    dm.Tbl_ELAstik_Hareket.close();
    dm.Tbl_ELAstik_Hareket.open();
}

void showMovedInventoryTyre(db::FleetModule &dm, Location location)
{
    db::Dataset &tyres = dm.Tbl_Lastik_Envanter;
    const QVariant listed = tyres.parameter(kListedLocation);
    // A null p1 is taken as the unfiltered list, which keeps every tyre. A list filtered to
    // another location drops the row instead of re-reading it.
    if (!listed.isNull() && listed.toInt() != code(location)) {
        tyres.forgetCurrentRow();
        return;
    }
    tyres.refresh();
    dm.Tbl_ELAstik_Hareket.fullRefresh();
}

} // namespace pelvo::tyres
