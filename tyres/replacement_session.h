#pragma once

#include "db/dataset.h"
#include "tyres/tyre_exchange.h"
#include "tyres/warehouse_tyres.h"

#include <QStringList>

#include <memory>

namespace pelvo::db {
class FleetModule;
class Savepoint;
} // namespace pelvo::db

namespace pelvo::tyres {

// One run of the removal and replacement wizard: the tyre selected in Tbl_Arac_Lastik comes
// off its position and another takes its place. It holds the pages, the step counter and
// what each click writes, without widgets: a form shows page() and passes the clicks on.
//
// The replacing tyre is Tbl_Lastik_Kart1's current row: the new tyre row, the warehouse
// list, the other vehicles' mounted tyres or this vehicle's tyres. The removed tyre, the
// replacing tyre and the work data are held in the in-memory records source(), target()
// and work(); the final step hands them to the exchange write, which commits once. Each
// step's writes sit behind a savepoint of their own, so that a step back withdraws exactly
// that step, and close() withdraws the whole run.
class ReplacementSession {
public:
    // The pages, numbered as the wizard's sheets.
    enum class Page { Choice = 0, NewTyre = 1, WarehouseList = 2, WorkData = 3, OtherVehicles = 4, SameVehicle = 5 };
    enum class Outcome {
        Taken,      // a step forward or back was made
        NotAllowed, // the button is disabled in this state
        Finished,   // committed; the run is over
    };

    explicit ReplacementSession(db::FleetModule &dm);
    ~ReplacementSession();
    ReplacementSession(const ReplacementSession &) = delete;
    ReplacementSession &operator=(const ReplacementSession &) = delete;

    // Opens the position list and the five tyre lookups; the run starts on the choice page
    // with both choices at 0.
    void open();

    Page page() const { return m_page; }
    int steps() const { return m_steps; }
    bool canGoBack() const { return !m_finished && m_page != Page::Choice; }
    bool canGoForward() const { return !m_finished && m_forwardEnabled; }
    // The forward button reads "Son" here.
    bool onFinalPage() const { return m_page == Page::WorkData; }

    ReplacementKind kind() const { return m_kind; }
    void setKind(ReplacementKind kind);
    RemovalDestination destination() const { return m_destination; }
    void setDestination(RemovalDestination destination) { m_destination = destination; }
    // The destination is offered only while the removed tyre leaves the vehicle; a swap
    // keeps the one chosen before for when it is offered again.
    bool destinationEnabled() const { return removesTyre(m_kind); }

    // Re-reads the warehouse list with the tab's filter (on the warehouse page only).
    void showWarehouseTab(WarehouseTab tab);
    WarehouseTab warehouseTab() const { return m_warehouseTab; }

    // The same-vehicle page: the positions of this vehicle's tyres in read order, and the
    // choice of one. The tyre there becomes current; forward is allowed only when it stands
    // elsewhere than the removed tyre.
    QStringList positions() const { return m_positions; }
    void choosePosition(const QString &position);

    db::Dataset &source() { return m_source; }
    db::Dataset &target() { return m_target; }
    db::Dataset &work() { return m_work; }

    Outcome forward();
    Outcome back();
    // Every way out but the final step: withdraws the run's writes, rolls the transaction back
    // and closes what the run opened. Nothing of the run is stored.
    void close();
    bool isFinished() const { return m_finished; }

private:
    void forwardParts();
    void enterSelection();
    void leaveSelection();
    void placeReplacingTyre();
    void finish();
    void backToChoice();
    void backToSelection();
    Page selectionPage() const;
    void fillPlace(db::Dataset &record, const QVariant &vehicleId, const QVariant &tyreId, const QString &position);
    TyrePlace place(db::Dataset &record);
    void closeDatasets();

    db::FleetModule &m_dm;
    db::Dataset m_source;
    db::Dataset m_target;
    db::Dataset m_work;
    ReplacementKind m_kind = ReplacementKind::NewTyre;
    RemovalDestination m_destination = RemovalDestination::Warehouse;
    WarehouseTab m_warehouseTab = WarehouseTab::All;
    QStringList m_positions;
    Page m_page = Page::Choice;
    int m_steps = 0;
    bool m_forwardEnabled = true;
    bool m_finished = false;
    bool m_closed = false;
    std::unique_ptr<db::Savepoint> m_newTyreStep; // the new tyre row started on entering page 1
    std::unique_ptr<db::Savepoint> m_placeStep;   // the replacing tyre moved on leaving its page
};

} // namespace pelvo::tyres
