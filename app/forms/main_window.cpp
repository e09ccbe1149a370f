/*
 * Builds the program's main window and the login hook that creates it. The constructor builds the
 * menus, then the toolbar that uses them, then the tabbed pages, then sets number conventions and
 * fits the window to the screen. The first showEvent fits it again with its frame known and opens
 * the vehicle page. The tab bar is hidden, so the pages change only through toolbar commands.
 * Closing runs the registered layout stores, and exiting first disconnects the fleet database.
 * g_mainWindow holds the one window for instance().
 */
#include "app/forms/main_window.h"

#include "app/forms/about_box.h"
#include "app/pages/inventory_page.h"
#include "app/pages/measurement_page.h"
#include "app/pages/movement_page.h"
#include "app/pages/tyre_analysis_page.h"
#include "app/pages/vehicle_page.h"
#include "catalog/forms/company_form.h"
#include "catalog/forms/login_form.h"
#include "catalog/forms/user_form.h"
#include "catalog/maker_contact.h"
#include "catalog/program_identity.h"
#include "db/db_error.h"
#include "db/fleet_module.h"
#include "lookups/forms/lookup_form.h"
#include "platform/platform.h"
#include "ui/messages.h"
#include "ui/print/grid_printer.h"

#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QMenu>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

namespace pelvo::app {

namespace maker = catalog::maker;

namespace {

// Set by the constructor and cleared by the destructor only while it still points to that window.
MainWindow *g_mainWindow = nullptr;

struct PageDefinition {
    const char16_t *name;
    const char16_t *caption;
};

// The order must match the Page enum: buildPages names and captions m_pages[i] from kPages[i].
const PageDefinition kPages[] = {
    {u"cxTabSheet1", u"Araç Lastik Listesi"},
    {u"cxTabSheet2", u"Lastik Envanter Listesi"},
    {u"cxTabSheet3", u"LASTİK HAREKET"},
    {u"cxTabSheet4", u"ÖLÇÜM LİSTESİ"},
};

// The definition forms, in menu order; each is opened by its own command.
const PageDefinition kDefinitions[] = {
    {u"dxBarButton1", u"Araç Tipi"},         {u"dxBarButton2", u"Lastik Marka"},
    {u"dxBarButton3", u"Lastik Model"},      {u"dxBarButton4", u"Lastik Ebat"},
    {u"dxBarButton5", u"Lastik Desen"},      {u"dxBarButton6", u"Lastik Tipi"},
    {u"dxBarButton7", u"Lastik Pozisyon"},   {u"dxBarButton8", u"Kullanıcı Tanımları"},
    {u"dxBarButton9", u"Şirket Bilgilerim"},
};

// The definitions menu's entries that open a lookup list's form.
const struct {
    // Each entry must match a name in kDefinitions, because buildMenus finds the action by that
    // object name.
    const char16_t *entry;
    lookups::LookupList list;
} kLookupEntries[] = {
    {u"dxBarButton1", lookups::LookupList::VehicleType},   {u"dxBarButton2", lookups::LookupList::TyreBrand},
    {u"dxBarButton3", lookups::LookupList::TyreModel},     {u"dxBarButton4", lookups::LookupList::TyreSize},
    {u"dxBarButton5", lookups::LookupList::TreadPattern},  {u"dxBarButton6", lookups::LookupList::TyreType},
    {u"dxBarButton7", lookups::LookupList::WheelPosition},
};

// Turns a null-terminated UTF-16 literal from the tables into a QString.
QString text(const char16_t *s) { return QString::fromUtf16(s); }

} // namespace

// The flags leave out the maximize button, since fitToWorkArea fixes the window's size.
MainWindow::MainWindow(CatalogModule &catalog, db::FleetModule &fleet, const QString &programFolder, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_catalog(catalog), m_fleet(fleet), m_programFolder(programFolder)
{
    g_mainWindow = this;
    setObjectName(QStringLiteral("FRMANAFORM"));
    // Closing deletes the window. That clears g_mainWindow and emits destroyed, which
    // PelvoApplication::run connects to quit.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(catalog::program::windowTitle());
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    // The bar cannot be hidden through a context menu.
    setContextMenuPolicy(Qt::PreventContextMenu);
    // The order matters: buildToolBar attaches m_definitionsMenu and m_helpMenu, so the menus must
    // exist first.
    buildMenus();
    buildToolBar();
    buildPages();
    prepareDesktop();
}

// The process-wide reference goes with the window.
MainWindow::~MainWindow()
{
    if (g_mainWindow == this)
        g_mainWindow = nullptr;
}

MainWindow *MainWindow::instance() { return g_mainWindow; }

void MainWindow::buildMenus()
{
    m_definitionsMenu = new QMenu(this);
    m_definitionsMenu->setObjectName(QStringLiteral("dxBarPopupMenu1"));
    // Giving each action its object name lets the loops below find it with findChild.
    for (const PageDefinition &entry : kDefinitions) {
        QAction *action = m_definitionsMenu->addAction(text(entry.caption));
        action->setObjectName(text(entry.name));
    }
    for (const auto &lookup : kLookupEntries) {
        QAction *action = m_definitionsMenu->findChild<QAction *>(text(lookup.entry));
        // The list is captured by value, so each action opens its own lookup list.
        connect(action, &QAction::triggered, this, [this, list = lookup.list] { openLookupForm(list); });
    }
    for (const auto &[entry, open] : {std::pair(u"dxBarButton8", &MainWindow::openUserForm),
                                      std::pair(u"dxBarButton9", &MainWindow::openCompanyForm)}) {
        QAction *action = m_definitionsMenu->findChild<QAction *>(text(entry));
        connect(action, &QAction::triggered, this, open);
    }

    m_helpMenu = new QMenu(this);
    m_helpMenu->setObjectName(QStringLiteral("dxBarPopupMenu2"));
    m_helpMenu->addAction(maker::name() + u"  Hakkında", this, &MainWindow::showAboutBox);
    m_helpMenu->addAction(maker::name() + u" Web Sayfası", this, &MainWindow::openWebPage);
    m_helpMenu->addAction(maker::name() + u"'a E-Mail Gönder", this, &MainWindow::sendMail);
    m_helpMenu->addAction(QStringLiteral("Programın Çalıştığı Klasör"), this, &MainWindow::showProgramFolder);
}

// The icon number is cast to a QStyle standard pixmap. The button is added to m_toolBar, so
// buildToolBar creates the bar before calling this.
QToolButton *MainWindow::addLargeButton(const QString &caption, const QString &name, int icon)
{
    auto *button = new QToolButton;
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(caption);
    button->setIcon(style()->standardIcon(QStyle::StandardPixmap(icon)));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    m_toolBar->addWidget(button);
    return button;
}

void MainWindow::buildToolBar()
{
    m_toolBar = new QToolBar;
    m_toolBar->setObjectName(QStringLiteral("dxBarManager1Bar1"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setIconSize(QSize(32, 32));
    // The bar's toggle action is hidden. Together with the blocked context menu, nothing can hide
    // the toolbar.
    m_toolBar->toggleViewAction()->setVisible(false);
    addToolBar(Qt::TopToolBarArea, m_toolBar);

    auto onClick = [this](QToolButton *button, void (MainWindow::*handler)()) {
        connect(button, &QToolButton::clicked, this, handler);
    };
    onClick(addLargeButton(QStringLiteral("Araç Lastik"), QStringLiteral("dxBarLargeButton3"), QStyle::SP_DirHomeIcon),
            &MainWindow::showVehiclePage);
    m_toolBar->addSeparator();
    onClick(addLargeButton(QStringLiteral("Lastik Envanter"), QStringLiteral("dxBarLargeButton4"),
                           QStyle::SP_FileDialogDetailedView),
            &MainWindow::showInventoryPage);
    onClick(
        addLargeButton(QStringLiteral("Lastik Hareket"), QStringLiteral("dxBarLargeButton6"), QStyle::SP_BrowserReload),
        &MainWindow::showMovementPage);
    onClick(addLargeButton(QStringLiteral("Ölçüm Listesi"), QStringLiteral("dxBarLargeButton7"),
                           QStyle::SP_FileDialogContentsView),
            &MainWindow::showMeasurementPage);
    onClick(addLargeButton(QStringLiteral("Lastik Analiz"), QStringLiteral("tyreAnalysisButton"),
                           QStyle::SP_FileDialogInfoView),
            &MainWindow::showTyreAnalysisPage);
    m_toolBar->addSeparator();

    // The body of a drop-down button opens the same menu as its arrow, at the mouse.
    QToolButton *definitions =
        addLargeButton(QStringLiteral("Tanımlar"), QStringLiteral("dxBarLargeButton1"), QStyle::SP_FileDialogListView);
    // With MenuButtonPopup the arrow opens the menu. The button's clicked signal runs
    // popUpDefinitionsMenu, which opens the same menu at the cursor.
    definitions->setMenu(m_definitionsMenu);
    definitions->setPopupMode(QToolButton::MenuButtonPopup);
    onClick(definitions, &MainWindow::popUpDefinitionsMenu);
    m_toolBar->addSeparator();
    QToolButton *help =
        addLargeButton(QStringLiteral("Yardım"), QStringLiteral("dxBarLargeButton2"), QStyle::SP_DialogHelpButton);
    help->setMenu(m_helpMenu);
    help->setPopupMode(QToolButton::MenuButtonPopup);
    onClick(help, &MainWindow::popUpHelpMenu);
    m_toolBar->addSeparator();

    // The expanding spacer pushes the exit button to the far end of the bar.
    auto *spring = new QWidget;
    spring->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_toolBar->addWidget(spring);
    onClick(addLargeButton(QStringLiteral("Programdan Çıkış"), QStringLiteral("dxBarLargeButton5"),
                           QStyle::SP_DialogCloseButton),
            &MainWindow::exitProgram);
}

void MainWindow::buildPages()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("Panel1"));
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(7, 7, 7, 7);
    m_pageControl = new QTabWidget;
    m_pageControl->setObjectName(QStringLiteral("cxPageControl1"));
    m_vehiclePage = new VehiclePage(m_fleet, m_programFolder);
    m_inventoryPage = new InventoryPage(m_fleet);
    m_pages[VehicleTab] = m_vehiclePage;
    m_pages[InventoryTab] = m_inventoryPage;
    m_movementPage = new MovementPage(m_fleet, m_programFolder);
    m_measurementPage = new MeasurementPage(m_fleet, m_programFolder);
    m_pages[MovementTab] = m_movementPage;
    m_pages[MeasurementTab] = m_measurementPage;
    // Only the movement and measurement pages register layout stores here. They run in this order
    // when the window closes.
    registerLayoutStore([this] { m_movementPage->storeLayout(); });
    registerLayoutStore([this] { m_measurementPage->storeLayout(); });
    // Only the four pages in m_pages take their names and captions from kPages. The analysis page
    // is added as a fifth tab and has no Page value.
    for (int i = 0; i < 4; ++i) {
        m_pages[i]->setObjectName(text(kPages[i].name));
        m_pageControl->addTab(m_pages[i], text(kPages[i].caption));
    }
    m_tyreAnalysisPage = new TyreAnalysisPage(m_fleet, m_programFolder);
    m_tyreAnalysisPage->setObjectName(QStringLiteral("tyreAnalysisPage"));
    m_pageControl->addTab(m_tyreAnalysisPage, QStringLiteral("LASTİK ANALİZ"));
    // This fires only when the index actually changes, so pressing the inventory button while
    // already on that page does not refresh the warehouse tyres.
    connect(m_pageControl, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == InventoryTab)
            m_inventoryPage->showWarehouseTyres();
    });
    layout->addWidget(m_pageControl);
    setCentralWidget(panel);
}

