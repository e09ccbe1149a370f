#pragma once

#include "db/connection.h"
#include "db/statement.h"
#include "db/transaction.h"

#include <QStringList>

namespace pelvo::test {

// Runs a query on a database file and returns every row as its cells' texts joined by
// "|" (NULL as "<null>"), so that whole tables can be compared and searched in tests.
inline QStringList queryRows(const QString &databasePath, const QString &sql)
{
    db::Connection connection;
    connection.setDatabasePath(databasePath);
    connection.connect();
    QStringList rows;
    {
        db::Transaction transaction(connection);
        db::Statement query(transaction, sql);
        query.execute();
        while (query.fetch()) {
            QStringList cells;
            for (int i = 0; i < query.columnCount(); ++i)
                cells.append(query.isNull(i) ? QStringLiteral("<null>") : query.value(i).toString());
            rows.append(cells.join(u'|'));
        }
        query.closeCursor();
        transaction.commit();
    }
    connection.disconnect();
    return rows;
}

} // namespace pelvo::test
