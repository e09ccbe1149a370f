#pragma once

#include <QString>
#include <QUrl>

#include <optional>

class QCoreApplication;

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

// Whether Caps Lock is on; nothing when the platform cannot tell (offscreen, Wayland).
std::optional<bool> capsLockIsOn();

// Ends the event loops in an orderly way when the process is asked to terminate (SIGTERM,
// Ctrl+C), so that the databases are closed and pending work committed as at a normal end.
void quitOnTerminationRequest(QCoreApplication &application);

// Opens a web page or a mailto: link with the desktop's handler. False when none took it.
bool openUrl(const QUrl &url);

} // namespace pelvo::platform
