/*
 * Opens the database and probes each user table for a single row, stopping at the first table that
 * has one; a database error while opening or reading counts as not empty.
 */
#include "tools/pelvo_db/empty_database.h"

#include "db/connection.h"
#include "db/db_error.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "tools/pelvo_db/user_tables.h"

namespace pelvo::setup {

bool isEmptyDatabase(const QString &path)
{
    try {
        db::Connection connection;
        connection.setDatabasePath(path);
        connection.connect();
        db::Transaction transaction(connection);
        for (const QString &table : userTables(transaction)) {
            // The scalar is NULL when the table has no row.
            db::Statement firstRow(transaction, u"SELECT FIRST 1 1 FROM " + db::checkedIdentifier(table));
            if (!firstRow.scalar().isNull())
                return false;
        }
        return true;
    } catch (const db::DbError &) {
        return false;
    }
}

} // namespace pelvo::setup
