#include "app/forms/pelvo_application.h"
#include "platform/platform.h"
#include "platform/secret_environment.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    pelvo::platform::takeSecretsFromEnvironment(); // before any thread can read the environment
    // Qt would abort with a core dump and no word of the reason.
    if (!pelvo::platform::hasDisplay(argc, argv)) {
        std::fputs("Pelvo: pencereleri gösterecek ekran bulunamadı: DISPLAY ve WAYLAND_DISPLAY tanımlı değil, "
                   "QT_QPA_PLATFORM da verilmedi.\n",
                   stderr);
        return 1;
    }
    pelvo::platform::routeTerminationSignals();
    pelvo::app::PelvoApplication application(argc, argv);
    return application.run();
}
