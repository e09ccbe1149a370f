#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace pelvo::db {

enum class FieldKind { Integer, Decimal, Float, Boolean, Date, Time, DateTime, Text };

// The distinct texts of one column, each stored once. Lists repeat the same plates, makes
// and movement texts thousands of times, so a row holds a 4-byte id per text cell, and a
// filter or sort can work on the few distinct values instead of every cell. Texts are kept
// as the UTF-8 the server sent and made into a QString only when asked for: a million
// movements carry half a million distinct work order numbers, and a QString each would
// cost more than the bytes themselves.
class TextPool {
public:
    static constexpr uint32_t kNull = 0;

    TextPool();
    uint32_t intern(std::string_view utf8);
    uint32_t intern(const QString &text);
    // The id of a text already held, or -1.
    int64_t find(const QString &text) const;
    // Null for id 0 (kNull).
    QString text(uint32_t id) const;
    // Ids run from 0 (null) to size() - 1.
    uint32_t size() const { return uint32_t(m_bytes.size()); }

private:
    // One place of the open-addressed id table: the text's hash and its id (0: free).
    struct Slot {
        uint32_t hash = 0;
        uint32_t id = 0;
    };

    static uint32_t hashOf(std::string_view utf8);
    // The place holding `utf8`, or the free place where it belongs.
    Slot &slotFor(std::string_view utf8, uint32_t hash) const;
    void grow();
    std::string_view keep(std::string_view utf8);

    std::vector<std::unique_ptr<char[]>> m_chunks;
    size_t m_chunkUsed = 0;
    size_t m_chunkSize = 0;
    // Linear probing over a power-of-two table kept at most half full: no allocation per
    // text, and a probe rarely leaves its cache line.
    mutable std::vector<Slot> m_slots;
    std::vector<std::string_view> m_bytes; // by id
};

// One column of held rows. Numbers, dates and times are kept as 64-bit integers: whole
// numbers as they are, decimals as their digits at the column's scale, floating numbers as
// their bits, dates as Julian days, times as milliseconds of the day, date-times as
// milliseconds since Julian day 0.
struct ColumnData {
    FieldKind kind = FieldKind::Text;
    int scale = 0; // digits after the point, for Decimal
    std::vector<int64_t> numbers;
    std::vector<uint8_t> nulls;
    std::vector<uint32_t> textIds;
    TextPool texts;

    bool isText() const { return kind == FieldKind::Text; }
    bool isNull(int row) const { return isText() ? textIds[size_t(row)] == TextPool::kNull : nulls[size_t(row)] != 0; }

    void pushNull();
    void pushNumber(int64_t value);
    void pushText(std::string_view utf8);
};

// Rows held column by column.
class RowStore {
public:
    struct Spec {
        FieldKind kind;
        int scale;
    };

    void reset(const std::vector<Spec> &columns);
    void clearRows();
    void reserve(size_t rows);

    int rowCount() const { return m_rowCount; }
    int columnCount() const { return int(m_columns.size()); }
    const ColumnData &column(int index) const { return m_columns[size_t(index)]; }
    ColumnData &column(int index) { return m_columns[size_t(index)]; }

    // Called by a loader once every column has received its cell for the new row.
    void rowAppended() { ++m_rowCount; }
    void insertNullRow(int at);
    void removeRow(int at);

    bool isNull(int row, int column) const { return m_columns[size_t(column)].isNull(row); }
    QVariant value(int row, int column) const;
    // `value` must already have the column's kind (see normalizedValue()).
    void setValue(int row, int column, const QVariant &value);

private:
    std::vector<ColumnData> m_columns;
    int m_rowCount = 0;
};

// Converts a value given as text, number or date to the type a column of `kind` holds:
// qlonglong, double, bool, QDate, QTime, QDateTime or QString. An empty text is null.
// Text is read with "." as the decimal point and "," as thousands separator, and dates as
// "dd.MM.yyyy" (also ISO "yyyy-MM-dd"). Throws DbError for a text that is no such value.
QVariant normalizedValue(FieldKind kind, const QVariant &value);

// The value as the data layer shows it in text: numbers without thousands separators,
// dates "dd.MM.yyyy", times "HH:mm:ss".
QString valueText(FieldKind kind, const QVariant &value);

} // namespace pelvo::db