void MainWindow::prepareDesktop()
{
    setDisplayConventions();
    platform::switchCapsLockOn();
    fitToWorkArea();
}

// From here on Qt's own number handling (spin boxes, validators, QLocale parsing) uses
// "," between thousands and "." before the decimals; the lists and editors format and read
// values through ui/display_format.h, which holds the same conventions.
void MainWindow::setDisplayConventions()
{
    QLocale conventions = QLocale::c();
    // The C locale leaves out group separators by default. Restoring the default options puts them
    // back, so 1234567 formats as "1,234,567".
    conventions.setNumberOptions(QLocale::DefaultNumberOptions); // the C locale omits the grouping
    QLocale::setDefault(conventions);
}

// The window covers the desktop's work area (one pixel more each way);
// the frame is counted once the window system has given it one.
void MainWindow::fitToWorkArea()
{
    // Before the first show, windowHandle() may be null and the margins stay zero. Example: a
    // 1920×1040 area with 1-pixel side frames, a 30-pixel top and a 1-pixel bottom gives
    // 1919×1010.
    const QRect area = screen()->availableGeometry();
    QMargins frame;
    if (const QWindow *handle = windowHandle())
        frame = handle->frameMargins();
    setFixedSize(area.width() + 1 - frame.left() - frame.right(), area.height() + 1 - frame.top() - frame.bottom());
    move(area.topLeft());
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Later shows, for example after minimizing, must not reopen the pages or refit the window.
    if (m_shown)
        return;
    m_shown = true;
    fitToWorkArea();
    openPages();
}

