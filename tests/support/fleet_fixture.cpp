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

qint64 FleetFixture::tableScanReads(const QString &table)
{
    // Read from another connection: the engine collects the module's figures as they are now.
    const qint64 attachment = scalar(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).toLongLong();
    return committed(QStringLiteral("SELECT COALESCE(SUM(r.MON$RECORD_SEQ_READS), 0) FROM MON$TABLE_STATS t "
                                    "JOIN MON$RECORD_STATS r ON r.MON$STAT_ID = t.MON$RECORD_STAT_ID "
                                    "JOIN MON$ATTACHMENTS a ON a.MON$STAT_ID = t.MON$STAT_ID "
                                    "WHERE a.MON$ATTACHMENT_ID = %1 AND t.MON$TABLE_NAME = '%2'")
                         .arg(attachment)
                         .arg(table))
        .toLongLong();
}

} // namespace pelvo::test
