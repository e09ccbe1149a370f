#pragma once

#include <QByteArray>
#include <QDate>
#include <QVariant>

#include <cstdint>

namespace pelvo::db {

class Transaction;

// The server counts dates in days since 17 November 1858.
constexpr qint64 kServerDateEpochJulianDay = 2400001;
// ...and times of day in units of 1/10000 second.
constexpr int kServerTimeUnitsPerMs = 10;

inline QDate serverDateToQDate(int32_t days) { return QDate::fromJulianDay(days + kServerDateEpochJulianDay); }
inline int32_t qDateToServerDate(QDate date) { return int32_t(date.toJulianDay() - kServerDateEpochJulianDay); }

// Raises 10 to a small power; scales of NUMERIC columns stay within 18 digits.
qint64 powerOfTen(int exponent);

// Reads a value of the given SQL type from `data` (not null).
QVariant decodeValue(unsigned type, int subType, int scale, unsigned length, const unsigned char *data,
                     Transaction &transaction);

// Reads a text blob by its id.
QByteArray readBlob(const unsigned char *blobId, Transaction &transaction);

// Writes `value` into `data` in the wire form `type` (see Statement): text as VARCHAR of
// at most `length` bytes (a longer one throws DbError rather than being cut), blobs as a
// new blob of the transaction.
void encodeValue(unsigned type, const QVariant &value, unsigned char *data, unsigned length, Transaction &transaction);

} // namespace pelvo::db
