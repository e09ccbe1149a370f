#pragma once

#include "catalog/fleet_database_file.h"
#include "platform/clock.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace pelvo::setup {

// What a first installation needs: the database folder, the first company and the first
// user, and the program folder whose Ayarlar/Db_Ayar.ini is to name the database folder.
struct InstallationRequest {
    QString dataDir;
    QString companyCode;
    QString userName;
    QString password; // never printed or logged
    QString title;    // the company's title (UNVANI); empty leaves it empty
    QString programDir;
    // The moment that names the company's database file ("yyyy_HH_mm_ss").
    QDateTime now = platform::Clock::now();
};

// The files a successful installation created.
struct InstallationResult {
    QString catalogPath;  // <dataDir>/FIRMA.FDB
    QString templatePath; // <dataDir>/Bos_Data/DATA.FDB
    QString fleetPath;    // <dataDir>/<DATA_YOL>.Fdb
    QString dataYol;
    QString settingsPath;      // <programDir>/Ayarlar/Db_Ayar.ini
    QStringList replacedFiles; // empty databases an interrupted installation had left
};

// The company's database is named as the company form names it.
using catalog::fleetDatabaseName;

// Creates the catalog with one company and one user, the empty template, the company's
// database (a byte copy of the template) and Db_Ayar.ini. Refuses with SetupError when the
// folder is missing, when another installation is running in it, when any of the three
// database files already exists, or when the code, the user name or the password is empty.
// An existing database is never touched, except a catalog or template that holds no row at
// all, as an interrupted installation leaves it: that one is replaced. On a failure
// half-way, the files this call created are removed again, and only those.
InstallationResult initInstallation(const InstallationRequest &request);

} // namespace pelvo::setup