void MainWindow::openPages()
{
    // Hiding the tab bar leaves the toolbar buttons as the only way to change pages.
    m_pageControl->tabBar()->hide();
    m_pageControl->setCurrentIndex(VehicleTab);
    // A failure is shown and the page stays as far as it got; the window and the login
    // that opened it go on.
    m_vehiclePage->open();
}

void MainWindow::registerLayoutStore(std::function<void()> store) { m_layoutStores.push_back(std::move(store)); }

void MainWindow::closeEvent(QCloseEvent *event)
{
    storeLayouts();
    QMainWindow::closeEvent(event);
}

// Holding Shift while closing keeps the stored layouts as they were.
void MainWindow::storeLayouts()
{
    // This reads the keyboard's current state, not the modifiers of the last event, so Shift
    // counts at the moment of closing.
    if (QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier))
        return;
    for (const auto &store : m_layoutStores)
        store();
}

void MainWindow::popUpDefinitionsMenu() { m_definitionsMenu->popup(QCursor::pos()); }

void MainWindow::popUpHelpMenu() { m_helpMenu->popup(QCursor::pos()); }

void MainWindow::showVehiclePage()
{
    // The vehicle list is reread before it is shown, each time its button is pressed.
    m_vehiclePage->reread();
    m_pageControl->setCurrentIndex(VehicleTab);
}

