#pragma once

#include "tools/pelvo_db/demo_options.h"
#include "tools/pelvo_db/demo_writer.h"

#include <QString>
#include <QStringList>

namespace pelvo::setup {

struct DemoSummary {
    QString fleetPath;
    qint64 vehicles = 0;
    qint64 tyres = 0;
    qint64 mountedTyres = 0;
    qint64 movements = 0;
    qint64 slips = 0;
    qint64 slipLines = 0;
    QStringList reactivatedIndexes; // found switched off, as an interrupted load left them
};

// Fills the fleet database of the company `companyCode` (exact, case-sensitive, the first
// such company of the catalog, as the login picks it) with a demo fleet made from
// `options` alone: the same options give the same rows. Refuses with SetupError when the
// catalog, the company or its database file is missing, when the options ask for more than
// memory allows, when another connection is writing to the database, or when it already
// holds vehicles. The check and the load are one unit no other run enters, written in one
// transaction: a run that fails or is killed leaves none of its rows. Indexes found
// switched off are switched on again first.
DemoSummary fillDemoData(const QString &dataDir, const QString &companyCode, const DemoOptions &options,
                         const demo::MovementProgress &progress = {});

} // namespace pelvo::setup
