#pragma once

#include "app/forms/main_window.h"
#include "catalog/app_settings.h"
#include "catalog/catalog_module.h"
#include "db/fleet_module.h"
#include "tests/support/program_install.h"

#include <QPointer>

namespace pelvo::test {

// As after a login: a program folder with the company "DATA1", the catalog and the company's
// fleet database connected and the main window shown on it. It ends as the program does: the window, then the modules.
struct CompanyWindow {
    CompanyWindow()
    {
        install.createFleet("DATA1");
        catalog.connectTo(catalog::catalogPath(install.databaseFolder()));
        fleet.Database.setDatabasePath(install.fleetPath("DATA1"));
        fleet.Database.connect();
        window = new app::MainWindow(catalog, fleet, install.programFolder());
        window->show();
    }
    ~CompanyWindow() { delete window; }

    ProgramInstall install;
    catalog::CatalogModule catalog;
    db::FleetModule fleet;
    QPointer<app::MainWindow> window;
};

} // namespace pelvo::test
