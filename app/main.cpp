#include "app/forms/main_window.h"
#include "catalog/forms/login_form.h"
#include "app/forms/pelvo_application.h"
#include "platform/platform.h"
#include "platform/secret_environment.h"

#include <QDialog>

int main(int argc, char *argv[])
{
    pelvo::platform::takeSecretsFromEnvironment(); // before any thread can read the environment
    pelvo::platform::routeTerminationSignals();
    pelvo::app::PelvoApplication application(argc, argv);
    pelvo::platform::onTerminationRequest(&application, [] {
        // The login and other forms run modal loops of their own: close them, then the main loop.
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows) {
            if (auto *dialog = qobject_cast<QDialog *>(window); dialog && dialog->isVisible())
                dialog->done(QDialog::Rejected);
        }
        QCoreApplication::exit(0);
    });

    bool startupFailed = false;
    {
        pelvo::catalog::LoginForm login;
        pelvo::app::showMainWindowOnLogin(login);
        login.exec();
        startupFailed = login.startupFailed();
    }
    if (startupFailed)
        return 1;
    // Without a successful login there is no main window and nothing to run.
    auto *mainWindow = pelvo::app::MainWindow::instance();
    if (!mainWindow)
        return 0;
    // The program ends with its main window, whatever other windows are open.
    QObject::connect(mainWindow, &QObject::destroyed, &application, &QCoreApplication::quit);
    return application.exec();
}
