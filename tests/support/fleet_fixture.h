#pragma once

#include "db/fleet_module.h"
#include "tests/support/temp_database.h"

#include <memory>

namespace pelvo::test {

// A fresh fleet database with the fleet module connected to it.
class FleetFixture {
public:
    FleetFixture();

    db::FleetModule &dm() { return *m_dm; }
    void exec(const QString &sql);
    QVariant scalar(const QString &sql);
    // What another workstation sees: only committed work.
    QVariant committed(const QString &sql);
    // How many rows of `table` the module's connection has read so far by walking the whole
    // table rather than through an index: what an operation must not do on a long table.
    qint64 tableScanReads(const QString &table);
    // The id the engine gave the newest statement the module's connection holds prepared whose
    // text starts with `textStart` (0 for none): a statement prepared again gets a new id.
    qint64 newestStatementId(const QString &textStart);

private:
    qint64 attachmentId();

    TempDatabase m_temp; // outlives the module
    std::unique_ptr<db::FleetModule> m_dm;
};

} // namespace pelvo::test
