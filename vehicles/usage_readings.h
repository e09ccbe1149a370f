#pragma once

#include <QString>

namespace pelvo::db {
class FleetModule;
}

namespace pelvo::vehicles {

// The odometer reading and engine hours of a slip's vehicle: those it had before, and those
// read now. An empty reading counts as 0.
struct UsageReadings {
    qint64 vehicleId = 0;
    QString plate;
    qint64 previousKm = 0;
    qint64 previousEngineHours = 0;
    qint64 newKm = 0;
    qint64 newEngineHours = 0;
};

// The vehicle of the current slip of Tbl_Olcum_Fis with its readings as committed, read
// through Tbl_Rapor in the second transaction: the previous readings are those stored before
// this slip, however often the readings are entered while it is open. The new readings are 0.
// Throws db::RecordNotFound when the slip or its vehicle is not there.
UsageReadings readPreviousReadings(db::FleetModule &dm);

// Writes the readings onto every line of the slip in Tbl_Olcum: KM and MOTOR_SAAT the
// previous ones, SON_KM and SON_MOTOR_SAAT the new ones, FARK_KM and FARK_MOTOR_SAAT new
// minus previous, so that the measurement list can show and total what was driven. A new
// reading of 0 was not taken: its difference is left empty, and the vehicle keeps its
// reading. A new reading that was taken becomes the vehicle's own KM or MOTOR_SAAT, so that
// the next slip offers it as previous.
//
// Everything is posted uncommitted, to be kept or withdrawn with the slip. It is written
// whole or not at all: if a write fails, the lines and the vehicle are as they were before
// the call and the error (db::DbError) is passed on.
void writeReadings(db::FleetModule &dm, const UsageReadings &readings);

} // namespace pelvo::vehicles
