#pragma once

#include "catalog/maker_contact.h"
#include "catalog/program_version.h"

#include <QString>

// The program's name and version as the windows, the about box and the mail links show
// them. The version is the CMake project's; the maker's name comes from maker_contact.h.
namespace pelvo::catalog::program {

// "Pelvo"
inline QString name() { return QStringLiteral(PELVO_PROGRAM_NAME); }
// "2.0.1"
inline QString version() { return QStringLiteral(PELVO_PROGRAM_VERSION); }
// "Velsa Pelvo": the maker's brand before the program's name.
inline QString brandedName() { return maker::brand() + u' ' + name(); }
// "Velsa Pelvo Programı"
inline QString productName() { return brandedName() + u" Programı"; }
// "Velsa Pelvo 2.0.1": the application's display name, the caption of error boxes.
inline QString displayName() { return brandedName() + u' ' + version(); }
// "Velsa Yazılım - Pelvo Programı 2.0.1": the login's and the main window's title.
inline QString windowTitle() { return maker::name() + u" - " + name() + u" Programı " + version(); }

} // namespace pelvo::catalog::program
