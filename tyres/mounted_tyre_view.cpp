/*
 * Maps the vehicle tab's tyre view to a word in an ini file and back. kNames pairs each
 * MountedTyreView with its stored word. Loading compares the file's upper-cased value with those
 * words; storing writes the matching word into the loaded file.
 */
#include "tyres/mounted_tyre_view.h"

#include "platform/ini_file.h"

#include <QDir>
#include <QFileInfo>

namespace pelvo::tyres {

namespace {

const QString kSection = QStringLiteral("GORUNUM");
const QString kKey = QStringLiteral("LASTIK_LISTESI");

struct ViewName {
    MountedTyreView view;
    const char16_t *name;
};

const ViewName kNames[] = {
    {MountedTyreView::List, u"LISTE"},
    {MountedTyreView::ListAndDiagram, u"LISTE_VE_SEMA"},
    {MountedTyreView::Diagram, u"SEMA"},
};

} // namespace

QString mountedTyreViewFile(const QString &programFolder)
{
    return programFolder + QStringLiteral("/Ayarlar/Arac_Lastik_Gorunum.ini");
}

MountedTyreView loadMountedTyreView(const QString &programFolder)
{
    platform::IniFile ini;
    ini.load(mountedTyreViewFile(programFolder));
    // The value is upper-cased first, so "sema" or "Liste_Ve_Sema" are read too. A value that
    // matches no word falls through to List.
    const QString stored = ini.value(kSection, kKey).toUpper();
    for (const ViewName &entry : kNames) {
        if (stored == QString::fromUtf16(entry.name))
            return entry.view;
    }
    return MountedTyreView::List;
}

bool storeMountedTyreView(const QString &programFolder, MountedTyreView view)
{
    const QString path = mountedTyreViewFile(programFolder);
    platform::IniFile ini;
    // The file is loaded first so that saving writes its other sections and keys back along with
    // the new value.
    ini.load(path);
    for (const ViewName &entry : kNames) {
        if (entry.view == view)
            ini.setValue(kSection, kKey, QString::fromUtf16(entry.name));
    }
    // The settings folder is created when missing, so the first save in a fresh program folder can
    // succeed.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return ini.save(path);
}

} // namespace pelvo::tyres
