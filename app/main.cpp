#include "app/forms/pelvo_application.h"
#include "platform/platform.h"

int main(int argc, char *argv[])
{
    pelvo::platform::routeTerminationSignals();
    pelvo::app::PelvoApplication application(argc, argv);
    return application.run();
}
