/*
 * Makes databases in a temporary folder that is removed along with the object, building each one
 * from the program's schema scripts. An older catalog is made by rewriting the width of the SIFRE
 * column in the catalog script before running it. committedScalar() uses a connection of its own.
 */
#include "tests/support/temp_database.h"

#include "db/connection.h"
#include "db/schema_script.h"
#include "db/statement.h"
#include "db/transaction.h"

#include <QRegularExpression>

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

QString TempDatabase::createOlderCatalog(int passwordWidth, const QString &fileName) const
{
    static const QRegularExpression passwordColumn(QStringLiteral("(\\bSIFRE\\s+)VARCHAR\\(\\d+\\)"));
    QString script = db::catalogSchemaScript();
    // When the pattern matches nothing, the test aborts instead of quietly making a current
    // catalog.
    if (!script.contains(passwordColumn))
        qFatal("The catalog schema no longer declares SIFRE as VARCHAR");
    // \1 keeps "SIFRE" and the spacing after it, so with a width of 20, SIFRE VARCHAR(60) becomes
    // SIFRE VARCHAR(20).
    script.replace(passwordColumn, QStringLiteral("\\1VARCHAR(%1)").arg(passwordWidth));
    const QString file = path(fileName);
    db::createDatabaseFromScript(file, script);
    return file;
}

QVariant committedScalar(const QString &path, const QString &sql)
{
    db::Connection other;
    other.setDatabasePath(path);
    other.connect();
    db::Transaction transaction(other);
    db::Statement query(transaction, sql);
    return query.scalar();
}

} // namespace pelvo::test
