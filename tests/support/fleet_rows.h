#pragma once

#include "db/connection.h"
#include "db/dataset.h"
#include "db/transaction.h"
#include "tests/support/temp_database.h"

#include <QDate>
#include <QVariant>

#include <memory>

// A fresh fleet database with rows put in by plain inserts, and datasets over it.
class FleetRows {
public:
    FleetRows();

    pelvo::db::Transaction &transaction() { return m_transaction; }

    void vehicle(int id, const QString &plate, const QString &make = {}, const QVariant &km = {});
    void tyre(int id, const QVariant &vehicleId, const QString &make, const QString &serial, int condition = 0,
              const QVariant &price = {}, const QVariant &warrantyEnd = {});
    void movement(int id, int tyreId, const QVariant &vehicleId, const QDate &date, const QString &position,
                  const QVariant &cost, const QString &description);

    std::unique_ptr<pelvo::db::Dataset> dataset(const QString &select, const QString &table = {},
                                                const QString &generator = {});
    // The value of one column of one row as stored, read past every dataset.
    QVariant stored(const QString &table, const QString &column, int id);

private:
    pelvo::test::TempDatabase m_temp;
    pelvo::db::Connection m_connection;
    pelvo::db::Transaction m_transaction{m_connection};
};
