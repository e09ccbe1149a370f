#pragma once

#include "tyres/position_check.h"
#include "tyres/warehouse_tyres.h"

#include <QString>
#include <QVariant>

#include <memory>

namespace pelvo::db {
class FleetModule;
class Savepoint;
} // namespace pelvo::db

namespace pelvo::tyres {

class TyreMove;

// One run of a wizard that puts a tyre on the vehicle selected in Tbl_Arac_Liste: the mount
// wizard (a new tyre typed in, or one of the warehouse) and the mounted-tyre wizard (a tyre
// already on the vehicle, always typed in as new). It holds the pages, the step counter and
// what each click writes, without widgets: a form shows page() and passes the clicks on.
//
// The tyre row is Tbl_Lastik_Kart's current row, the movement row Tbl_Lastik_Hareket's;
// the forms' grids edit them in place. Everything stays uncommitted in the shared
// transaction until the final step commits once. Each step's writes sit behind a savepoint
// of their own, so that a step back withdraws exactly that step, a step that fails leaves
// the run as it was before the click, and close() withdraws the whole run.
class MountSession {
public:
    enum class Mode {
        ChooseTyre,    // the mount wizard: a new tyre or a warehouse tyre
        AlreadyMounted // the mounted-tyre wizard: a new row for a tyre already on the vehicle
    };
    enum class Page { Position, NewTyre, StockList, WorkData };
    enum class Source { NewTyre = 0, Warehouse = 1 };
    // The warehouse list's tabs: every warehouse tyre, or those of one condition.
    using StockTab = WarehouseTab;

    enum class Outcome {
        Taken,             // a step forward or back was made
        PositionNotChosen, // "Lastik pozisyonu seçiniz !"
        PositionInUse,     // "Lastik pozisyonu kullanımda !"
        NotAllowed,        // the button is disabled in this state
        Finished,          // committed; the run is over
    };

    MountSession(db::FleetModule &dm, Mode mode);
    ~MountSession();
    MountSession(const MountSession &) = delete;
    MountSession &operator=(const MountSession &) = delete;

    // Opens the position list and the five tyre lookups; the run starts on the position page.
    void open();

    Mode mode() const { return m_mode; }
    Page page() const { return m_page; }
    int steps() const { return m_steps; }
    bool canGoBack() const;
    bool canGoForward() const;
    // The forward button reads "Son" here.
    bool onFinalPage() const { return m_page == Page::WorkData; }

    QVariant vehicleId() const { return m_vehicleId; }
    QString position() const { return m_position; }
    void setPosition(const QString &position) { m_position = position; }
    Source source() const { return m_source; }
    void setSource(Source source);

    StockTab stockTab() const { return m_stockTab; }
    // Re-reads the warehouse list with the tab's filter (on the warehouse page only).
    void showStockTab(StockTab tab);

    Outcome forward();
    Outcome back();
    // Every way out but the final step: withdraws the run's writes, rolls the transaction back
    // and closes what the run opened. Nothing of the run is stored.
    void close();
    bool isFinished() const { return m_finished; }

private:
    void forwardParts();
    void enterNewTyre();
    void leaveNewTyre();
    void enterStockList();
    void leaveStockList();
    void finish();
    void appendMovement(const char *description);
    void withdrawMovement();
    void withdrawTyre();
    void closeDatasets();

    db::FleetModule &m_dm;
    Mode m_mode;
    QVariant m_vehicleId;
    QString m_position;
    Source m_source = Source::NewTyre;
    StockTab m_stockTab = StockTab::All;
    Page m_page = Page::Position;
    int m_steps = 0;
    bool m_stockListEmpty = false;
    bool m_backLocked = false;
    bool m_finished = false;
    bool m_closed = false;
    std::unique_ptr<db::Savepoint> m_tyreStep;
    std::unique_ptr<TyreMove> m_move;
};

// The warning for a refused forward step; empty for the others.
QString refusalText(MountSession::Outcome outcome);

} // namespace pelvo::tyres