void MainWindow::showInventoryPage() { m_pageControl->setCurrentIndex(InventoryTab); }

void MainWindow::showMovementPage()
{
    m_pageControl->setCurrentIndex(MovementTab);
    // The movement and measurement pages call open() on every button press, not only the first.
    m_movementPage->open();
}

void MainWindow::showMeasurementPage()
{
    m_pageControl->setCurrentIndex(MeasurementTab);
    m_measurementPage->open();
}

void MainWindow::showTyreAnalysisPage()
{
    // Uses setCurrentWidget because the analysis page has no Page index.
    m_pageControl->setCurrentWidget(m_tyreAnalysisPage);
    m_tyreAnalysisPage->open();
}

void MainWindow::exitProgram()
{
    // If the user declines, nothing changes and the connection stays open.
    if (!ui::Messages::warningQuestion(this, QStringLiteral("Programdan çıkmak istiyor musunuz?"),
                                       ui::Messages::Icon::Information))
        return;
    // Disconnecting commits what is pending. Should that fail, the window and its
    // connection stay as they were, with the work still open, so that the user can try again.
    try {
        m_fleet.Database.disconnect();
    } catch (const db::DbError &error) {
        ui::Messages::showError(this, error);
        return;
    }
    // close() runs closeEvent, which stores the layouts, and then the window deletes itself.
    close();
}

void MainWindow::openLookupForm(lookups::LookupList list)
{
    // Each definition form is a modal dialog on the stack, destroyed once exec() returns.
    lookups::LookupForm form(m_fleet, list, this);
    form.exec();
}

void MainWindow::openUserForm()
{
    catalog::UserForm form(m_catalog, this);
    form.exec();
}

void MainWindow::openCompanyForm()
{
    catalog::CompanyForm form(m_catalog, m_programFolder, this);
    form.exec();
}

void MainWindow::showAboutBox()
{
    AboutBox about(this);
    about.exec();
}

void MainWindow::openWebPage() { platform::openUrl(maker::webPage()); }

void MainWindow::sendMail() { platform::openUrl(maker::mailTo(QStringLiteral("Velsa Yazilim Pelvo Hakkinda..."))); }

void MainWindow::showProgramFolder()
{
    // The folder is made absolute with a trailing separator. For example, "/opt/pelvo" becomes
    // "/opt/pelvo/", or uses backslashes on Windows.
    const QString folder = QDir::toNativeSeparators(QDir(m_programFolder).absolutePath() + u'/');
    ui::Messages::information(this, u"Programın Çalıştığı Klasör :\n" + folder);
    platform::openUrl(QUrl::fromLocalFile(folder));
}

void showMainWindowOnLogin(catalog::LoginForm &login)
{
    // The login form is the connection's context, so the by-reference capture is used only while
    // the form exists. The window has no parent and is freed when it is closed.
    QObject::connect(&login, &catalog::LoginForm::loggedIn, &login, [&login] {
        // The printed company title is set before the window and its pages are built.
        ui::setPrintedCompanyTitle(login.companyTitle());
        auto *window = new MainWindow(*login.catalogModule(), *login.fleetModule(), login.programFolder());
        window->show();
    });
}

} // namespace pelvo::app
