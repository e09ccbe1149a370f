#include "app/forms/pelvo_application.h"

#include "ui/messages.h"

#include <exception>

namespace pelvo::app {

PelvoApplication::PelvoApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Pelvo"));
    // Not the display name: Qt would append that to every title the window system shows
    // ("Uyarı — Velsa Pelvo 2.0.1"). The program's title is the error display's caption.
    ui::Messages::setProgramTitle(QStringLiteral("Velsa Pelvo 2.0.1"));
    setApplicationVersion(QStringLiteral("2.0.1"));
    setOrganizationName(QStringLiteral("Velsa Yazılım"));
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
