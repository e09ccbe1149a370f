#pragma once

#include <QString>
#include <QUrl>

// Everything that differs between Windows and the other desktops lives behind these calls.
namespace pelvo::platform {

// Removes the per-user connection settings the database access layer may have stored
// under HKCU\Software\FIBC_Software\Aliases\<aliasName>, so that they cannot override the
// configured connections. Nothing to do where there is no Windows registry.
void RemoveAlias(const QString &aliasName);

// Switches Caps Lock on if it is off, so that typing produces capitals. True when Caps
// Lock is on afterwards; false when it could not be switched or the platform offers no
// way to do so (offscreen, Wayland).
bool switchCapsLockOn();

// Opens a web page or a mailto: link with the desktop's handler. False when none took it.
bool openUrl(const QUrl &url);

} // namespace pelvo::platform
