/*
 * Holds query rows column by column: a non-text column keeps one 64-bit integer and one null flag
 * per row, and a text column keeps one 4-byte id per row into its own TextPool. Each TextPool
 * stores every distinct UTF-8 text once, in 64 KiB chunks, and finds it again through a
 * linear-probing hash table. value() and setValue() translate between these integer encodings and
 * QVariant. normalizedValue turns typed-in or scripted input into the QVariant type a column kind
 * holds and throws DbError for unreadable text. valueText formats a value back to text.
 */
#include "db/row_store.h"

#include "db/db_error.h"
#include "db/fb_values.h"

#include <QDateTime>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>

namespace pelvo::db {

namespace {
// A DateTime cell is stored as julianDay * kMsPerDay + milliseconds of the day, so division and
// remainder by this constant split it back into date and time.
constexpr int64_t kMsPerDay = 86400000;
}

// Id 0 is taken by an empty placeholder, so kNull never names a stored text, and a Slot whose id
// is 0 can mean a free place.
TextPool::TextPool() { m_bytes.emplace_back(); }

QString TextPool::text(uint32_t id) const
{
    // An interned empty text gets an id of its own, so a null cell and an empty text cell stay
    // distinct.
    if (id == kNull)
        return {};
    const std::string_view utf8 = m_bytes[id];
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// The hash is stored in each Slot, so probing can skip most mismatches without comparing bytes,
// and grow() can re-place entries without hashing again.
uint32_t TextPool::hashOf(std::string_view utf8) { return uint32_t(std::hash<std::string_view>{}(utf8)); }

TextPool::Slot &TextPool::slotFor(std::string_view utf8, uint32_t hash) const
{
    // The table size is a power of two (16, then doubled), so masking wraps the probe. For
    // example, a hash ending in 0x34 in a 16-place table starts at place 4, then tries 5, 6, and
    // so on. Because the table is kept at most half full, a free place always exists and the loop
    // ends. Callers must make sure m_slots is not empty first.
    const size_t mask = m_slots.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        Slot &slot = m_slots[at];
        if (slot.id == 0 || (slot.hash == hash && m_bytes[slot.id] == utf8))
            return slot;
    }
}

void TextPool::grow()
{
    // The new table is twice the size, or 16 on the first call. After the swap, m_slots is the new
    // empty table and `old` holds the entries. All entries are distinct, so each one only needs
    // the first free place from its stored hash.
    std::vector<Slot> old(std::max<size_t>(16, m_slots.size() * 2));
    old.swap(m_slots);
    const size_t mask = m_slots.size() - 1;
    for (const Slot &slot : old) {
        if (slot.id == 0)
            continue;
        size_t at = slot.hash & mask;
        while (m_slots[at].id != 0)
            at = (at + 1) & mask;
        m_slots[at] = slot;
    }
}

std::string_view TextPool::keep(std::string_view utf8)
{
    constexpr size_t kChunk = 64 * 1024;
    // A new chunk is started when the text does not fit in what is left of the current one, and
    // the rest of the old chunk stays unused. A text longer than 64 KiB gets a chunk of exactly
    // its own size. Chunks are never moved or freed while the pool lives, so the string_views in
    // m_bytes stay valid.
    if (m_chunks.empty() || m_chunkUsed + utf8.size() > m_chunkSize) {
        m_chunkSize = std::max(kChunk, utf8.size());
        m_chunks.push_back(std::make_unique<char[]>(m_chunkSize));
        m_chunkUsed = 0;
    }
    char *at = m_chunks.back().get() + m_chunkUsed;
    // An empty view may carry no data pointer, so nothing is copied for it.
    if (!utf8.empty())
        std::memcpy(at, utf8.data(), utf8.size());
    m_chunkUsed += utf8.size();
    return {at, utf8.size()};
}

uint32_t TextPool::intern(std::string_view utf8)
{
    // m_bytes counts the null placeholder too. A 16-place table therefore grows when the 8th id is
    // about to be added, which keeps it at most half full. On the first call m_slots is empty, so
    // the check is true and the table is created.
    if (2 * m_bytes.size() >= m_slots.size())
        grow();
    const uint32_t hash = hashOf(utf8);
    Slot &slot = slotFor(utf8, hash);
    // A text already held returns its existing id, so every repeat of a text in the column shares
    // one id.
    if (slot.id != 0)
        return slot.id;
    // The free place from slotFor is filled in directly. Nothing resizes m_slots between the
    // lookup and this write, so the reference is still valid.
    slot = {hash, uint32_t(m_bytes.size())};
    m_bytes.push_back(keep(utf8));
    return slot.id;
}

uint32_t TextPool::intern(const QString &text)
{
    // A null QString stays null (kNull). An empty but non-null one is interned as a text.
    if (text.isNull())
        return kNull;
    const QByteArray utf8 = text.toUtf8();
    return intern(std::string_view(utf8.constData(), size_t(utf8.size())));
}

int64_t TextPool::find(const QString &text) const
{
    // Before the first intern there is no table, and slotFor would compute its mask from size 0.
    // find never adds a text.
    if (m_slots.empty())
        return -1;
    const QByteArray utf8 = text.toUtf8();
    const std::string_view bytes(utf8.constData(), size_t(utf8.size()));
    const Slot &slot = slotFor(bytes, hashOf(bytes));
    return slot.id == 0 ? -1 : int64_t(slot.id);
}

void ColumnData::pushNull()
{
    // A text cell marks null by id 0 alone. A numeric cell pushes a placeholder 0 plus a flag, so
    // that numbers and nulls stay aligned row by row.
    if (isText()) {
        textIds.push_back(TextPool::kNull);
    } else {
        numbers.push_back(0);
        nulls.push_back(1);
    }
}

void ColumnData::pushNumber(int64_t value)
{
    numbers.push_back(value);
    nulls.push_back(0);
}

// Interning can add a new id to the column's pool or reuse an existing one.
void ColumnData::pushText(std::string_view utf8) { textIds.push_back(texts.intern(utf8)); }

void RowStore::reset(const std::vector<Spec> &columns)
{
    m_columns.clear();
    // Every old column, with its rows and pool, is dropped; the new columns are empty and have
    // only their kind and scale.
    m_columns.resize(columns.size());
    for (size_t i = 0; i < columns.size(); ++i) {
        m_columns[i].kind = columns[i].kind;
        m_columns[i].scale = columns[i].scale;
    }
    m_rowCount = 0;
}

void RowStore::clearRows()
{
    for (ColumnData &c : m_columns) {
        c.numbers.clear();
        c.nulls.clear();
        c.textIds.clear();
        // A fresh pool drops all chunks and ids. This is safe only because textIds was cleared
        // just above.
        c.texts = TextPool();
    }
    m_rowCount = 0;
}

void RowStore::reserve(size_t rows)
{
    for (ColumnData &c : m_columns) {
        // Only the vectors that the column's kind uses are reserved.
        if (c.isText()) {
            c.textIds.reserve(rows);
        } else {
            c.numbers.reserve(rows);
            c.nulls.reserve(rows);
        }
    }
}

// `at` may range from 0 to rowCount(). Every column shifts its later rows by one, so the cost
// grows with the rows after `at`.
void RowStore::insertNullRow(int at)
{
    for (ColumnData &c : m_columns) {
        if (c.isText()) {
            c.textIds.insert(c.textIds.begin() + at, TextPool::kNull);
        } else {
            c.numbers.insert(c.numbers.begin() + at, 0);
            c.nulls.insert(c.nulls.begin() + at, 1);
        }
    }
    ++m_rowCount;
}

// `at` must be an existing row. Any text the row held stays in its column's pool.
void RowStore::removeRow(int at)
{
    for (ColumnData &c : m_columns) {
        if (c.isText()) {
            c.textIds.erase(c.textIds.begin() + at);
        } else {
            c.numbers.erase(c.numbers.begin() + at);
            c.nulls.erase(c.nulls.begin() + at);
        }
    }
    --m_rowCount;
}

QVariant RowStore::value(int row, int column) const
{
    const ColumnData &c = m_columns[size_t(column)];
    // Null is checked first, so a null cell of any kind returns an invalid QVariant.
    if (c.isNull(row))
        return {};
    if (c.isText())
        return c.texts.text(c.textIds[size_t(row)]);
    const int64_t n = c.numbers[size_t(row)];
    switch (c.kind) {
    case FieldKind::Integer:
        return QVariant::fromValue<qlonglong>(n);
    case FieldKind::Decimal:
        // For a scale of 2, a stored 12345 reads back as 123.45.
        return double(n) / double(powerOfTen(c.scale));
    case FieldKind::Float:
        return std::bit_cast<double>(n);
    case FieldKind::Boolean:
        return n != 0;
    case FieldKind::Date:
        return QDate::fromJulianDay(n);
    case FieldKind::Time:
        return QTime::fromMSecsSinceStartOfDay(int(n));
    case FieldKind::DateTime:
        // Division gives the Julian day and the remainder gives the milliseconds. For example, day
        // 2451545 at noon is stored as 2451545 * 86400000 + 43200000.
        return QDateTime(QDate::fromJulianDay(n / kMsPerDay), QTime::fromMSecsSinceStartOfDay(int(n % kMsPerDay)));
    case FieldKind::Text:
        break;
    }
    return {};
}

void RowStore::setValue(int row, int column, const QVariant &value)
{
    ColumnData &c = m_columns[size_t(column)];
    const auto r = size_t(row);
    if (c.isText()) {
        // Replacing a text leaves the old text in the pool; only the id changes.
        c.textIds[r] = value.isNull() ? TextPool::kNull : c.texts.intern(value.toString());
        return;
    }
    // A null numeric cell also gets its number zeroed, so every null cell holds the same bits.
    c.nulls[r] = value.isNull() ? 1 : 0;
    if (value.isNull()) {
        c.numbers[r] = 0;
        return;
    }
    switch (c.kind) {
    case FieldKind::Integer:
    case FieldKind::Boolean:
        c.numbers[r] = value.toLongLong();
        break;
    case FieldKind::Decimal:
        // The value is rounded to the nearest stored unit. At scale 2, 123.456 becomes
        // llround(12345.6) = 12346.
        c.numbers[r] = std::llround(value.toDouble() * double(powerOfTen(c.scale)));
        break;
    case FieldKind::Float:
        c.numbers[r] = std::bit_cast<int64_t>(value.toDouble());
        break;
    case FieldKind::Date:
        c.numbers[r] = value.toDate().toJulianDay();
        break;
    case FieldKind::Time:
        c.numbers[r] = value.toTime().msecsSinceStartOfDay();
        break;
    case FieldKind::DateTime: {
        const QDateTime dt = value.toDateTime();
        c.numbers[r] = dt.date().toJulianDay() * kMsPerDay + dt.time().msecsSinceStartOfDay();
        break;
    }
    case FieldKind::Text:
        break;
    }
}

namespace {

QDate parseDate(const QString &text)
{
    // Formats are tried in order and the first valid date wins. "d.M.yyyy" catches single-digit
    // days and months that "dd.MM.yyyy" rejects.
    for (const QString &format :
         {QStringLiteral("dd.MM.yyyy"), QStringLiteral("d.M.yyyy"), QStringLiteral("yyyy-MM-dd")}) {
        const QDate date = QDate::fromString(text, format);
        if (date.isValid())
            return date;
    }
    return {};
}

[[noreturn]] void refuse(const QString &text, const char *what)
{
    // The message names the refused text and the kind of value it should have been.
    throw DbError(QStringLiteral("'%1' geçerli bir %2 değil.").arg(text, QString::fromUtf8(what)));
}

} // namespace

QVariant normalizedValue(FieldKind kind, const QVariant &value)
{
    if (value.isNull())
        return {};
    // Only QString input is trimmed. A blank text is null for every kind except Text.
    const bool isText = value.typeId() == QMetaType::QString;
    const QString text = isText ? value.toString().trimmed() : QString();
    if (isText && text.isEmpty() && kind != FieldKind::Text)
        return {};
    bool ok = true;
    switch (kind) {
    case FieldKind::Text:
        // Text keeps the original value as it came, without trimming.
        return value.toString();
    case FieldKind::Integer:
    case FieldKind::Boolean: {
        // A non-text, non-fraction value goes straight through toLongLong, so a bool true becomes
        // 1.
        const bool fraction = value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
        if (!isText && !fraction)
            return QVariant::fromValue<qlonglong>(value.toLongLong());
        // Commas are dropped as thousands separators, so "1,234" gives 1234. "12.5" and a double
        // 3.7 are refused as not whole, while 3.0 becomes 3.
        const double number = isText ? QString(text).remove(u',').toDouble(&ok) : value.toDouble();
        if (!ok || number != std::trunc(number))
            refuse(isText ? text : value.toString(), "tam sayı");
        // Beyond a 64-bit integer the number stays as it is, for the column's range check to
        // refuse by name; converted, it would turn into another number.
        if (!(std::abs(number) < 0x1p63))
            return number;
        return QVariant::fromValue<qlonglong>(qlonglong(number));
    }
    case FieldKind::Decimal:
    case FieldKind::Float: {
        if (!isText)
            return value.toDouble();
        // The same comma rule applies: "1,234.5" gives 1234.5.
        const double number = QString(text).remove(u',').toDouble(&ok);
        if (!ok)
            refuse(text, "sayı");
        return number;
    }
    case FieldKind::Date: {
        // A date-time given for a Date column keeps only its date.
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().date();
        const QDate date = isText ? parseDate(text) : value.toDate();
        if (!date.isValid())
            refuse(isText ? text : value.toString(), "tarih");
        return date;
    }
    case FieldKind::Time: {
        // Text is accepted only in "HH:mm:ss" form.
        const QTime time = isText ? QTime::fromString(text, QStringLiteral("HH:mm:ss")) : value.toTime();
        if (!time.isValid())
            refuse(text, "saat");
        return time;
    }
    case FieldKind::DateTime: {
        QDateTime dt = value.toDateTime();
        if (isText)
            dt = QDateTime::fromString(text, QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        // A text in the full format is taken as it is. A date-only text becomes that day at
        // midnight.
        if (isText && !dt.isValid())
            dt = QDateTime(parseDate(text), QTime(0, 0));
        if (!dt.isValid())
            refuse(text, "tarih");
        return dt;
    }
    }
    return value;
}

QString valueText(FieldKind kind, const QVariant &value)
{
    if (value.isNull())
        return {};
    switch (kind) {
    case FieldKind::Decimal:
    case FieldKind::Float:
        // Fifteen significant digits print 0.1 as "0.1" rather than its binary expansion. A very
        // large value switches to exponent form, for example "1e+20".
        return QString::number(value.toDouble(), 'g', 15);
    case FieldKind::Boolean:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldKind::Date:
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case FieldKind::Time:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case FieldKind::DateTime:
        return value.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    default:
        return value.toString();
    }
}

} // namespace pelvo::db
