#pragma once

#include "tests/support/temp_database.h"

#include <QString>

#include <optional>

namespace pelvo::test {

// A program folder with Ayarlar/Db_Ayar.ini pointing at a database folder that holds a
// fresh catalog, for tests of the login and the main window. Everything lives in a
// temporary folder of its own.
class ProgramInstall {
public:
    // Older: the catalog of an older installation, whose KULLANICI.SIFRE cannot hold a hash.
    enum class Catalog { Current, Older };
    explicit ProgramInstall(Catalog catalog = Catalog::Current);

    QString programFolder() const { return m_databases.path(QStringLiteral("program")); }
    QString settingsFolder() const { return programFolder() + QStringLiteral("/Ayarlar"); }
    QString databaseFolder() const { return m_databases.folder(); }
    QString acilisIni() const { return settingsFolder() + QStringLiteral("/Acilis.ini"); }
    QString dbAyarIni() const { return settingsFolder() + QStringLiteral("/Db_Ayar.ini"); }

    // Rewrites Db_Ayar.ini with `content` (UTF-8).
    void writeDbAyar(const QString &content) const;
    void writeAcilis(const QString &content) const;

    // Adds a company row to the catalog; with `createFleet` its fleet database is made too.
    void addCompany(const QString &code, const QString &dataYol, bool createFleet = true) const;
    // Adds a user whose SIFRE is the hash of `password`.
    void addUser(const QString &name, const QString &password) const;
    // Adds a user whose SIFRE is `password` itself, as older installations stored it.
    void addPlainUser(const QString &name, const QString &password) const;
    QString fleetPath(const QString &dataYol) const;
    void createFleet(const QString &dataYol) const;

private:
    void execute(const QString &sql, const QString &first, const QString &second) const;

    TempDatabase m_databases;
};

// The [section] key value of an INI file, read as plain UTF-8 text.
std::optional<QString> iniValue(const QString &path, const QString &section, const QString &key);

} // namespace pelvo::test
