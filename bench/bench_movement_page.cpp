// Opening "LASTİK HAREKET" over a large fleet as the user does: how long until the first
// screen of rows is shown, how long until the whole list is held, and how long the window
// was at most kept from answering meanwhile (the longest stretch between two turns of the
// event loop). The baseline, in the same run, is a plain fetch of the same select through
// the client library that decodes every cell and keeps nothing: its first row and its last.
// Usage: bench_movement_page FLEET_DATABASE   (bench/run_dataset_bench.sh makes the fleet)
#include "app/pages/movement_page.h"
#include "db/fleet_module.h"
#include "ui/grid/data_grid.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>

using namespace pelvo;

namespace {

double milliseconds(const QElapsedTimer &clock) { return double(clock.nsecsElapsed()) / 1e6; }

void plainFetch(db::FleetModule &dm)
{
    QElapsedTimer clock;
    clock.start();
    db::Statement query(dm.Transaction, QString::fromUtf8(db::fleet_sql::kMovementList));
    query.execute();
    qint64 rows = 0;
    qint64 cells = 0;
    double firstRow = 0;
    while (query.fetch()) {
        if (rows++ == 0)
            firstRow = milliseconds(clock);
        for (int column = 0; column < query.columnCount(); ++column)
            cells += query.value(column).isNull() ? 0 : 1;
    }
    std::printf("plain fetch   rows=%lld first_row_ms=%.0f all_rows_ms=%.0f (cells=%lld)\n",
                static_cast<long long>(rows), firstRow, milliseconds(clock), static_cast<long long>(cells));
}

void openPage(db::FleetModule &dm)
{
    app::MovementPage page(dm, QDir::tempPath());
    page.resize(1400, 800);
    page.show();
    QApplication::processEvents();

    QElapsedTimer clock;
    clock.start();
    page.open();
    // The first screen: the rows held so far painted into the window.
    page.grab();
    const double firstScreen = milliseconds(clock);
    const int firstRows = dm.Tbl_LH.recordCount();

    // A timer that fires at every turn of the event loop measures how long input would wait.
    QElapsedTimer sinceTurn;
    sinceTurn.start();
    double longestWait = 0;
    QTimer turns;
    turns.setInterval(0);
    QObject::connect(&turns, &QTimer::timeout, [&] {
        longestWait = std::max(longestWait, milliseconds(sinceTurn));
        sinceTurn.restart();
    });
    turns.start();
    while (page.isReading())
        QApplication::processEvents();
    const double whole = milliseconds(clock);
    std::printf(
        "movement page rows=%d first_screen_ms=%.0f (rows=%d) all_rows_ms=%.0f longest_wait_ms=%.0f shown=%zu\n",
        dm.Tbl_LH.recordCount(), firstScreen, firstRows, whole, longestWait, page.grid()->shownDatasetRows().size());
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: bench_movement_page FLEET_DATABASE\n");
        return 2;
    }
    db::FleetModule dm;
    dm.Database.setDatabasePath(args[1]);
    dm.Database.connect();
    // Twice each, alternately: the first pass also warms the server's page cache.
    for (int pass = 0; pass < 2; ++pass) {
        plainFetch(dm);
        openPage(dm);
        dm.Tbl_LH.close();
    }
    return 0;
}
