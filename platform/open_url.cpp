#include "platform/platform.h"

#include <QDesktopServices>

namespace pelvo::platform {

bool openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace pelvo::platform
