#pragma once

#include <QString>

namespace pelvo::tyres {

// How the vehicle tab shows the tyres on the selected vehicle: the list alone, the list with
// the wheel diagram beside it, or the diagram in its place.
enum class MountedTyreView { List, ListAndDiagram, Diagram };

// The user's choice kept between runs in Ayarlar/Arac_Lastik_Gorunum.ini, [GORUNUM]
// LASTIK_LISTESI = LISTE, LISTE_VE_SEMA or SEMA. A missing file or a value it does not know
// gives the list alone, as the tab always showed it.
QString mountedTyreViewFile(const QString &programFolder);
MountedTyreView loadMountedTyreView(const QString &programFolder);
// False when the file cannot be written; the other lines of the file are kept.
bool storeMountedTyreView(const QString &programFolder, MountedTyreView view);

} // namespace pelvo::tyres
