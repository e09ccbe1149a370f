#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QObject;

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

// Whether there is a display to show windows on. False on a Linux or other X11/Wayland
// desktop without DISPLAY and WAYLAND_DISPLAY, unless a platform is chosen through
// QT_QPA_PLATFORM or -platform: Qt would abort there. Call it before the application object.
bool hasDisplay(int argc, char **argv);

// Takes the process's termination signals (SIGTERM, Ctrl+C) away from every thread, to be
// handed to the event loop instead. Call it first in main(), before any thread exists.
void routeTerminationSignals();

// Calls `handler` in the event loop when the process is asked to terminate, so that the
// program can end in order: databases closed and pending work committed as at a normal
// end. Needs routeTerminationSignals(); nothing happens where there are no signals.
void onTerminationRequest(QObject *context, std::function<void()> handler);

// Opens a web page or a mailto: link with the desktop's handler. False when none took it.
bool openUrl(const QUrl &url);

} // namespace pelvo::platform
