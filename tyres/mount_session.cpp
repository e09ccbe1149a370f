#include "tyres/mount_session.h"

#include "db/fleet_module.h"
#include "db/record_not_found.h"
#include "platform/clock.h"
#include "tyres/tyre_card_session.h"
#include "tyres/tyre_codes.h"
#include "tyres/tyre_move.h"

namespace pelvo::tyres {

namespace {

const QString kId = QStringLiteral("ID");

} // namespace

MountSession::MountSession(db::FleetModule &dm, Mode mode) : m_dm(dm), m_mode(mode)
{
    if (dm.Tbl_Arac_Liste.recordCount() == 0)
        throw db::RecordNotFound(QStringLiteral("Araç Kaydı Bulunamadı !"));
    m_vehicleId = dm.Tbl_Arac_Liste.fieldByName(kId).value();
}

MountSession::~MountSession()
{
    try {
        close();
    } catch (const std::exception &) {
        // Only a lost connection fails here, and that stores nothing of the run either.
    }
}

void MountSession::open()
{
    m_dm.Tbl_Lastik_Pozisyon.open();
    for (db::Dataset *lookup : tyreCardLookups(m_dm))
        lookup->open();
    m_page = Page::Position;
    m_steps = 0;
    m_source = Source::NewTyre;
}

bool MountSession::canGoBack() const
{
    if (m_finished || m_page == Page::Position)
        return false;
    return !(m_page == Page::NewTyre && m_backLocked);
}

bool MountSession::canGoForward() const { return !m_finished && !(m_page == Page::StockList && m_stockListEmpty); }

void MountSession::setSource(Source source) { m_source = m_mode == Mode::ChooseTyre ? source : Source::NewTyre; }

void MountSession::showStockTab(StockTab tab)
{
    if (m_page != Page::StockList)
        return;
    selectWarehouseTyres(m_dm.Tbl_Lastik_Kart, tab);
    m_stockTab = tab;
    m_stockListEmpty = m_dm.Tbl_Lastik_Kart.recordCount() == 0;
}

MountSession::Outcome MountSession::forward()
{
    if (!canGoForward())
        return Outcome::NotAllowed;
    if (m_page == Page::Position) {
        switch (checkPosition(m_dm, m_vehicleId, m_position)) {
        case PositionCheck::NotChosen:
            return Outcome::PositionNotChosen;
        case PositionCheck::InUse:
            return Outcome::PositionInUse;
        case PositionCheck::Free:
            break;
        }
    }
    forwardParts();
    return m_finished ? Outcome::Finished : Outcome::Taken;
}

// The parts of one forward click, in this order; each looks at the page shown at that
// moment, so a part can act on the page an earlier part of the same click has just opened
// (leaving the position page opens the tyre page and starts its row in one click). A part
// that fails withdraws its own writes and puts the run back where that part found it.
void MountSession::forwardParts()
{
    if (m_page != Page::Position)
        ++m_steps;
    if (m_page == Page::Position) {
        m_page = m_source == Source::NewTyre ? Page::NewTyre : Page::StockList;
        ++m_steps;
    }
    if (m_page == Page::NewTyre && m_steps == 1)
        enterNewTyre();
    if (m_page == Page::NewTyre && m_steps == 2)
        leaveNewTyre();
    if (m_page == Page::StockList && m_steps == 1)
        enterStockList();
    if (m_page == Page::StockList && m_steps == 2)
        leaveStockList();
    if (m_page == Page::WorkData && m_steps == 3)
        finish();
}

// The tyre row is started on the vehicle at once: its key is drawn and it is posted, so that
// the movement can name it; the grid then edits this same row.
void MountSession::enterNewTyre()
{
    db::Dataset &tyres = m_dm.Tbl_Lastik_Kart;
    auto step = std::make_unique<db::Savepoint>(m_dm.Transaction);
    try {
        // Rows are only added here: no stored tyre needs reading.
        tyres.reselectEmpty({QStringLiteral("SELECT * FROM LASTIK")});
        tyres.append();
        tyres.fieldByName(QStringLiteral("ARAC_ID")).setValue(m_vehicleId);
        tyres.fieldByName(QStringLiteral("POZISYON")).setAsString(m_position);
        tyres.fieldByName(QStringLiteral("STOK_DURUM")).setAsInteger(code(Location::OnVehicle));
        tyres.post();
    } catch (...) {
        tyres.cancel();
        tyres.close();
        step->rollback();
        m_page = Page::Position;
        m_steps = 0;
        throw;
    }
    m_tyreStep = std::move(step);
}

void MountSession::leaveNewTyre()
{
    try {
        // The data typed so far is stored before the movement's step starts: going back from
        // the work page withdraws the movement and keeps it.
        m_dm.Tbl_Lastik_Kart.post();
        m_move = std::make_unique<TyreMove>(m_dm.Transaction);
        appendMovement(movement_text::kNewTyreMounted);
    } catch (...) {
        m_move.reset();
        m_steps = 1;
        throw;
    }
    m_page = Page::WorkData;
}

void MountSession::enterStockList()
{
    try {
        showStockTab(StockTab::All);
    } catch (...) {
        m_dm.Tbl_Lastik_Kart.close();
        m_page = Page::Position;
        m_steps = 0;
        throw;
    }
}

void MountSession::leaveStockList()
{
    try {
        m_move = std::make_unique<TyreMove>(m_dm.Transaction);
        m_move->setLocation(m_dm.Tbl_Lastik_Kart, {Location::OnVehicle, {}, m_vehicleId, m_position});
        appendMovement(movement_text::kStockTyreMounted);
    } catch (...) {
        m_move.reset();
        m_steps = 1;
        throw;
    }
    m_page = Page::WorkData;
}

// The movement row, dated today; the work page's grid fills in the rest of it.
void MountSession::appendMovement(const char *description)
{
    MovementEntry entry;
    entry.tyreId = m_dm.Tbl_Lastik_Kart.fieldByName(kId).asInteger();
    entry.vehicleId = m_vehicleId;
    entry.date = platform::Clock::today();
    entry.position = m_position;
    entry.description = QString::fromUtf8(description);
    // Only appended to: a list of every stored movement is not wanted here.
    m_dm.Tbl_Lastik_Hareket.close();
    m_move->appendMovement(m_dm.Tbl_Lastik_Hareket, entry);
}

void MountSession::finish()
{
    try {
        m_dm.Tbl_Lastik_Kart.post();
        m_dm.Tbl_Lastik_Hareket.post();
    } catch (...) {
        // What the user typed stays in the rows, to be mended and finished again.
        m_steps = 2;
        throw;
    }
    try {
        claimPosition(m_dm, m_vehicleId, m_position, m_dm.Tbl_Lastik_Kart.fieldByName(kId).value());
        m_move->complete();
    } catch (...) {
        // The position was taken meanwhile or the commit failed, and the movement's step is
        // withdrawn: back to the tyre's page.
        m_move.reset();
        m_dm.Tbl_Lastik_Hareket.close();
        m_page = m_source == Source::NewTyre ? Page::NewTyre : Page::StockList;
        m_steps = 1;
        throw;
    }
    m_move.reset();
    if (m_tyreStep)
        m_tyreStep->endedByCommit();
    m_tyreStep.reset();
    m_finished = true;
    closeDatasets();
    if (m_dm.Tbl_Arac_Lastik.isActive())
        m_dm.Tbl_Arac_Lastik.fullRefresh();
}

MountSession::Outcome MountSession::back()
{
    if (!canGoBack())
        return Outcome::NotAllowed;
    --m_steps;
    switch (m_page) {
    case Page::NewTyre:
    case Page::StockList:
        m_page = Page::Position;
        withdrawTyre();
        break;
    case Page::WorkData:
        m_page = m_source == Source::NewTyre ? Page::NewTyre : Page::StockList;
        // The mounted-tyre wizard keeps its position once the work page was reached.
        m_backLocked = m_mode == Mode::AlreadyMounted;
        withdrawMovement();
        break;
    case Page::Position:
        break;
    }
    return Outcome::Taken;
}

void MountSession::withdrawTyre()
{
    db::Dataset &tyres = m_dm.Tbl_Lastik_Kart;
    tyres.cancel();
    if (m_tyreStep)
        m_tyreStep->rollback();
    m_tyreStep.reset();
    tyres.close();
    m_stockListEmpty = false;
}

// Withdraws the movement and, on the warehouse road, the chosen tyre's move, whose row is
// read again as stored so that the list shows it in the warehouse.
void MountSession::withdrawMovement()
{
    m_dm.Tbl_Lastik_Hareket.cancel();
    m_move.reset();
    m_dm.Tbl_Lastik_Hareket.close();
}

void MountSession::close()
{
    if (m_finished || m_closed)
        return;
    m_closed = true;
    m_dm.Tbl_Lastik_Kart.cancel();
    m_dm.Tbl_Lastik_Hareket.cancel();
    m_move.reset();
    if (m_tyreStep)
        m_tyreStep->rollback();
    m_tyreStep.reset();
    m_dm.Transaction.rollbackRetaining();
    closeDatasets();
    m_page = Page::Position;
    m_steps = 0;
}

void MountSession::closeDatasets()
{
    m_dm.Tbl_Lastik_Kart.close();
    m_dm.Tbl_Lastik_Hareket.close();
    m_dm.Tbl_Lastik_Pozisyon.close();
    for (db::Dataset *lookup : tyreCardLookups(m_dm))
        lookup->close();
}

QString refusalText(MountSession::Outcome outcome)
{
    switch (outcome) {
    case MountSession::Outcome::PositionNotChosen:
        return positionRefusal(PositionCheck::NotChosen);
    case MountSession::Outcome::PositionInUse:
        return positionRefusal(PositionCheck::InUse);
    default:
        return {};
    }
}

} // namespace pelvo::tyres
