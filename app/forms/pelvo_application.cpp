#include "app/forms/pelvo_application.h"

#include "app/forms/main_window.h"
#include "catalog/catalog_module.h"
#include "catalog/forms/login_form.h"
#include "catalog/program_identity.h"
#include "db/fleet_module.h"
#include "platform/platform.h"
#include "ui/messages.h"

#include <QDialog>

#include <exception>

namespace pelvo::app {

PelvoApplication::PelvoApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(catalog::program::name());
    // Not the display name: Qt would append that to every title the window system shows
    // ("Uyarı — Velsa Pelvo 2.0.1"). The program's title is the error display's caption.
    ui::Messages::setProgramTitle(catalog::program::displayName());
    setApplicationVersion(catalog::program::version());
    setOrganizationName(catalog::maker::name());
    platform::onTerminationRequest(this, [this] { endOnRequest(); });
}

// Here the application is still whole: what its base would otherwise destroy last, after
// the windows are gone as windows, is ended first and in order.
PelvoApplication::~PelvoApplication() { endInOrder(); }

int PelvoApplication::run()
{
    {
        catalog::LoginForm login;
        showMainWindowOnLogin(login);
        login.exec();
        if (login.startupFailed())
            return 1;
    }
    // Without a successful login there is no main window and nothing to run.
    MainWindow *mainWindow = MainWindow::instance();
    if (!mainWindow || m_endRequested)
        return 0;
    // The program ends with its main window, whatever other windows are open.
    connect(mainWindow, &QObject::destroyed, this, &QCoreApplication::quit);
    return exec();
}

// As if the user had closed every window: the login and other forms run modal loops of
// their own, so they are closed first (a card withdraws its work), then the main window,
// which stores its layouts; then every loop ends.
void PelvoApplication::endOnRequest()
{
    m_endRequested = true;
    const auto windows = topLevelWidgets();
    for (QWidget *window : windows) {
        if (auto *dialog = qobject_cast<QDialog *>(window); dialog && dialog->isVisible())
            dialog->done(QDialog::Rejected);
    }
    if (MainWindow *mainWindow = MainWindow::instance())
        mainWindow->close();
    QCoreApplication::exit(0);
}

// The main window's grids watch the fleet module's datasets, so the window goes before the
// modules; the modules go newest first, each disconnecting its database, which commits
// what is pending.
void PelvoApplication::endInOrder()
{
    delete MainWindow::instance();
    delete findChild<catalog::ReportModule *>(QString(), Qt::FindDirectChildrenOnly);
    delete findChild<db::FleetModule *>(QString(), Qt::FindDirectChildrenOnly);
    delete findChild<CatalogModule *>(QString(), Qt::FindDirectChildrenOnly);
}

bool PelvoApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        ui::Messages::showError(activeWindow(), error);
        return false;
    }
}

} // namespace pelvo::app
