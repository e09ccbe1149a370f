#pragma once

#include <QString>

// The title the X server holds for a window (its _NET_WM_NAME, read through a connection of
// our own): what the window manager draws and the task bar lists. Empty when the window has
// none yet.
QString x11WindowTitle(quintptr windowId);
