#pragma once

#include "tools/pelvo_db/demo_options.h"
#include "tools/pelvo_db/demo_writer.h"

#include <QString>

namespace pelvo::setup {

struct DemoSummary {
    QString fleetPath;
    qint64 vehicles = 0;
    qint64 tyres = 0;
    qint64 mountedTyres = 0;
    qint64 movements = 0;
    qint64 slips = 0;
    qint64 slipLines = 0;
};

// Fills the fleet database of the company `companyCode` (exact, case-sensitive, the first
// such company of the catalog, as the login picks it) with a demo fleet made from
// `options` alone: the same options give the same rows. Refuses with SetupError when the
// catalog, the company or its database file is missing, or when the database already
// holds vehicles. A run that fails half-way takes its rows back.
DemoSummary fillDemoData(const QString &dataDir, const QString &companyCode, const DemoOptions &options,
                         const demo::MovementProgress &progress = {});

} // namespace pelvo::setup
