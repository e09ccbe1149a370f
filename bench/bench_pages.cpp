// The vehicle tab over a large fleet: logging in until the tab shows, against opening its
// three datasets directly; then moving the vehicle selection (the mounted tyres and the
// showing history re-read and their grids rebuilt), against the two detail selects run
// through plain statements that fetch and decode every cell and keep nothing.
// Usage: bench_pages PROGRAM_FOLDER COMPANY USER PASSWORD   (bench/run_all.sh runs it)
#include "app/forms/main_window.h"
#include "app/pages/vehicle_page.h"
#include "bench_report.h"
#include "catalog/forms/login_form.h"
#include "catalog/memory_credential_store.h"
#include "db/fleet_module.h"
#include "ui/grid/data_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <cstdio>
#include <memory>

using namespace pelvo;

namespace {

constexpr int kVehicleMoves = 200;

qint64 fetchAll(db::Statement &query)
{
    query.execute();
    qint64 cells = 0;
    while (query.fetch())
        for (int column = 0; column < query.columnCount(); ++column)
            cells += query.value(column).isNull() ? 0 : 1;
    return cells;
}

// The tab's reads for one vehicle, by hand: its mounted tyres, then the first tyre's movements.
void plainVehicleMove(db::FleetModule &dm, qint64 vehicle)
{
    db::Statement tyres(dm.Transaction, QStringLiteral("SELECT * FROM LASTIK WHERE ARAC_ID=:ID AND STOK_DURUM='1'"));
    tyres.setParameter(QStringLiteral("ID"), vehicle);
    tyres.execute();
    QVariant firstTyre;
    while (tyres.fetch())
        if (firstTyre.isNull())
            firstTyre = tyres.value(0);
    if (!firstTyre.isNull()) {
        db::Statement history(dm.Transaction, QString::fromUtf8(db::fleet_sql::kTyreMovementsWithVehicle));
        history.setParameter(QStringLiteral("ID"), firstTyre);
        fetchAll(history);
    }
}

// The three datasets the vehicle tab opens, on a fresh connection, as the baseline of the
// login: the vehicles, the first vehicle's tyres and the history of its first tyre (the
// history page that shows first).
double openTabDatasetsDirectly(const QString &fleetPath)
{
    return bench::millisecondsOf([&] {
        db::FleetModule dm;
        dm.Database.setDatabasePath(fleetPath);
        dm.Database.connect();
        dm.Tbl_Arac_Liste.open();
        dm.Tbl_Arac_Lastik.open();
        dm.Tbl_ALastik_Hareket.open();
    });
}

// From Enter in the password field until the main window's vehicle tab has shown its rows.
double logIn(catalog::LoginForm &login, const QStringList &args)
{
    login.show();
    QApplication::processEvents();
    login.findChild<QComboBox *>(QStringLiteral("cxComboBox1"))->setEditText(args[2]);
    login.findChild<QLineEdit *>(QStringLiteral("cxTextEdit1"))->setText(args[3]);
    auto *password = login.findChild<QLineEdit *>(QStringLiteral("cxTextEdit2"));
    password->setText(args[4]);
    return bench::millisecondsOf([&] {
        QTest::keyClick(password, Qt::Key_Return);
        if (!app::MainWindow::instance())
            qFatal("the login did not open the main window");
        QApplication::processEvents();
    });
}

void selectAnotherVehicle(db::FleetModule &dm, app::VehiclePage &page)
{
    page.historyPages()->setCurrentIndex(app::VehiclePage::SelectedTyreHistory);
    db::Dataset &vehicles = dm.Tbl_Arac_Liste;
    std::vector<qint64> keys;
    const int id = vehicles.fieldIndex(QStringLiteral("ID"));
    for (int row = 0; row < kVehicleMoves && row < vehicles.recordCount(); ++row)
        keys.push_back(vehicles.value(row, id).toLongLong());
    auto onThePage = [&] {
        return bench::millisecondsOf([&] {
            for (int row = 0; row < int(keys.size()); ++row) {
                vehicles.moveTo(row);
                QApplication::processEvents();
            }
        });
    };
    auto plain = [&] {
        return bench::millisecondsOf([&] {
            for (qint64 key : keys)
                plainVehicleMove(dm, key);
        });
    };
    onThePage(); // warms the server's page cache for both
    const double moves = double(std::max<size_t>(keys.size(), 1));
    const double plainMs = bench::leastOf(2, plain) / moves;
    const double ours = bench::leastOf(2, onThePage) / moves;
    bench::reportRatio("select another vehicle", ours, plainMs, 1.5, 30);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6) {
        std::fprintf(stderr, "usage: bench_pages PROGRAM_FOLDER FLEET_DATABASE COMPANY USER PASSWORD\n");
        return 2;
    }
    openTabDatasetsDirectly(args[2]); // warms the server's page cache for both
    const double direct = openTabDatasetsDirectly(args[2]);

    catalog::MemoryCredentialStore credentials;
    auto login = std::make_unique<catalog::LoginForm>(args[1], &credentials);
    app::showMainWindowOnLogin(*login);
    const double loggingIn = logIn(*login, args.mid(1));
    bench::reportRatio("log in to the vehicle tab", loggingIn, direct, 1.5);

    auto *page = app::MainWindow::instance()->findChild<app::VehiclePage *>();
    selectAnotherVehicle(*login->fleetModule(), *page);
    delete app::MainWindow::instance();
    return 0;
}
