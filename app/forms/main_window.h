#pragma once

#include <QMainWindow>

#include <functional>
#include <vector>

class QMenu;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace pelvo::db {
class FleetModule;
}
namespace pelvo::lookups {
enum class LookupList;
}
namespace pelvo::catalog {
class CatalogModule;
class LoginForm;
} // namespace pelvo::catalog

namespace pelvo::app {

class InventoryPage;
class MeasurementPage;
class MovementPage;
class TyreAnalysisPage;
class VehiclePage;
using catalog::CatalogModule;

// The main window: four pages switched only from the toolbar, the definitions and help
// menus, and the exit command. It lives from a successful login to the end of the program
// and frees itself when closed.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(CatalogModule &catalog, db::FleetModule &fleet, const QString &programFolder, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The one main window of the process, or null before the login and after it closed.
    static MainWindow *instance();

    // Lists whose column layout is kept between runs register how to store it; the store
    // runs when the window closes, unless Shift is held.
    void registerLayoutStore(std::function<void()> store);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    enum Page { VehicleTab = 0, InventoryTab = 1, MovementTab = 2, MeasurementTab = 3 };

    void buildToolBar();
    void buildMenus();
    void buildPages();
    QToolButton *addLargeButton(const QString &caption, const QString &name, int icon);
    void prepareDesktop();
    void setDisplayConventions();
    void fitToWorkArea();
    // When the window is first shown: the vehicle page, its lists open.
    void openPages();
    void storeLayouts();

    // The toolbar's commands.
    void showVehiclePage();
    void showInventoryPage();
    void showMovementPage();
    void showMeasurementPage();
    void showTyreAnalysisPage();
    void popUpDefinitionsMenu();
    void popUpHelpMenu();
    void exitProgram();

    // The definitions menu's lookup entries.
    void openLookupForm(lookups::LookupList list);
    // The definitions menu's catalog entries.
    void openUserForm();
    void openCompanyForm();

    // The help menu's commands.
    void showAboutBox();
    void openWebPage();
    void sendMail();
    void showProgramFolder();

    CatalogModule &m_catalog; // for the user and company definitions
    db::FleetModule &m_fleet;
    QString m_programFolder;
    QToolBar *m_toolBar = nullptr;
    QMenu *m_definitionsMenu = nullptr;
    QMenu *m_helpMenu = nullptr;
    QTabWidget *m_pageControl = nullptr;
    QWidget *m_pages[4] = {};
    VehiclePage *m_vehiclePage = nullptr;
    InventoryPage *m_inventoryPage = nullptr;
    MovementPage *m_movementPage = nullptr;
    MeasurementPage *m_measurementPage = nullptr;
    TyreAnalysisPage *m_tyreAnalysisPage = nullptr;
    std::vector<std::function<void()>> m_layoutStores;
    bool m_shown = false;
};

// Opens the main window when `login` succeeds, on the modules and folder the login used.
void showMainWindowOnLogin(catalog::LoginForm &login);

} // namespace pelvo::app
