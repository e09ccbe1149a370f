#include "catalog/app_settings.h"

#include "platform/ini_file.h"
#include "catalog/startup_error.h"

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
    // The folder names a Windows location (also one reached through a server, such as
    // "server:C:\Data") when it holds a backslash or a drive letter.
    static const QRegularExpression driveLetter(QStringLiteral("(^|:)[A-Za-z]:"));
    const bool windowsFolder = dbFolder.contains(u'\\') || driveLetter.match(dbFolder).hasMatch();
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
