#include "app/forms/pelvo_application.h"

#include "catalog/program_identity.h"
#include "ui/messages.h"

#include <exception>

namespace pelvo::app {

PelvoApplication::PelvoApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(catalog::program::name());
    setApplicationDisplayName(catalog::program::displayName());
    setApplicationVersion(catalog::program::version());
    setOrganizationName(catalog::maker::name());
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
