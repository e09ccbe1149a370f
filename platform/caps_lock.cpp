/*
 * Reads and sets Caps Lock in one of three ways, chosen at build time. Windows uses the thread's
 * key state and simulated key strokes. X11 opens a fresh server connection for each call and works
 * with XKB's locked modifiers. Any other build always reports the state as unknown and never
 * switches.
 */
#include "platform/platform.h"

#include <QGuiApplication>

#ifdef _WIN32
#include <windows.h>
#elif defined(PELVO_HAVE_X11)
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <memory>
#endif

namespace pelvo::platform {

#ifdef _WIN32

// The low bit of GetKeyState is the toggle state.
std::optional<bool> capsLockIsOn() { return (GetKeyState(VK_CAPITAL) & 1) != 0; }

bool switchCapsLockOn()
{
    BYTE keys[256] = {};
    if (!GetKeyboardState(keys))
        return false;
    // Zero means off and not held; a held key is left alone.
    if (keys[VK_CAPITAL] == 0) {
        // A press and a release make one keystroke, which toggles the lock on.
        keybd_event(VK_CAPITAL, 1, KEYEVENTF_EXTENDEDKEY, 0);
        keybd_event(VK_CAPITAL, 1, KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP, 0);
    }
    return true;
}

#elif defined(PELVO_HAVE_X11)

namespace {

// A connection of our own to the X server Qt runs on (same $DISPLAY); only under xcb.
using DisplayPtr = std::unique_ptr<Display, int (*)(Display *)>;

DisplayPtr openDisplay()
{
    // Under any other Qt platform there is no connection, so both calls give up.
    if (QGuiApplication::platformName() != u"xcb")
        return DisplayPtr(nullptr, XCloseDisplay);
    return DisplayPtr(XOpenDisplay(nullptr), XCloseDisplay);
}

std::optional<bool> lockedCapsLock(Display *display)
{
    XkbStateRec state{};
    if (XkbGetState(display, XkbUseCoreKbd, &state) != Success)
        return std::nullopt;
    return (state.locked_mods & LockMask) != 0;
}

} // namespace

std::optional<bool> capsLockIsOn()
{
    const DisplayPtr display = openDisplay();
    return display ? lockedCapsLock(display.get()) : std::nullopt;
}

bool switchCapsLockOn()
{
    const DisplayPtr display = openDisplay();
    if (!display)
        return false;
    // This holds only for a known, unlocked state. When the state is unknown, nothing is locked
    // and the re-read below yields false.
    if (lockedCapsLock(display.get()) == false) {
        XkbLockModifiers(display.get(), XkbUseCoreKbd, LockMask, LockMask);
        // Waits until the server has handled the request, so that the re-read sees the new state.
        XSync(display.get(), False);
    }
    return lockedCapsLock(display.get()).value_or(false);
}

#else

std::optional<bool> capsLockIsOn() { return std::nullopt; }

bool switchCapsLockOn() { return false; }

#endif

} // namespace pelvo::platform
