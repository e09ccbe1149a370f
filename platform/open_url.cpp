#include "platform/platform.h"
#include "platform/secret_environment.h"

#include <QDesktopServices>

namespace pelvo::platform {

bool openUrl(const QUrl &url)
{
    // The desktop's handler is a program of its own and inherits this process's
    // environment: no secret may still be in it.
    takeSecretsFromEnvironment();
    return QDesktopServices::openUrl(url);
}

} // namespace pelvo::platform
