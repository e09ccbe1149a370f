// How the two working pages keep up over a large fleet: moving the vehicle selection (the
// mounted tyres and the showing history are re-read and their grids rebuilt) and showing each
// inventory sub-tab. The baseline runs the same selects through plain statements that fetch
// and decode every cell and keep nothing. Both are timed in the same process, alternately,
// after one warm-up pass. Usage: bench_pages FLEET_DATABASE [VEHICLE_MOVES]
#include "app/pages/inventory_page.h"
#include "app/pages/vehicle_page.h"
#include "db/fleet_module.h"
#include "tyres/inventory_list.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTabWidget>

#include <cstdio>
#include <functional>
#include <utility>

using namespace pelvo;

namespace {

qint64 fetchAll(db::Statement &query)
{
    query.execute();
    qint64 cells = 0;
    while (query.fetch())
        for (int column = 0; column < query.columnCount(); ++column)
            cells += query.value(column).isNull() ? 0 : 1;
    return cells;
}

double millisecondsOf(const std::function<void()> &work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return double(clock.nsecsElapsed()) / 1e6;
}

// The vehicle tab's reads for one vehicle, by hand: its mounted tyres, then the showing
// history (the first tyre's movements, or every movement naming the vehicle).
void plainVehicleMove(db::FleetModule &dm, qint64 vehicle, bool vehicleHistory)
{
    db::Statement tyres(dm.Transaction, QStringLiteral("SELECT * FROM LASTIK WHERE ARAC_ID=:ID AND STOK_DURUM='1'"));
    tyres.setParameter(QStringLiteral("ID"), vehicle);
    tyres.execute();
    QVariant firstTyre;
    while (tyres.fetch())
        if (firstTyre.isNull())
            firstTyre = tyres.value(0);
    if (vehicleHistory) {
        db::Statement history(dm.Transaction, QString::fromUtf8(db::fleet_sql::kVehicleTyreHistory));
        history.setParameter(QStringLiteral("ID"), vehicle);
        fetchAll(history);
    } else if (!firstTyre.isNull()) {
        db::Statement history(dm.Transaction, QString::fromUtf8(db::fleet_sql::kTyreMovementsWithVehicle));
        history.setParameter(QStringLiteral("ID"), firstTyre);
        fetchAll(history);
    }
}

// The inventory's reads of its seven sub-tabs, by hand: each location, then every tyre.
void plainInventory(db::FleetModule &dm)
{
    for (int location = 0; location <= 6; ++location) {
        const auto place = location < 6 ? std::optional(tyres::Location(location)) : std::nullopt;
        db::Statement list(dm.Transaction, tyres::inventorySelectLines(place).join(u'\n'));
        if (place)
            list.setParameter(0, tyres::code(*place));
        fetchAll(list);
    }
}

// Times `page` and `plain` alternately, after one warm-up pass of each; the total
// milliseconds of each over `rounds` rounds.
std::pair<double, double> timeAlternately(const std::function<void()> &page, const std::function<void()> &plain,
                                          int rounds = 2)
{
    page();
    plain();
    double pageMs = 0, plainMs = 0;
    for (int round = 0; round < rounds; ++round) {
        plainMs += millisecondsOf(plain);
        pageMs += millisecondsOf(page);
    }
    return {pageMs, plainMs};
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_pages FLEET_DATABASE [VEHICLE_MOVES]\n");
        return 2;
    }
    const int moves = args.size() > 2 ? args[2].toInt() : 300;
    db::FleetModule dm;
    dm.Database.setDatabasePath(args[1]);
    dm.Database.connect();

    app::VehiclePage vehiclePage(dm);
    vehiclePage.resize(1400, 800);
    vehiclePage.show();
    vehiclePage.open();
    app::InventoryPage inventoryPage(dm);
    inventoryPage.resize(1400, 800);
    inventoryPage.show();
    inventoryPage.showWarehouseTyres();

    db::Dataset &vehicles = dm.Tbl_Arac_Liste;
    std::vector<qint64> keys;
    for (int row = 0; row < moves && row < vehicles.recordCount(); ++row)
        keys.push_back(vehicles.value(row, vehicles.fieldIndex(QStringLiteral("ID"))).toLongLong());

    for (bool vehicleHistory : {false, true}) {
        vehiclePage.historyPages()->setCurrentIndex(vehicleHistory ? app::VehiclePage::VehicleTyreHistory
                                                                   : app::VehiclePage::SelectedTyreHistory);
        auto pages = [&] {
            for (int row = 0; row < int(keys.size()); ++row)
                vehicles.moveTo(row);
        };
        auto plain = [&] {
            for (qint64 key : keys)
                plainVehicleMove(dm, key, vehicleHistory);
        };
        const auto [pageMs, plainMs] = timeAlternately(pages, plain);
        const double n = 2.0 * double(keys.size());
        std::printf("vehicle move (%s history): page %.2f ms, plain %.2f ms, ratio %.2f\n",
                    vehicleHistory ? "vehicle" : "tyre", pageMs / n, plainMs / n, pageMs / plainMs);
    }

    auto pages = [&] {
        // From the warehouse through the other six and back: seven loads.
        for (int subTab = 1; subTab < app::InventoryPage::SubTabCount; ++subTab)
            inventoryPage.subTabs()->setCurrentIndex(subTab);
        inventoryPage.subTabs()->setCurrentIndex(app::InventoryPage::Warehouse);
    };
    auto plain = [&] { plainInventory(dm); };
    const auto [pageMs, plainMs] = timeAlternately(pages, plain);
    db::Statement count(dm.Transaction, QStringLiteral("SELECT COUNT(*) FROM LASTIK"));
    std::printf("inventory, all seven sub-tabs (%lld tyres): page %.0f ms, plain %.0f ms, ratio %.2f\n",
                count.scalar().toLongLong(), pageMs / 2, plainMs / 2, pageMs / plainMs);
    return 0;
}
