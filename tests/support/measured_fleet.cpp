/*
 * Inserts vehicles, tyres and measurement slips for the analysis tests through the transaction it
 * was given, binding parameters by position. Each reading() makes one OLCUM_FIS header and one
 * LASTIK_OLCUM line. A running counter gives both rows the same id, starting at 1 and counting up
 * per MeasuredFleet.
 */
#include "tests/support/measured_fleet.h"

#include "db/statement.h"

void MeasuredFleet::vehicle(int id, const QString &plate)
{
    pelvo::db::Statement insert(m_transaction, QStringLiteral("INSERT INTO ARAC (ID, PLAKA) VALUES (:id, :plate)"));
    // Parameters are bound by their position in the placeholder order, not by name.
    insert.setParameter(0, id);
    insert.setParameter(1, plate);
    insert.execute();
}

void MeasuredFleet::tyre(const Tyre &t)
{
    pelvo::db::Statement insert(
        m_transaction,
        QStringLiteral(
            "INSERT INTO LASTIK (ID, ARAC_ID, STOK_DURUM, DURUM, SERI_NO, MARKA, MODEL, EBAT, DOT_NO, FIYAT, "
            "GARANTI_BITIS_TARIHI, GARANTI_BITIS_KM, UYARI_KM, POZISYON) VALUES (:id, :vehicle, :location, "
            "0, :serial, :brand, :model, :size, :dot, :price, :warranty, :warrantyKm, :warningKm, :pos)"));
    // The list follows the placeholders one for one. DURUM is fixed at 0 in the SQL and POZISYON
    // is always "ÖN SOL", so every tyre gets the same condition and position.
    const QVariantList values{t.id,
                              t.vehicle,
                              t.location,
                              t.serial,
                              t.brand,
                              t.model,
                              t.size,
                              t.dot,
                              t.price,
                              t.warrantyEnd,
                              t.warrantyKm,
                              t.warningKm,
                              QStringLiteral("ÖN SOL")};
    for (int i = 0; i < values.size(); ++i)
        insert.setParameter(i, values[i]);
    insert.execute();
}

void MeasuredFleet::reading(int tyre, int vehicle, const QDate &date, double km, double depth)
{
    const int slip = ++m_slips;
    pelvo::db::Statement header(
        m_transaction, QStringLiteral("INSERT INTO OLCUM_FIS (ID, ARAC_ID, TARIH) VALUES (:id, :vehicle, :date)"));
    header.setParameter(0, slip);
    header.setParameter(1, vehicle);
    header.setParameter(2, date);
    header.execute();
    pelvo::db::Statement line(
        m_transaction, QStringLiteral("INSERT INTO LASTIK_OLCUM (ID, OLCUM_FIS_ID, LASTIK_ID, ARAC_ID, KM, SON_KM, "
                                      "DERINLIK) VALUES (:id, :slip, :tyre, :vehicle, 0, :km, :depth)"));
    // The line reuses the slip's id. The km value goes into SON_KM, while KM is fixed at 0.
    const QVariantList values{slip, slip, tyre, vehicle, km, depth};
    for (int i = 0; i < values.size(); ++i)
        line.setParameter(i, values[i]);
    line.execute();
}

void MeasuredFleet::readings(int tyre, const QString &table)
{
    for (const QString &entry : table.split(u';', Qt::SkipEmptyParts)) {
        // simplified() collapses runs of spaces, so " A  2025-01-01 100000 10.00" still splits
        // into four parts. Any vehicle letter other than A means vehicle 2, and a badly written
        // date gives a null QDate.
        const QStringList parts = entry.simplified().split(u' ');
        if (parts.size() != 4)
            qFatal("a reading is \"vehicle date km depth\": %s", qPrintable(entry));
        reading(tyre, parts[0] == QStringLiteral("A") ? 1 : 2, QDate::fromString(parts[1], Qt::ISODate),
                parts[2].toDouble(), parts[3].toDouble());
    }
}
