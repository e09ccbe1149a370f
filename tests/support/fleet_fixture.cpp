/*
 * Gives each test a fresh fleet database in its own temporary folder, with a fleet module
 * connected to it. exec() and scalar() run SQL inside the module's own transaction, so they see
 * its uncommitted work. committed() goes through a separate connection and sees only what has been
 * committed. The monitoring helpers take the attachment id from the module's transaction and then
 * use it to filter the MON$ tables.
 */
#include "tests/support/fleet_fixture.h"

namespace pelvo::test {

FleetFixture::FleetFixture() : m_dm(std::make_unique<db::FleetModule>())
{
    m_dm->Database.setDatabasePath(m_temp.createFleet());
    m_dm->Database.connect();
}

void FleetFixture::exec(const QString &sql)
{
    db::Statement statement(m_dm->Transaction, sql);
    statement.execute();
}

QVariant FleetFixture::scalar(const QString &sql)
{
    db::Statement statement(m_dm->Transaction, sql);
    return statement.scalar();
}

QVariant FleetFixture::committed(const QString &sql) { return committedScalar(m_dm->Database.databasePath(), sql); }

// The engine's monitoring tables are read from another connection: it then collects the
// module connection's figures as they are at that moment.
qint64 FleetFixture::attachmentId()
{
    return scalar(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).toLongLong();
}

qint64 FleetFixture::tableScanReads(const QString &table)
{
    // SUM over no matching rows gives NULL, and COALESCE turns that into 0 for a table never
    // scanned. The table name is compared as given, so it must match MON$TABLE_NAME exactly.
    return committed(QStringLiteral("SELECT COALESCE(SUM(r.MON$RECORD_SEQ_READS), 0) FROM MON$TABLE_STATS t "
                                    "JOIN MON$RECORD_STATS r ON r.MON$STAT_ID = t.MON$RECORD_STAT_ID "
                                    "JOIN MON$ATTACHMENTS a ON a.MON$STAT_ID = t.MON$STAT_ID "
                                    "WHERE a.MON$ATTACHMENT_ID = %1 AND t.MON$TABLE_NAME = '%2'")
                         .arg(attachmentId())
                         .arg(table))
        .toLongLong();
}

qint64 FleetFixture::newestStatementId(const QString &textStart)
{
    QString quoted = textStart;
    // Doubling single quotes keeps a text such as O'X a single literal inside the query, as
    // 'O''X'.
    quoted.replace(u'\'', QStringLiteral("''"));
    return committed(QStringLiteral("SELECT COALESCE(MAX(MON$STATEMENT_ID), 0) FROM MON$STATEMENTS "
                                    "WHERE MON$ATTACHMENT_ID = %1 AND MON$SQL_TEXT STARTING WITH '%2'")
                         .arg(attachmentId())
                         .arg(quoted))
        .toLongLong();
}

} // namespace pelvo::test
