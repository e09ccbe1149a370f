/*
 * Builds a fresh fleet database for dataset tests and fills it with parameterised inserts into
 * ARAC, LASTIK and LASTIK_HAREKET. All of these run in one transaction on one connection, which
 * the datasets made here share as well. Nothing here commits, so the rows are visible only through
 * that transaction until a test commits it. The transaction is declared after the connection, so
 * it is destroyed first.
 */
#include "tests/support/fleet_rows.h"

#include "db/statement.h"

using namespace pelvo::db;

FleetRows::FleetRows()
{
    m_connection.setDatabasePath(m_temp.createFleet());
    m_connection.connect();
}

void FleetRows::vehicle(int id, const QString &plate, const QString &make, const QVariant &km)
{
    Statement insert(m_transaction, "INSERT INTO ARAC (ID, PLAKA, MARKA, KM) VALUES (:ID, :PLAKA, :MARKA, :KM)");
    insert.setParameter("ID", id);
    insert.setParameter("PLAKA", plate);
    // A default make is a null QString and is bound as a null QVariant, so MARKA stays NULL. An
    // explicit "" is not null and is stored as empty text.
    insert.setParameter("MARKA", make.isNull() ? QVariant() : QVariant(make));
    insert.setParameter("KM", km);
    insert.execute();
}

void FleetRows::tyre(int id, const QVariant &vehicleId, const QString &make, const QString &serial, int condition,
                     const QVariant &price, const QVariant &warrantyEnd)
{
    Statement insert(m_transaction,
                     "INSERT INTO LASTIK (ID, ARAC_ID, MARKA, SERI_NO, DURUM, STOK_DURUM, FIYAT, GARANTI_BITIS_TARIHI) "
                     "VALUES (:ID, :ARAC_ID, :MARKA, :SERI_NO, :DURUM, :STOK_DURUM, :FIYAT, :TARIH)");
    insert.setParameter("ID", id);
    insert.setParameter("ARAC_ID", vehicleId);
    insert.setParameter("MARKA", make.isNull() ? QVariant() : QVariant(make));
    insert.setParameter("SERI_NO", serial);
    insert.setParameter("DURUM", condition);
    // STOK_DURUM is derived from the vehicle: 0 when vehicleId is null, and 1 for any vehicle.
    insert.setParameter("STOK_DURUM", vehicleId.isNull() ? 0 : 1);
    insert.setParameter("FIYAT", price);
    insert.setParameter("TARIH", warrantyEnd);
    insert.execute();
}

void FleetRows::movement(int id, int tyreId, const QVariant &vehicleId, const QDate &date, const QString &position,
                         const QVariant &cost, const QString &description)
{
    Statement insert(m_transaction,
                     "INSERT INTO LASTIK_HAREKET (ID, LASTIK_ID, ARAC_ID, TARIH, POZISYON, MALIYET, HAREKET_ACIKLAMA) "
                     "VALUES (:ID, :LASTIK_ID, :ARAC_ID, :TARIH, :POZISYON, :MALIYET, :ACIKLAMA)");
    insert.setParameter("ID", id);
    insert.setParameter("LASTIK_ID", tyreId);
    insert.setParameter("ARAC_ID", vehicleId);
    insert.setParameter("TARIH", date);
    insert.setParameter("POZISYON", position);
    insert.setParameter("MALIYET", cost);
    insert.setParameter("ACIKLAMA", description);
    insert.execute();
}

std::unique_ptr<Dataset> FleetRows::dataset(const QString &select, const QString &table, const QString &generator)
{
    // The dataset runs in the shared transaction, so it sees the rows inserted here before any
    // commit.
    auto dataset = std::make_unique<Dataset>(m_transaction, "Tbl_Test");
    dataset->define(select, table, generator);
    return dataset;
}

QVariant FleetRows::stored(const QString &table, const QString &column, int id)
{
    // Inside the writing transaction: what a post sent to the server, committed or not.
    Statement query(m_transaction, "SELECT " + column + " FROM " + table + " WHERE ID = :ID");
    query.setParameter("ID", id);
    return query.scalar();
}
