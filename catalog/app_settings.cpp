#include "catalog/app_settings.h"

#include "platform/ini_file.h"
#include "catalog/startup_error.h"
#include "db/engine_environment.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace pelvo::catalog {

QString programFolder()
{
    return QCoreApplication::applicationDirPath();
}

QString settingsFolder(const QString &programFolder)
{
    return programFolder + u"/Ayarlar";
}

QString databaseFolderFile(const QString &programFolder)
{
    return settingsFolder(programFolder) + u"/Db_Ayar.ini";
}

DatabaseFolderResult readDatabaseFolder(const QString &programFolder)
{
    DatabaseFolderResult result;
    result.iniPath = databaseFolderFile(programFolder);
    platform::IniFile ini;
    result.fileFound = ini.load(result.iniPath);
    const QString section = QStringLiteral("DB_YOL");
    const QString key = QStringLiteral("Veri Tabanı Yol");
    result.keyFound = ini.contains(section, key);
    result.folder = ini.value(section, key);
    return result;
}

QString requireDatabaseFolder(const QString &programFolder)
{
    const DatabaseFolderResult result = readDatabaseFolder(programFolder);
    if (!result.fileFound)
        throw StartupError(u"Ayar dosyası bulunamadı: " + result.iniPath);
    if (!result.keyFound)
        throw StartupError(u"Ayar dosyasında [DB_YOL] bölümünde \"Veri Tabanı Yol\" anahtarı yok: " + result.iniPath);
    return result.folder;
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

QString catalogPath(const QString &dbFolder)
{
    return databasePath(dbFolder, QStringLiteral("FIRMA.FDB"));
}

QString fleetPath(const QString &dbFolder, const QString &dataYol)
{
    return databasePath(dbFolder, dataYol + u".Fdb");
}

} // namespace pelvo::catalog
