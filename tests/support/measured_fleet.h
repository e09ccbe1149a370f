#pragma once

#include "db/transaction.h"

#include <QString>

#include <QDate>
#include <QVariant>

// A small fleet with known readings for the tyre analysis: vehicles, tyres and slips put in
// by plain inserts inside `transaction`, each slip holding one line per tyre named.
class MeasuredFleet {
public:
    explicit MeasuredFleet(pelvo::db::Transaction &transaction) : m_transaction(transaction) {}

    struct Tyre {
        int id = 1;
        QVariant vehicle = 1; // null: not on a vehicle
        int location = 1;     // STOK_DURUM
        QString serial = QStringLiteral("SN-1");
        QString brand = QStringLiteral("MARKA");
        QString model = QStringLiteral("MODEL");
        QString size = QStringLiteral("315/80R22.5");
        QString dot = {};
        QVariant price = {};
        QVariant warrantyEnd = {};
        QVariant warrantyKm = {};
        QVariant warningKm = {};
    };

    void vehicle(int id, const QString &plate);
    void tyre(const Tyre &tyre);
    // A slip of `vehicle` dated `date` whose new km reading is `km`, with a line of depth
    // `depth` for `tyre`.
    void reading(int tyre, int vehicle, const QDate &date, double km, double depth);
    // Readings written "A 2025-01-01 100000 10.00; B 2025-03-02 50000 9.5": vehicle 1 is A,
    // vehicle 2 is B.
    void readings(int tyre, const QString &table);

private:
    pelvo::db::Transaction &m_transaction;
    int m_slips = 0;
};
