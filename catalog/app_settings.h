#pragma once

#include <QString>

namespace pelvo::catalog {

// The folder of the running executable.
QString programFolder();

// "Ayarlar" beside the program: every settings file lives there. The program never creates it.
QString settingsFolder(const QString &programFolder);

// Ayarlar/Db_Ayar.ini, which names the database folder. Written by the installation only.
QString databaseFolderFile(const QString &programFolder);

// Reads [DB_YOL] "Veri Tabanı Yol" from Db_Ayar.ini, for start-up: a file that is missing,
// unreadable or a folder, or that lacks the key or leaves it empty, throws StartupError
// saying which and naming the file.
QString requireDatabaseFolder(const QString &programFolder);

// Database paths are the folder text, one separator and the file name; the folder text is
// passed on as it is (a trailing separator yields a doubled one). The separator is "\" for
// a Windows folder (one that starts with a drive letter or "\\", also after a server's
// name) and "/" otherwise, whatever letters the folder's names hold.
QString databasePath(const QString &dbFolder, const QString &fileName);
QString catalogPath(const QString &dbFolder);
QString fleetPath(const QString &dbFolder, const QString &dataYol);

} // namespace pelvo::catalog
