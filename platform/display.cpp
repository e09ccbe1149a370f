/*
 * Decides, before Qt starts, whether a display exists. Windows and macOS always count as having
 * one. Elsewhere, any of three environment variables, or a platform option among the arguments,
 * counts.
 */
#include "platform/platform.h"

#include <QByteArrayView>

namespace pelvo::platform {

#if defined(_WIN32) || defined(__APPLE__)
bool hasDisplay(int, char **) { return true; }
#else
bool hasDisplay(int argc, char **argv)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return true;
    // Qt takes its own options with one dash or two.
    for (int i = 1; i < argc; ++i) {
        const QByteArrayView argument(argv[i]);
        if (argument == "-platform" || argument == "--platform")
            return true;
    }
    return false;
}
#endif

} // namespace pelvo::platform
