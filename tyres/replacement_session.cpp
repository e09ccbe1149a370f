#include "tyres/replacement_session.h"

#include "db/fleet_module.h"
#include "db/record_not_found.h"
#include "platform/clock.h"
#include "tyres/tyre_card_session.h"
#include "tyres/tyre_codes.h"

namespace pelvo::tyres {

namespace {

const QString kId = QStringLiteral("ID");
const QString kVehicle = QStringLiteral("ARAC_ID");
const QString kPosition = QStringLiteral("POZISYON");
const QString kTyre = QStringLiteral("LASTIK_ID");

// A tyre and its place: the source and target records.
std::vector<db::FieldInfo> placeFields()
{
    return {{.name = kVehicle, .kind = db::FieldKind::Integer},
            {.name = kTyre, .kind = db::FieldKind::Integer},
            {.name = kPosition, .maxLength = 100}};
}

// The work data typed on the last page, as wide as the movement columns they end in.
std::vector<db::FieldInfo> workFields()
{
    return {{.name = QStringLiteral("TARIH"), .kind = db::FieldKind::Date},
            {.name = QStringLiteral("ISLEMI_YAPAN"), .maxLength = 30},
            {.name = QStringLiteral("UNVANI"), .maxLength = 100},
            {.name = QStringLiteral("TEL"), .maxLength = 20},
            {.name = QStringLiteral("IS_EMRI_NO"), .maxLength = 25},
            {.name = QStringLiteral("MALIYET"), .kind = db::FieldKind::Float},
            {.name = QStringLiteral("ACIKLAMA"), .maxLength = 250}};
}

} // namespace

ReplacementSession::ReplacementSession(db::FleetModule &dm)
    : m_dm(dm), m_source(dm.Transaction, QStringLiteral("Tbl_Kaynak")),
      m_target(dm.Transaction, QStringLiteral("Tbl_Hedef")), m_work(dm.Transaction, QStringLiteral("Tbl_LHareket"))
{
    if (dm.Tbl_Arac_Liste.recordCount() == 0)
        throw db::RecordNotFound(QStringLiteral("Araç Kaydı Bulunamadı !"));
    if (dm.Tbl_Arac_Lastik.recordCount() == 0)
        throw db::RecordNotFound(QStringLiteral("Lastik Kaydı Bulunamadı !"));
    m_source.defineInMemory(placeFields());
    m_target.defineInMemory(placeFields());
    m_work.defineInMemory(workFields());
}

ReplacementSession::~ReplacementSession()
{
    try {
        close();
    } catch (const std::exception &) {
        // Only a lost connection fails here, and that stores nothing of the run either.
    }
}

void ReplacementSession::open()
{
    m_dm.Tbl_Lastik_Pozisyon.open();
    for (db::Dataset *lookup : tyreCardLookups(m_dm))
        lookup->open();
    m_page = Page::Choice;
    m_steps = 0;
    m_kind = ReplacementKind::NewTyre;
    m_destination = RemovalDestination::Warehouse;
    m_forwardEnabled = true;
}

void ReplacementSession::setKind(ReplacementKind kind)
{
    if (m_page == Page::Choice)
        m_kind = kind;
}

ReplacementSession::Page ReplacementSession::selectionPage() const
{
    switch (m_kind) {
    case ReplacementKind::NewTyre:
        return Page::NewTyre;
    case ReplacementKind::WarehouseTyre:
        return Page::WarehouseList;
    case ReplacementKind::OtherVehicleTyre:
        return Page::OtherVehicles;
    case ReplacementKind::SameVehicleTyre:
        return Page::SameVehicle;
    }
    return Page::NewTyre;
}

void ReplacementSession::showWarehouseTab(WarehouseTab tab)
{
    if (m_page != Page::WarehouseList)
        return;
    selectWarehouseTyres(m_dm.Tbl_Lastik_Kart1, tab);
    m_warehouseTab = tab;
    m_forwardEnabled = m_dm.Tbl_Lastik_Kart1.recordCount() > 0;
}

void ReplacementSession::choosePosition(const QString &position)
{
    db::Dataset &tyres = m_dm.Tbl_Lastik_Kart1;
    if (m_page != Page::SameVehicle || !tyres.isActive() || tyres.recordCount() == 0)
        return;
    // No match leaves the current row where it was; the comparison then uses that row.
    tyres.locate(kPosition, position);
    // A tyre cannot swap with itself.
    m_forwardEnabled = tyres.fieldByName(kPosition).asString() != m_source.fieldByName(kPosition).asString();
}

ReplacementSession::Outcome ReplacementSession::forward()
{
    if (!canGoForward())
        return Outcome::NotAllowed;
    forwardParts();
    return m_finished ? Outcome::Finished : Outcome::Taken;
}

// The parts of one forward click, in this order; each looks at the page and counter as the
// parts before it left them, so leaving the choice page opens the selection page and fills
// it in one click. A part that fails withdraws its own writes and puts the run back where
// that part found it.
void ReplacementSession::forwardParts()
{
    if (m_page != Page::Choice)
        ++m_steps;
    if (m_page == Page::Choice) {
        m_page = selectionPage();
        ++m_steps;
        enterSelection();
    }
    if (m_steps == 2 && m_page == selectionPage())
        leaveSelection();
    if (m_page == Page::WorkData && m_steps == 3)
        finish();
}

void ReplacementSession::fillPlace(db::Dataset &record, const QVariant &vehicleId, const QVariant &tyreId,
                                   const QString &position)
{
    record.close();
    record.open();
    record.append();
    record.fieldByName(kVehicle).setValue(vehicleId);
    record.fieldByName(kTyre).setValue(tyreId);
    record.fieldByName(kPosition).setAsString(position);
    record.post();
}

TyrePlace ReplacementSession::place(db::Dataset &record)
{
    return {record.fieldByName(kVehicle).value(), record.fieldByName(kTyre).asInteger(),
            record.fieldByName(kPosition).asString()};
}

void ReplacementSession::enterSelection()
{
    db::Dataset &removed = m_dm.Tbl_Arac_Lastik;
    db::Dataset &tyres = m_dm.Tbl_Lastik_Kart1;
    try {
        fillPlace(m_source, removed.fieldByName(kVehicle).value(), removed.fieldByName(kId).value(),
                  removed.fieldByName(kPosition).asString());
        const QVariant vehicle = m_source.fieldByName(kVehicle).value();
        switch (m_kind) {
        case ReplacementKind::NewTyre: {
            // Rows are only added here: no stored tyre needs reading.
            tyres.reselectEmpty({QStringLiteral("SELECT * FROM LASTIK")});
            auto step = std::make_unique<db::Savepoint>(m_dm.Transaction);
            tyres.append();
            tyres.fieldByName(kVehicle).setValue(vehicle);
            tyres.fieldByName(kPosition).setAsString(m_source.fieldByName(kPosition).asString());
            tyres.fieldByName(QStringLiteral("STOK_DURUM")).setAsInteger(code(Location::OnVehicle));
            tyres.post();
            m_newTyreStep = std::move(step);
            break;
        }
        case ReplacementKind::WarehouseTyre:
            showWarehouseTab(WarehouseTab::All);
            break;
        case ReplacementKind::OtherVehicleTyre:
            tyres.reselect({QStringLiteral("select arac.plaka,lastik.* from lastik"),
                            QStringLiteral(" left outer join arac on (lastik.arac_id = arac.id)"),
                            QStringLiteral(" where stok_durum=:p1 and arac_id<>:p2")},
                           {code(Location::OnVehicle), vehicle});
            m_forwardEnabled = tyres.recordCount() > 0;
            break;
        case ReplacementKind::SameVehicleTyre:
            // Every tyre that names this vehicle, the removed one included; none is chosen yet.
            m_forwardEnabled = false;
            tyres.reselect({QStringLiteral("select * from lastik"), QStringLiteral(" where arac_id=:p1")}, {vehicle});
            m_positions.clear();
            for (int row = 0; row < tyres.recordCount(); ++row)
                m_positions << tyres.value(row, tyres.fieldIndex(kPosition)).toString();
            break;
        }
    } catch (...) {
        tyres.cancel();
        tyres.close();
        m_newTyreStep.reset();
        m_page = Page::Choice;
        m_steps = 0;
        m_forwardEnabled = true;
        throw;
    }
}

void ReplacementSession::leaveSelection()
{
    try {
        if (m_kind == ReplacementKind::NewTyre) {
            // The typed data stay an open edit of the row until the exchange write posts them.
            db::Dataset &tyre = m_dm.Tbl_Lastik_Kart1;
            fillPlace(m_target, tyre.fieldByName(kVehicle).value(), tyre.fieldByName(kId).value(),
                      tyre.fieldByName(kPosition).asString());
        } else {
            placeReplacingTyre();
        }
        m_work.close();
        m_work.open();
        m_work.append();
        m_work.fieldByName(QStringLiteral("TARIH")).setAsDate(platform::Clock::today());
        m_work.post();
    } catch (...) {
        m_steps = 1;
        throw;
    }
    m_page = Page::WorkData;
}

// The chosen tyre takes the removed tyre's place, pending. The target record holds where it
// goes for a warehouse tyre, where it stood for a tyre that swaps.
void ReplacementSession::placeReplacingTyre()
{
    db::Dataset &tyre = m_dm.Tbl_Lastik_Kart1;
    const bool swaps = !removesTyre(m_kind);
    if (swaps)
        fillPlace(m_target, tyre.fieldByName(kVehicle).value(), tyre.fieldByName(kId).value(),
                  tyre.fieldByName(kPosition).asString());
    auto step = std::make_unique<db::Savepoint>(m_dm.Transaction);
    try {
        tyre.edit();
        tyre.fieldByName(kVehicle).setValue(m_source.fieldByName(kVehicle).value());
        tyre.fieldByName(kPosition).setAsString(m_source.fieldByName(kPosition).asString());
        if (!swaps)
            tyre.fieldByName(QStringLiteral("STOK_DURUM")).setAsInteger(code(Location::OnVehicle));
        tyre.post();
    } catch (...) {
        tyre.cancel();
        step.reset();
        throw;
    }
    m_placeStep = std::move(step);
    if (!swaps)
        fillPlace(m_target, tyre.fieldByName(kVehicle).value(), tyre.fieldByName(kId).value(),
                  tyre.fieldByName(kPosition).asString());
}

void ReplacementSession::finish()
{
    m_work.post();
    TyreExchange exchange;
    exchange.removed = place(m_source);
    exchange.replacing = place(m_target);
    exchange.work.date = m_work.fieldByName(QStringLiteral("TARIH")).asDate();
    exchange.work.work = {m_work.fieldByName(QStringLiteral("ISLEMI_YAPAN")).asString(),
                          m_work.fieldByName(QStringLiteral("UNVANI")).asString(),
                          m_work.fieldByName(QStringLiteral("TEL")).asString(),
                          m_work.fieldByName(QStringLiteral("IS_EMRI_NO")).asString(),
                          m_work.fieldByName(QStringLiteral("MALIYET")).value()};
    exchange.work.remark = m_work.fieldByName(QStringLiteral("ACIKLAMA")).asString();
    exchange.kind = m_kind;
    exchange.destination = m_destination;

    const auto committed = [this] {
        for (auto *step : {&m_newTyreStep, &m_placeStep}) {
            if (*step)
                (*step)->endedByCommit();
            step->reset();
        }
        m_finished = true;
        closeDatasets();
    };
    try {
        writeTyreExchange(m_dm, exchange);
    } catch (const MoveCommittedError &) {
        committed();
        throw;
    } catch (...) {
        // Nothing of the write remains; the run stays on the work page to be finished again.
        m_steps = 2;
        throw;
    }
    committed();
}

ReplacementSession::Outcome ReplacementSession::back()
{
    if (!canGoBack())
        return Outcome::NotAllowed;
    --m_steps;
    if (m_page == Page::WorkData)
        backToSelection();
    else
        backToChoice();
    return Outcome::Taken;
}

void ReplacementSession::backToChoice()
{
    m_page = Page::Choice;
    m_forwardEnabled = true;
    m_positions.clear();
    db::Dataset &tyres = m_dm.Tbl_Lastik_Kart1;
    tyres.cancel();
    m_newTyreStep.reset(); // the new tyre row is withdrawn
    tyres.close();
}

// Withdraws the replacing tyre's move and drops what was typed since the selection page was
// entered: a new tyre's data (its row stays as it was started) and the work data.
void ReplacementSession::backToSelection()
{
    m_page = selectionPage();
    db::Dataset &tyres = m_dm.Tbl_Lastik_Kart1;
    tyres.cancel();
    m_dm.Tbl_Lastik_Kart.cancel();
    m_dm.Tbl_Lastik_Hareket.cancel();
    m_placeStep.reset();
    if (tyres.isActive() && tyres.currentRow() >= 0)
        tyres.refresh();
    m_target.close();
    m_work.close();
}

void ReplacementSession::close()
{
    if (m_finished || m_closed)
        return;
    m_closed = true;
    m_dm.Tbl_Lastik_Kart.cancel();
    m_dm.Tbl_Lastik_Kart1.cancel();
    m_dm.Tbl_Lastik_Hareket.cancel();
    m_placeStep.reset();
    m_newTyreStep.reset();
    m_dm.Transaction.rollbackRetaining();
    closeDatasets();
    m_page = Page::Choice;
    m_steps = 0;
}

void ReplacementSession::closeDatasets()
{
    m_dm.Tbl_Lastik_Kart.close();
    m_dm.Tbl_Lastik_Kart1.close();
    m_dm.Tbl_Lastik_Hareket.close();
    m_dm.Tbl_Lastik_Pozisyon.close();
    for (db::Dataset *lookup : tyreCardLookups(m_dm))
        lookup->close();
    m_source.close();
    m_target.close();
    m_work.close();
}

} // namespace pelvo::tyres
