#include "tyres/tyre_readings.h"

#include "db/statement.h"
#include "tyres/tyre_codes.h"

#include <QHash>

#include <algorithm>

namespace pelvo::tyres {

namespace {

std::optional<double> optionalNumber(const db::Statement &row, int column)
{
    if (row.isNull(column))
        return std::nullopt;
    return row.value(column).toDouble();
}

QHash<qint64, QString> readPlates(db::Transaction &transaction)
{
    db::Statement query(transaction, QStringLiteral("select ID, PLAKA from ARAC"));
    query.execute();
    QHash<qint64, QString> plates;
    while (query.fetch())
        plates.insert(query.value(0).toLongLong(), query.value(1).toString());
    return plates;
}

std::vector<TyreRecord> readTyres(db::Transaction &transaction)
{
    // The plates apart rather than joined: a fleet has a few thousand vehicles and a
    // hundred times as many tyres, and a lookup in memory costs less than one on the server.
    const QHash<qint64, QString> plates = readPlates(transaction);
    db::Statement query(
        transaction, QStringLiteral("select ID, SERI_NO, MARKA, MODEL, EBAT, DOT_NO, STOK_DURUM, FIYAT, "
                                    "GARANTI_BITIS_TARIHI, GARANTI_BITIS_KM, UYARI_KM, ARAC_ID, POZISYON from LASTIK"));
    query.execute();
    std::vector<TyreRecord> tyres;
    while (query.fetch()) {
        TyreRecord tyre;
        tyre.id = query.value(0).toLongLong();
        tyre.serial = query.value(1).toString();
        tyre.brand = query.value(2).toString();
        tyre.model = query.value(3).toString();
        tyre.size = query.value(4).toString();
        tyre.dot = query.value(5).toString();
        tyre.location = query.value(6).toInt();
        tyre.price = optionalNumber(query, 7);
        if (!query.isNull(8))
            tyre.warrantyEnd = query.value(8).toDate();
        tyre.warrantyKm = optionalNumber(query, 9);
        tyre.warningKm = optionalNumber(query, 10);
        // The plate and position only while the tyre is on the vehicle: elsewhere ARAC_ID may
        // still name the vehicle it last came from.
        if (tyre.location == code(Location::OnVehicle)) {
            tyre.plate = plates.value(query.value(11).toLongLong());
            tyre.position = query.value(12).toString();
        }
        tyres.push_back(std::move(tyre));
    }
    // In memory: the server would sort whole rows, texts and all.
    std::sort(tyres.begin(), tyres.end(), [](const TyreRecord &a, const TyreRecord &b) { return a.id < b.id; });
    return tyres;
}

struct Slip {
    qint64 vehicleId = 0;
    QDate date;
};

QHash<qint64, Slip> readSlips(db::Transaction &transaction)
{
    db::Statement query(transaction, QStringLiteral("select ID, ARAC_ID, TARIH from OLCUM_FIS"));
    query.execute();
    QHash<qint64, Slip> slips;
    while (query.fetch())
        slips.insert(query.value(0).toLongLong(), {query.value(1).toLongLong(), query.value(2).toDate()});
    return slips;
}

std::vector<Reading> readLines(db::Transaction &transaction, const QHash<qint64, Slip> &slips)
{
    db::Statement query(transaction, QStringLiteral("select ID, OLCUM_FIS_ID, LASTIK_ID, ARAC_ID, SON_KM, DERINLIK "
                                                    "from LASTIK_OLCUM where LASTIK_ID is not null "
                                                    "and SON_KM is not null and DERINLIK is not null"));
    query.execute();
    std::vector<Reading> readings;
    while (query.fetch()) {
        Reading reading;
        reading.lineId = query.value(0).toLongLong();
        reading.tyreId = query.value(2).toLongLong();
        reading.vehicleId = query.value(3).toLongLong();
        reading.km = query.value(4).toDouble();
        reading.depth = query.value(5).toDouble();
        const auto slip = slips.constFind(query.value(1).toLongLong());
        if (slip != slips.cend()) {
            reading.date = slip->date;
            if (slip->vehicleId != 0)
                reading.vehicleId = slip->vehicleId;
        }
        readings.push_back(reading);
    }
    return readings;
}

} // namespace

TyreReadings readTyreReadings(db::Transaction &transaction)
{
    TyreReadings result;
    result.tyres = readTyres(transaction);
    result.readings = readLines(transaction, readSlips(transaction));
    // Sorting here rather than on the server: the rows arrive as fast as they are stored,
    // and a sort of plain numbers in memory takes a fraction of that.
    std::sort(result.readings.begin(), result.readings.end(), [](const Reading &a, const Reading &b) {
        if (a.tyreId != b.tyreId)
            return a.tyreId < b.tyreId;
        if (a.date != b.date)
            return a.date < b.date; // a cleared date (null) sorts first
        if (a.km != b.km)
            return a.km < b.km;
        return a.lineId < b.lineId;
    });
    return result;
}

} // namespace pelvo::tyres
