#include "vehicles/vehicle_card_session.h"

#include "db/fleet_module.h"

namespace pelvo::vehicles {

namespace {

const QString kKey = QStringLiteral("ID");

} // namespace

VehicleCardSession::VehicleCardSession(db::FleetModule &dm, VehicleCardMode mode) : m_dm(dm), m_mode(mode) {}

void VehicleCardSession::begin()
{
    m_dm.Tbl_Arac_Tipi.open();
    db::Dataset &card = m_dm.Tbl_Arac_Kart;
    switch (m_mode) {
    case VehicleCardMode::Add:
        card.open();
        card.insert();
        break;
    case VehicleCardMode::Edit: {
        const qint64 vehicle = m_dm.Tbl_Arac_Liste.fieldByName(kKey).asInteger();
        card.close();
        card.clearSelect();
        card.addSelectLine(QStringLiteral("select * from arac"));
        card.addSelectLine(QStringLiteral(" where id=:id_no"));
        card.setParameter(QStringLiteral("id_no"), QVariant::fromValue<qlonglong>(vehicle));
        card.prepare();
        card.open();
        card.edit();
        break;
    }
    case VehicleCardMode::None:
        break;
    }
}

void VehicleCardSession::save()
{
    m_dm.Tbl_Arac_Kart.applyUpdates();
    m_dm.Transaction.commitRetaining();
    refreshList(true);
}

void VehicleCardSession::cancel()
{
    m_dm.Tbl_Arac_Kart.cancelUpdates();
    m_dm.Transaction.rollbackRetaining();
    refreshList(false);
}

void VehicleCardSession::end()
{
    m_dm.Tbl_Arac_Kart.close();
    m_dm.Tbl_Arac_Tipi.close();
}

// A full refresh keeps the list on the vehicle it showed (the edited one, or the one
// selected before a cancelled add); a vehicle just added is made current so that the
// user sees it.
void VehicleCardSession::refreshList(bool showSavedVehicle)
{
    db::Dataset &list = m_dm.Tbl_Arac_Liste;
    if (!list.isActive())
        return;
    list.fullRefresh();
    db::Dataset &card = m_dm.Tbl_Arac_Kart;
    if (showSavedVehicle && m_mode == VehicleCardMode::Add && card.currentRow() >= 0)
        list.locate(kKey, card.fieldByName(kKey).value());
}

} // namespace pelvo::vehicles
