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

} // namespace pelvo::test
