/*
 * Drives the tyre card's dataset work without widgets. begin() opens the card table and its lookup
 * lists and, depending on the mode, either appends a new warehouse tyre or finds the inventory's
 * selected tyre and puts it into edit. save() or cancel() then ends the fleet transaction's unit
 * of work with a retaining commit or rollback, and re-reads the card and the inventory. end()
 * closes what begin() opened. The session holds only the fleet module and the mode, so all state
 * lives in the module's datasets.
 */
#include "tyres/tyre_card_session.h"

#include "db/fleet_module.h"
#include "db/record_not_found.h"
#include "tyres/tyre_codes.h"

namespace pelvo::tyres {

namespace {

const QString kId = QStringLiteral("ID");
const QString kNoTyre = QStringLiteral("Lastik Kaydı Bulunamadı !");

} // namespace

QList<db::Dataset *> tyreCardLookups(db::FleetModule &dm)
{
    return {&dm.Tbl_Lastik_Marka, &dm.Tbl_Lastik_Ebat, &dm.Tbl_Lastik_Desen, &dm.Tbl_Lastik_Model, &dm.Tbl_Lastik_Tipi};
}

TyreCardSession::TyreCardSession(db::FleetModule &dm, TyreCardMode mode) : m_dm(dm), m_mode(mode) {}

void TyreCardSession::begin()
{
    m_dm.Tbl_Lastik_Kart.open();
    for (db::Dataset *lookup : tyreCardLookups(m_dm))
        lookup->open();

    switch (m_mode) {
    case TyreCardMode::New:
        // Only New leaves its appended row unposted. Used and Retreaded rows are posted here,
        // uncommitted, so only cancel()'s rollback removes them again.
        startTyre(code(Condition::New), false);
        break;
    case TyreCardMode::Used:
        startTyre(code(Condition::Used), true);
        break;
    case TyreCardMode::Retreaded:
        startTyre(code(Condition::Retreaded), true);
        break;
    case TyreCardMode::Edit:
        editSelectedTyre();
        break;
    case TyreCardMode::None:
    case TyreCardMode::ShowCurrent:
        break;
    }
}

// Every tyre added to stock starts in the warehouse, whatever the table's defaults say.
void TyreCardSession::startTyre(int condition, bool postAtOnce)
{
    db::Dataset &tyres = m_dm.Tbl_Lastik_Kart;
    tyres.append();
    tyres.fieldByName(QStringLiteral("STOK_DURUM")).setAsInteger(code(Location::Warehouse));
    tyres.fieldByName(QStringLiteral("DURUM")).setAsInteger(condition);
    if (postAtOnce)
        tyres.post();
}

void TyreCardSession::editSelectedTyre()
{
    db::Dataset &inventory = m_dm.Tbl_Lastik_Envanter;
    // An empty inventory yields a null id, which raises RecordNotFound instead of reading a field
    // with no current row.
    const QVariant id = inventory.recordCount() > 0 ? inventory.fieldByName(kId).value() : QVariant();
    if (id.isNull())
        throw db::RecordNotFound(kNoTyre);
    db::Dataset &tyres = m_dm.Tbl_Lastik_Kart;
    // Another form may have left the card's dataset on a narrower select, or it may have been
    // read before the tyre existed: then read all tyres again.
    if (!tyres.locate(kId, id)) {
        tyres.close();
        tyres.clearSelect();
        tyres.addSelectLine(QStringLiteral("SELECT * FROM LASTIK"));
        tyres.prepare();
        tyres.open();
        if (!tyres.locate(kId, id))
            throw db::RecordNotFound(kNoTyre);
    }
    tyres.edit();
}

void TyreCardSession::save()
{
    db::Dataset &tyres = m_dm.Tbl_Lastik_Kart;
    db::Dataset &inventory = m_dm.Tbl_Lastik_Envanter;
    tyres.applyUpdates(); // posts the pending insert or edit
    // Taken before the commit and the refreshes, which re-read the rows under it. A negative
    // current row leaves the id null, so the inventory is not relocated.
    const QVariant id = tyres.currentRow() >= 0 ? tyres.fieldByName(kId).value() : QVariant();
    m_dm.Transaction.commitRetaining();
    tyres.fullRefresh();
    inventory.fullRefresh();
    if (inventory.isActive() && !id.isNull())
        inventory.locate(kId, id);
}

void TyreCardSession::cancel()
{
    m_dm.Tbl_Lastik_Kart.cancelUpdates();
    m_dm.Transaction.rollbackRetaining();
    m_dm.Tbl_Lastik_Kart.fullRefresh();
    m_dm.Tbl_Lastik_Envanter.fullRefresh();
}

void TyreCardSession::end()
{
    for (db::Dataset *lookup : tyreCardLookups(m_dm))
        lookup->close();
    m_dm.Tbl_Lastik_Kart.close();
}

} // namespace pelvo::tyres
