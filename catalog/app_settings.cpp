#include "catalog/app_settings.h"

#include "catalog/startup_error.h"
#include "db/engine_environment.h"
#include "platform/ini_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace pelvo::catalog {

QString programFolder() { return QCoreApplication::applicationDirPath(); }

QString settingsFolder(const QString &programFolder) { return programFolder + u"/Ayarlar"; }

QString databaseFolderFile(const QString &programFolder) { return settingsFolder(programFolder) + u"/Db_Ayar.ini"; }

QString requireDatabaseFolder(const QString &programFolder)
{
    const QString iniPath = databaseFolderFile(programFolder);
    const QString shownPath = QDir::toNativeSeparators(iniPath);
    const QFileInfo file(iniPath);
    if (file.isDir())
        throw StartupError(u"Veri tabanı ayar dosyasının yerinde bir klasör var:\n" + shownPath);
    if (!file.exists())
        throw StartupError(u"Veri tabanı ayar dosyası bulunamadı:\n" + shownPath);
    if (!file.isReadable())
        throw StartupError(u"Veri tabanı ayar dosyası okunamadı (okuma izni yok):\n" + shownPath);
    platform::IniFile ini;
    if (!ini.load(iniPath))
        throw StartupError(u"Veri tabanı ayar dosyası okunamadı:\n" + shownPath + u'\n' + ini.errorString());
    const QString section = QStringLiteral("DB_YOL");
    const QString key = QStringLiteral("Veri Tabanı Yol");
    if (!ini.contains(section, key))
        throw StartupError(u"Veri tabanı ayar dosyasında [DB_YOL] \"Veri Tabanı Yol\" değeri yok:\n" + shownPath);
    const QString folder = ini.value(section, key);
    // An empty folder would put the catalog at the root of the file system, where no
    // installation keeps it; the setting is what is wrong, and the message says so.
    if (folder.isEmpty())
        throw StartupError(u"Veri tabanı ayar dosyasında [DB_YOL] \"Veri Tabanı Yol\" değeri boş:\n" + shownPath);
    return folder;
}

QString databasePath(const QString &dbFolder, const QString &fileName)
{
    // The form of the path names a Windows location: a drive letter or a UNC start, also
    // behind a server's name ("server:C:\Data"). A backslash elsewhere is a letter of a
    // POSIX name ("/srv/a\b").
    QStringView path = dbFolder;
    if (db::EngineEnvironment::isRemotePath(dbFolder))
        path = path.mid(dbFolder.indexOf(u':') + 1);
    static const QRegularExpression windowsStart(QStringLiteral("^([A-Za-z]:|\\\\\\\\)"));
    const bool windowsFolder = windowsStart.match(path).hasMatch();
    return dbFolder + (windowsFolder ? u'\\' : u'/') + fileName;
}

QString catalogPath(const QString &dbFolder) { return databasePath(dbFolder, QStringLiteral("FIRMA.FDB")); }

QString fleetPath(const QString &dbFolder, const QString &dataYol) { return databasePath(dbFolder, dataYol + u".Fdb"); }

} // namespace pelvo::catalog
