/*
 * Lists the names of the user tables in the transaction's database from the RDB$RELATIONS system
 * table, one fetched row per table.
 */
#include "tools/pelvo_db/user_tables.h"

#include "db/statement.h"

namespace pelvo::setup {

QStringList userTables(db::Transaction &transaction)
{
    // A null system flag counts as a user relation, a relation with view BLR is a view, and TRIM
    // drops the blanks padding the stored name.
    db::Statement query(transaction, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                                    "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL"));
    query.execute();
    QStringList tables;
    while (query.fetch())
        tables.append(query.value(0).toString());
    return tables;
}

} // namespace pelvo::setup
