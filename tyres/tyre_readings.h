#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace pelvo::db {
class Transaction;
}

namespace pelvo::tyres {

// What the analysis needs of one tyre's own row.
struct TyreRecord {
    qint64 id = 0;
    QString serial;
    QString brand;
    QString model;
    QString size;
    QString dot;
    QString plate;    // the vehicle's, while the tyre is on one
    QString position; // likewise
    int location = 0; // STOK_DURUM
    std::optional<double> price;
    std::optional<QDate> warrantyEnd;
    std::optional<double> warrantyKm;
    std::optional<double> warningKm;
};

// One measurement line that can be used: a depth taken at a known new km reading.
struct Reading {
    qint64 tyreId = 0;
    qint64 vehicleId = 0; // the slip's vehicle; 0 when the slip names none
    QDate date;           // the slip's date; null when it was cleared
    double km = 0;        // the vehicle's new km reading on the slip
    double depth = 0;
    qint64 lineId = 0;
};

// Every tyre, and every usable measurement line ordered by tyre and then as the lines were
// taken: by the slip's date, then km, then the line's key. The date comes before km because
// a tyre moved to another vehicle meets a second odometer; ordering by km alone would mix
// the two vehicles' readings.
struct TyreReadings {
    std::vector<TyreRecord> tyres; // ordered by key
    std::vector<Reading> readings;
};

// Reads the tyres and the lines in one pass each (no query per tyre: a fleet holds hundreds
// of thousands of lines). Lines without a depth or a new km reading are left out.
TyreReadings readTyreReadings(db::Transaction &transaction);

} // namespace pelvo::tyres
