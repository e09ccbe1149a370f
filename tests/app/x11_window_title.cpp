/*
 * Reads a window's title as the X server holds it, over a display connection opened and closed for
 * each call. The _NET_WM_NAME property is requested as UTF8_STRING, and any failure yields an
 * empty string.
 */
#include "tests/app/x11_window_title.h"

// Xlib's macros (None, Bool, Status...) clash with Qt's names: kept to this file.
#include <X11/Xlib.h>

QString x11WindowTitle(quintptr windowId)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return {};
    const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char *data = nullptr;
    QString title;
    // Reads up to 1024 long units without deleting the property; for 8-bit data, count is the byte
    // length.
    if (XGetWindowProperty(display, Window(windowId), name, 0, 1024, False, utf8, &type, &format, &count, &remaining,
                           &data) == Success &&
        data) {
        title = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(count));
    }
    // Freed whenever Xlib handed back a buffer, even if the read did not succeed.
    if (data)
        XFree(data);
    XCloseDisplay(display);
    return title;
}
