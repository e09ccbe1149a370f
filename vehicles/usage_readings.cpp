/*
 * Reads the previous readings of the current slip's vehicle, and writes new ones onto every line
 * of the slip and onto the vehicle. readPreviousReadings queries the ARAC row through Tbl_Rapor.
 * writeReadings runs writeOntoLine on each line of Tbl_Olcum and then carryOntoVehicle once, all
 * inside one savepoint. On any exception the line edits are cancelled, the savepoint is rolled
 * back and the lines are re-read before the error is rethrown.
 */
#include "vehicles/usage_readings.h"

#include "db/db_error.h"
#include "db/fleet_module.h"
#include "db/record_not_found.h"

#include <QVariant>

namespace pelvo::vehicles {

namespace {

QVariant number(qint64 value) { return QVariant::fromValue<qlonglong>(value); }

// The difference of a reading that was not taken means nothing: it stays empty rather than
// count the whole previous reading as negative.
QVariant difference(qint64 previous, qint64 now) { return now == 0 ? QVariant() : number(now - previous); }

// Puts the current line into edit, sets all six columns and posts; the whole-number readings are
// written as floats. For example, previous 1200 and new 1350 give FARK_KM 150.
void writeOntoLine(db::Dataset &lines, const UsageReadings &readings)
{
    lines.edit();
    lines.fieldByName(QStringLiteral("KM")).setAsFloat(double(readings.previousKm));
    lines.fieldByName(QStringLiteral("MOTOR_SAAT")).setAsFloat(double(readings.previousEngineHours));
    lines.fieldByName(QStringLiteral("SON_KM")).setAsFloat(double(readings.newKm));
    lines.fieldByName(QStringLiteral("SON_MOTOR_SAAT")).setAsFloat(double(readings.newEngineHours));
    lines.fieldByName(QStringLiteral("FARK_KM")).setValue(difference(readings.previousKm, readings.newKm));
    lines.fieldByName(QStringLiteral("FARK_MOTOR_SAAT"))
        .setValue(difference(readings.previousEngineHours, readings.newEngineHours));
    lines.post();
}

void carryOntoVehicle(db::FleetModule &dm, const UsageReadings &readings)
{
    // Each taken reading gets its own UPDATE. The column name comes from this fixed table and is
    // put into the text; the values go as parameters.
    const struct {
        const char *column;
        qint64 value;
    } taken[] = {{"KM", readings.newKm}, {"MOTOR_SAAT", readings.newEngineHours}};
    for (const auto &reading : taken) {
        if (reading.value == 0)
            continue;
        db::Statement update(
            dm.Transaction,
            QStringLiteral("UPDATE ARAC SET %1 = :READING WHERE ID = :ID").arg(QString::fromLatin1(reading.column)));
        update.setParameter(QStringLiteral("READING"), number(reading.value));
        update.setParameter(QStringLiteral("ID"), number(readings.vehicleId));
        update.execute();
    }
}

} // namespace

UsageReadings readPreviousReadings(db::FleetModule &dm)
{
    db::Dataset &slips = dm.Tbl_Olcum_Fis;
    if (slips.currentRow() < 0)
        throw db::RecordNotFound(QStringLiteral("Kayıt Bulunamadı !"));
    UsageReadings readings;
    readings.vehicleId = slips.fieldByName(QStringLiteral("ARAC_ID")).asInteger();

    db::Dataset &vehicle = dm.Tbl_Rapor;
    // Tbl_Rapor's query is rebuilt on every call, so it is closed first to let the select be
    // replaced.
    vehicle.close();
    vehicle.clearSelect();
    vehicle.addSelectLine(QStringLiteral("SELECT * FROM ARAC "));
    vehicle.addSelectLine(QStringLiteral("WHERE ID=:P1 "));
    vehicle.setParameter(QStringLiteral("P1"), number(readings.vehicleId));
    vehicle.prepare();
    vehicle.open();
    const bool found = vehicle.recordCount() > 0;
    if (found) {
        readings.plate = vehicle.fieldByName(QStringLiteral("PLAKA")).asString();
        readings.previousKm = vehicle.fieldByName(QStringLiteral("KM")).asInteger();
        readings.previousEngineHours = vehicle.fieldByName(QStringLiteral("MOTOR_SAAT")).asInteger();
    }
    // Closed on both paths so that Tbl_Rapor is not left open.
    vehicle.close();
    if (!found)
        throw db::RecordNotFound(QStringLiteral("Araç Kaydı Bulunamadı !"));
    return readings;
}

void writeReadings(db::FleetModule &dm, const UsageReadings &readings)
{
    db::Dataset &lines = dm.Tbl_Olcum;
    // The loop leaves the dataset at its end, so this row is returned to on success.
    const int current = lines.currentRow();
    db::Savepoint writing(dm.Transaction);
    lines.disableControls();
    try {
        for (lines.first(); !lines.eof(); lines.next())
            writeOntoLine(lines, readings);
        carryOntoVehicle(dm, readings);
        writing.release();
    } catch (...) {
        // A failed cleanup must not replace the original error, which is rethrown below.
        try {
            lines.cancelUpdates();
            writing.rollback();
            lines.fullRefresh();
        } catch (const db::DbError &) {
            // The transaction itself is gone (a lost connection): nothing written here can be stored.
        }
        lines.enableControls();
        throw;
    }
    lines.moveTo(current);
    lines.enableControls();
}

} // namespace pelvo::vehicles
