/*
 * Converts between the client's raw message buffers and Qt values: decodeValue reads one column by
 * its SQL type, and encodeValue writes one parameter, using blobs of the caller's transaction for
 * blob types. Bytes are copied with memcpy, so buffer offsets need no alignment.
 */
#include "db/fb_values.h"

#include "db/connection.h"
#include "db/db_error.h"
#include "db/fb_call.h"
#include "db/firebird_client.h"
#include "db/transaction.h"

#include <firebird/Interface.h>

#include <cmath>
#include <cstring>

using namespace Firebird;

namespace pelvo::db {

// Multiplies in a loop; a zero or negative exponent returns 1.
qint64 powerOfTen(int exponent)
{
    qint64 result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

namespace {

template <typename T> T load(const unsigned char *data)
{
    T value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

template <typename T> void store(unsigned char *data, T value) { std::memcpy(data, &value, sizeof value); }

QVariant scaled(qint64 mantissa, int scale)
{
    if (scale >= 0)
        return QVariant::fromValue<qlonglong>(mantissa);
    // A negative scale places the decimal point: mantissa 12345 at scale -2 gives 12345 / 100 =
    // 123.45 as a double, while a scale of zero or above returns the mantissa unchanged as an
    // integer.
    return double(mantissa) / double(powerOfTen(-scale));
}

// Integer division drops the sub-millisecond part: 432000005 units become 43200000 ms, which is
// 12:00:00.000.
QTime serverTimeToQTime(ISC_TIME time) { return QTime::fromMSecsSinceStartOfDay(int(time / kServerTimeUnitsPerMs)); }

ISC_TIME qTimeToServerTime(QTime time) { return ISC_TIME(time.msecsSinceStartOfDay()) * kServerTimeUnitsPerMs; }

} // namespace

QByteArray readBlob(const unsigned char *blobId, Transaction &transaction)
{
    IAttachment *attachment = transaction.connection().attachment();
    ITransaction *handle = transaction.handle();
    ISC_QUAD id = load<ISC_QUAD>(blobId);
    return withStatus([&](ThrowStatusWrapper *status) {
        QByteArray bytes;
        IBlob *blob = attachment->openBlob(status, handle, &id, 0, nullptr);
        auto release = qScopeGuard([blob] { blob->release(); });
        char chunk[32768];
        // Reads up to 32768 bytes per call; RESULT_SEGMENT marks a partial segment with more to
        // come, and any other result, such as no more data, ends the loop.
        for (;;) {
            unsigned got = 0;
            const int result = blob->getSegment(status, sizeof chunk, chunk, &got);
            if (result != IStatus::RESULT_OK && result != IStatus::RESULT_SEGMENT)
                break;
            bytes.append(chunk, got);
        }
        blob->close(status); // a closed blob is released by the client
        // Dismissed so the guard does not release a blob that close already released; if close
        // throws, the guard still releases it.
        release.dismiss();
        return bytes;
    });
}

QVariant decodeValue(unsigned type, int subType, int scale, unsigned length, const unsigned char *data,
                     Transaction &transaction)
{
    switch (type) {
    case SQL_VARYING: {
        // The first two bytes hold the byte count, and the UTF-8 text follows them.
        const auto length = load<unsigned short>(data);
        return QString::fromUtf8(reinterpret_cast<const char *>(data + 2), length);
    }
    case SQL_TEXT: {
        // Fixed-width text arrives padded with blanks.
        QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), length);
        while (text.endsWith(u' '))
            text.chop(1);
        return text;
    }
    case SQL_SHORT:
        return scaled(load<int16_t>(data), scale);
    case SQL_LONG:
        return scaled(load<int32_t>(data), scale);
    case SQL_INT64:
        return scaled(load<int64_t>(data), scale);
    case SQL_FLOAT:
        return double(load<float>(data));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return load<double>(data);
    case SQL_BOOLEAN:
        return load<unsigned char>(data) != 0;
    case SQL_TYPE_DATE:
        return serverDateToQDate(load<ISC_DATE>(data));
    case SQL_TYPE_TIME:
        return serverTimeToQTime(load<ISC_TIME>(data));
    case SQL_TIMESTAMP: {
        const auto ts = load<ISC_TIMESTAMP>(data);
        return QDateTime(serverDateToQDate(ts.timestamp_date), serverTimeToQTime(ts.timestamp_time));
    }
    case SQL_BLOB: {
        const QByteArray bytes = readBlob(data, transaction);
        // Sub-type 1 is read as UTF-8 text; any other sub-type is returned as raw bytes.
        if (subType == 1)
            return QString::fromUtf8(bytes);
        return bytes;
    }
    default:
        // Any other type code throws DbError with the code in its message.
        throw DbError(QStringLiteral("Desteklenmeyen sütun türü: %1").arg(type));
    }
}

void encodeValue(unsigned type, const QVariant &value, unsigned char *data, unsigned length, Transaction &transaction)
{
    // Only INT64, DOUBLE, DATE, TIME, TIMESTAMP and BLOB have their own form; every other type is
    // written as VARCHAR by the default branch.
    switch (type) {
    case SQL_INT64:
        store<int64_t>(data, value.toLongLong());
        return;
    case SQL_DOUBLE:
        store<double>(data, value.toDouble());
        return;
    case SQL_TYPE_DATE:
        store<ISC_DATE>(data, qDateToServerDate(value.toDate()));
        return;
    case SQL_TYPE_TIME:
        store<ISC_TIME>(data, qTimeToServerTime(value.toTime()));
        return;
    case SQL_TIMESTAMP: {
        const QDateTime dt = value.toDateTime();
        ISC_TIMESTAMP ts{qDateToServerDate(dt.date()), qTimeToServerTime(dt.time())};
        store(data, ts);
        return;
    }
    case SQL_BLOB: {
        // A QByteArray is stored as given; any other value is converted to a string and sent as
        // UTF-8.
        const QByteArray bytes =
            value.typeId() == QMetaType::QByteArray ? value.toByteArray() : value.toString().toUtf8();
        IAttachment *attachment = transaction.connection().attachment();
        ITransaction *handle = transaction.handle();
        withStatus([&](ThrowStatusWrapper *status) {
            ISC_QUAD id{};
            IBlob *blob = attachment->createBlob(status, handle, &id, 0, nullptr);
            auto release = qScopeGuard([blob] { blob->release(); });
            // Written in pieces of at most 32768 bytes, so 70000 bytes go as 32768, 32768 and
            // 4464.
            for (qsizetype at = 0; at < bytes.size(); at += 32768) {
                const auto part = std::min<qsizetype>(32768, bytes.size() - at);
                blob->putSegment(status, unsigned(part), bytes.constData() + at);
            }
            blob->close(status);
            release.dismiss();
            // The id goes into the parameter only after a successful close.
            store(data, id);
        });
        return;
    }
    default: {
        // Never cut: a value must be stored as it was given, or not at all.
        const QByteArray bytes = value.toString().toUtf8();
        // A 10-byte text with length 8 throws; a length above 65535 also throws, since the count
        // must fit the two-byte prefix written next.
        if (qsizetype(length) < bytes.size() || length > 0xFFFF)
            throw DbError(QStringLiteral("Metin gönderilemedi: %1 bayt, yer %2 bayt.").arg(bytes.size()).arg(length));
        store<unsigned short>(data, static_cast<unsigned short>(bytes.size()));
        std::memcpy(data + 2, bytes.constData(), size_t(bytes.size()));
        return;
    }
    }
}

} // namespace pelvo::db
