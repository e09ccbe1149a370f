/*
 * Lists the user-defined indexes marked inactive in the system tables, switches each back on with
 * ALTER INDEX, and commits once after all of them in one transaction.
 */
#include "tools/pelvo_db/index_repair.h"

#include "db/connection.h"
#include "db/statement.h"
#include "db/transaction.h"

namespace pelvo::setup {

QStringList activateInactiveIndexes(db::Connection &connection)
{
    db::Transaction transaction(connection);
    QStringList names;
    // TRIM drops the padding of the fixed-width name, and COALESCE counts a NULL flag as zero.
    db::Statement query(transaction, QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES "
                                                    "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                                                    "AND COALESCE(RDB$INDEX_INACTIVE, 0) <> 0 ORDER BY 1"));
    query.execute();
    while (query.fetch())
        names.append(query.value(0).toString());
    for (const QString &name : std::as_const(names))
        transaction.executeImmediate(u"ALTER INDEX " + db::checkedIdentifier(name) + u" ACTIVE");
    transaction.commit();
    return names;
}

} // namespace pelvo::setup
