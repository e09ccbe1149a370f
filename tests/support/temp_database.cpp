#include "tests/support/temp_database.h"

#include "db/schema_script.h"

namespace pelvo::test {

TempDatabase::TempDatabase() { m_dir.setAutoRemove(true); }

QString TempDatabase::createFleet(const QString &fileName) const
{
    const QString file = path(fileName);
    db::createDatabaseFromScript(file, db::fleetSchemaScript());
    return file;
}

QString TempDatabase::createCatalog(const QString &fileName) const
{
    const QString file = path(fileName);
    db::createDatabaseFromScript(file, db::catalogSchemaScript());
    return file;
}

} // namespace pelvo::test
