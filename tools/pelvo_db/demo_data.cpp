#include "tools/pelvo_db/demo_data.h"

#include "catalog/app_settings.h"
#include "db/connection.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "tools/pelvo_db/demo_simulation.h"
#include "tools/pelvo_db/index_repair.h"
#include "tools/pelvo_db/setup_error.h"
#include "tools/pelvo_db/user_tables.h"
#include "tyres/tyre_codes.h"

#include <QFileInfo>

namespace pelvo::setup {

namespace {

// Pages of the loading connection's own cache: the movement table's indexes stay in memory
// while a million rows are written, instead of going to the disk page by page.
constexpr int kLoadCachePages = 32768;

// DATA_YOL of the first company whose code is exactly `code`. The comparison is made here,
// not in SQL: the server would ignore trailing blanks.
QString companyDatabaseName(const QString &catalogPath, const QString &code)
{
    if (!QFileInfo::exists(catalogPath))
        throw SetupError(u"Katalog veritabanı bulunamadı: " + catalogPath);
    return withDatabaseContext(QStringLiteral("Katalog okunamadı"), catalogPath, [&] {
        db::Connection connection;
        connection.setDatabasePath(catalogPath);
        connection.connect();
        db::Transaction transaction(connection);
        db::Statement companies(transaction, QStringLiteral("SELECT FIRMA_KODU, DATA_YOL FROM FIRMA_TANIM"));
        companies.execute();
        while (companies.fetch()) {
            if (companies.value(0).toString() != code)
                continue;
            const QString name = companies.value(1).toString();
            if (name.isEmpty())
                throw SetupError(u"Firmanın veritabanı adı (DATA_YOL) boş: " + code + u" (" + catalogPath + u')');
            connection.disconnect();
            return name;
        }
        throw SetupError(u"Firma kodu bulunamadı: " + code + u" (" + catalogPath + u')');
    });
}

void validate(const DemoOptions &options)
{
    if (options.vehicles < 1 || options.vehicles > kMostDemoVehicles)
        throw SetupError(
            QStringLiteral("Araç sayısı 1 ile %1 arasında olmalı: %2").arg(kMostDemoVehicles).arg(options.vehicles));
    if (options.movements < 0 || options.movements > kMostDemoMovements)
        throw SetupError(QStringLiteral("Hareket sayısı 0 ile %1 arasında olmalı: %2")
                             .arg(kMostDemoMovements)
                             .arg(options.movements));
    if (!options.lastDay.isValid())
        throw SetupError(QStringLiteral("Geçmişin son günü geçersiz"));
}

constexpr int kLockConflict = 335544345; // isc_lock_conflict

QStringList tablesOf(db::Connection &connection)
{
    db::Transaction transaction(connection);
    const QStringList tables = userTables(transaction);
    transaction.commit();
    return tables;
}

// Switches on the indexes found off, then starts `load` holding every table for its own
// writes, so that checking the database and filling it are one unit no other run enters.
// Another connection's pending write on those tables makes either step fail at once.
QStringList prepareLoad(db::Connection &connection, db::Transaction &load, const QString &fleetPath)
{
    try {
        const QStringList reactivated = activateInactiveIndexes(connection);
        load.reserveForWriting(tablesOf(connection));
        load.start();
        return reactivated;
    } catch (const db::DbError &error) {
        if (!error.hasCode(kLockConflict))
            throw;
        throw SetupError(u"Firma veritabanına şu anda başka bir bağlantı yazıyor (başka bir demo yüklemesi ya da "
                         u"açık bir Pelvo); demo veri eklenmedi: " +
                         fleetPath);
    }
}

DemoSummary summarise(const QString &fleetPath, const demo::DemoFleet &fleet)
{
    DemoSummary summary;
    summary.fleetPath = fleetPath;
    summary.vehicles = qint64(fleet.vehicles.size());
    summary.tyres = qint64(fleet.tyres.size());
    for (const demo::DemoTyre &tyre : fleet.tyres)
        summary.mountedTyres += tyre.location == tyres::code(tyres::Location::OnVehicle) ? 1 : 0;
    summary.movements = qint64(fleet.movements.size());
    summary.slips = qint64(fleet.slips.size());
    summary.slipLines = qint64(fleet.slipLines.size());
    return summary;
}

} // namespace

DemoSummary fillDemoData(const QString &dataDir, const QString &companyCode, const DemoOptions &options,
                         const demo::MovementProgress &progress)
{
    validate(options);
    if (!QFileInfo(dataDir).isDir())
        throw SetupError(u"Veri klasörü bulunamadı: " + dataDir);
    const QString fleetPath =
        catalog::fleetPath(dataDir, companyDatabaseName(catalog::catalogPath(dataDir), companyCode));
    if (!QFileInfo::exists(fleetPath))
        throw SetupError(u"Firma veritabanı bulunamadı: " + fleetPath);

    return withDatabaseContext(QStringLiteral("Demo veriler yazılamadı"), fleetPath, [&] {
        db::Connection connection;
        connection.setDatabasePath(fleetPath);
        connection.setPageBuffers(kLoadCachePages);
        connection.connect();
        // One transaction from the check to the last row: a run that fails or is killed
        // leaves none of its rows.
        db::Transaction load(connection);
        const QStringList reactivated = prepareLoad(connection, load, fleetPath);
        try {
            if (db::Statement(load, QStringLiteral("SELECT COUNT(*) FROM ARAC")).scalar().toLongLong() > 0)
                throw SetupError(u"Firma veritabanında zaten araç var, demo veri eklenmedi: " + fleetPath);
            const demo::DemoFleet fleet = demo::simulateFleet(options);
            demo::writeFleet(load, fleet, progress);
            load.commit();
            connection.disconnect();
            DemoSummary summary = summarise(fleetPath, fleet);
            summary.reactivatedIndexes = reactivated;
            return summary;
        } catch (...) {
            load.rollback(); // the transaction's own end, and the connection's, would commit the rows
            throw;
        }
    });
}

} // namespace pelvo::setup
