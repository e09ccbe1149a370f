#pragma once

#include "catalog/app_settings.h"
#include "catalog/catalog_module.h"
#include "db/schema_script.h"
#include "tests/support/program_install.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace pelvo::test {

// A program folder whose database folder holds a fresh catalog and the empty template
// Bos_Data/DATA.FDB, with the catalog module connected as the login leaves it.
class DefinitionsFixture {
public:
    DefinitionsFixture()
    {
        QDir().mkpath(install.databaseFolder() + "/Bos_Data");
        db::createDatabaseFromScript(templatePath(), db::fleetSchemaScript());
        catalog.connectTo(catalogPath());
    }

    QString folder() const { return install.databaseFolder(); }
    QString catalogPath() const { return catalog::catalogPath(folder()); }
    QString templatePath() const { return folder() + "/Bos_Data/DATA.FDB"; }
    // What another workstation sees in the catalog: committed work only.
    QVariant committed(const QString &sql) const { return committedScalar(catalogPath(), sql); }
    // The database files of the folder itself (the catalog aside), in any case.
    QStringList fleetFiles() const
    {
        QStringList files = QDir(folder()).entryList({"*.fdb"}, QDir::Files);
        files.removeAll("FIRMA.FDB");
        files.sort();
        return files;
    }

    ProgramInstall install;
    catalog::CatalogModule catalog;
};

inline QByteArray fileDigest(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

} // namespace pelvo::test
