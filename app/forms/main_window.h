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
namespace pelvo::catalog {
class CatalogModule;
class LoginForm;
}

namespace pelvo::app {

class InventoryPage;
class VehiclePage;
using catalog::CatalogModule;

// The main window: four pages switched only from the toolbar, the definitions and help
// menus, and the exit command. It lives from a successful login to the end of the program
// and frees itself when closed.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    enum Page { VehicleTab = 0, InventoryTab = 1, MovementTab = 2, MeasurementTab = 3 };

    MainWindow(CatalogModule &catalog, db::FleetModule &fleet, const QString &programFolder,
                QWidget *parent = nullptr);
    ~MainWindow() override;

    // The one main window of the process, or null before the login and after it closed.
    static MainWindow *instance();

    CatalogModule &catalogModule() const { return m_catalog; }
    db::FleetModule &fleetModule() const { return m_fleet; }
    QString programFolder() const { return m_programFolder; }

    // The pages; each list's own code fills its page.
    VehiclePage *vehiclePage() const { return m_vehiclePage; }
    InventoryPage *inventoryPage() const { return m_inventoryPage; }
    QWidget *movementPage() const { return m_pages[MovementTab]; }
    QWidget *measurementPage() const { return m_pages[MeasurementTab]; }
    QTabWidget *pageControl() const { return cxPageControl1; }

    // Lists whose column layout is kept between runs register how to store it; the store
    // runs when the window closes, unless Shift is held.
    void registerLayoutStore(std::function<void()> store);

    QToolBar *toolBar() const { return dxBarManager1Bar1; }
    QMenu *definitionsMenu() const { return dxBarPopupMenu1; }
    QMenu *helpMenu() const { return dxBarPopupMenu2; }

public slots:
    void dxBarLargeButton1Click();
    void dxBarLargeButton2Click();
    void dxBarLargeButton3Click();
    void dxBarLargeButton4Click();
    void dxBarLargeButton5Click();
    void dxBarLargeButton6Click();
    void dxBarLargeButton7Click();
    void showAboutBox();
    void openWebPage();
    void sendMail();
    void showProgramFolder();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildToolBar();
    void buildMenus();
    void buildPages();
    QToolButton *addLargeButton(const QString &caption, const QString &name, int icon);
    void FormCreate();
    void FormShow();
    void FormClose();
    void setDisplayConventions();
    void fitToWorkArea();

    CatalogModule &m_catalog;
    db::FleetModule &m_fleet;
    QString m_programFolder;
    QToolBar *dxBarManager1Bar1 = nullptr;
    QMenu *dxBarPopupMenu1 = nullptr;
    QMenu *dxBarPopupMenu2 = nullptr;
    QTabWidget *cxPageControl1 = nullptr;
    QWidget *m_pages[4] = {};
    VehiclePage *m_vehiclePage = nullptr;
    InventoryPage *m_inventoryPage = nullptr;
    std::vector<std::function<void()>> m_layoutStores;
    bool m_shown = false;
};

// Opens the main window when `login` succeeds, on the modules and folder the login used.
void showMainWindowOnLogin(catalog::LoginForm &login);

} // namespace pelvo::app
