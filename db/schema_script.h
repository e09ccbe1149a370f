#pragma once

#include <QString>
#include <QStringList>

namespace pelvo::db {

class Connection;

// The SQL scripts that create the two kinds of database, kept with the program.
QString catalogSchemaScript();
QString fleetSchemaScript();

// Splits a script into statements at its terminator (";" unless "SET TERM" changes it),
// leaving out comments and empty statements.
QStringList splitScript(const QString &script);

// Runs every statement of `script` and commits.
void runScript(Connection &connection, const QString &script);

// Creates a database file at `path` (dialect 3, UTF8) and runs `script` on it.
void createDatabaseFromScript(const QString &path, const QString &script);

} // namespace pelvo::db
