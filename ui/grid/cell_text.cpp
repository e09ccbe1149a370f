/*
 * Turns held column values into cell text and back again. Held cells go from storedCellText to
 * numberCellText, which decodes the int64 by field kind. Values being edited go through
 * valueCellText. Typed text is parsed back by cellValueFromText. A column with a non-empty
 * valueTexts map is a code column: its texts take the place of number formatting both ways, and it
 * aligns left.
 */
#include "ui/grid/cell_text.h"

#include <bit>
#include <cmath>

namespace pelvo::ui {

namespace {

// A DateTime number is split by this value: the quotient is the Julian day and the remainder is
// milliseconds since midnight. A remainder of 3600000, for example, reads as 01:00.
constexpr int64_t kMsPerDay = 86400000;

bool isNumberKind(db::FieldKind kind)
{
    return kind == db::FieldKind::Integer || kind == db::FieldKind::Decimal || kind == db::FieldKind::Float;
}

// A code outside the list shows empty, as no code does: a bare number would read as a
// condition the user has never been shown.
QString codeText(const GridColumn &column, qint64 code) { return column.valueTexts.value(code); }

} // namespace

QString numberCellText(const db::ColumnData &data, int64_t number, const GridColumn &column)
{
    switch (data.kind) {
    case db::FieldKind::Integer:
        // Only Integer fields use the code list; Decimal and Float always go through the mask.
        return column.valueTexts.isEmpty() ? column.mask.format(qint64(number)) : codeText(column, number);
    case db::FieldKind::Decimal:
        // A Decimal is held as a scaled integer; the mask applies the column data's scale to it.
        return column.mask.formatScaled(number, data.scale);
    case db::FieldKind::Float:
        // A Float holds the bit pattern of a double, which is reinterpreted, not converted.
        return column.mask.format(std::bit_cast<double>(number));
    case db::FieldKind::Boolean:
        return formatValue(number != 0);
    case db::FieldKind::Date:
        return formatDate(QDate::fromJulianDay(number));
    case db::FieldKind::Time:
        // A Time is held as milliseconds since midnight.
        return formatTime(QTime::fromMSecsSinceStartOfDay(int(number)));
    case db::FieldKind::DateTime:
        return formatDateTime(QDateTime(QDate::fromJulianDay(number / kMsPerDay),
                                        QTime::fromMSecsSinceStartOfDay(int(number % kMsPerDay))));
    case db::FieldKind::Text:
        // Text fields are never held as numbers, so this case falls through to empty text.
        break;
    }
    return {};
}

QString storedCellText(const db::ColumnData &data, int row, const GridColumn &column)
{
    // Text columns hold dictionary ids per row and are looked up by id. The null flags are read
    // only for the other kinds.
    if (data.isText())
        return data.texts.text(data.textIds[size_t(row)]);
    if (data.nulls[size_t(row)] != 0)
        return {};
    return numberCellText(data, data.numbers[size_t(row)], column);
}

QString valueCellText(const QVariant &value, const GridColumn &column)
{
    // Code texts apply only to values that convert to qlonglong; any other value is formatted with
    // the mask.
    if (!column.valueTexts.isEmpty() && !value.isNull() && value.canConvert<qlonglong>())
        return codeText(column, value.toLongLong());
    return formatValue(value, column.mask);
}

Qt::Alignment cellAlignment(const GridColumn &column, db::FieldKind kind)
{
    // An alignment set on the column wins. Otherwise numeric kinds align right, except code
    // columns, which align left like text.
    if (column.alignment != Qt::Alignment())
        return column.alignment;
    const bool number = isNumberKind(kind) && column.valueTexts.isEmpty();
    return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

std::optional<QVariant> cellValueFromText(const QString &text, db::FieldKind kind, const GridColumn &column)
{
    const QString trimmed = text.trimmed();
    // Blank or whitespace-only text gives a null QVariant rather than nullopt, so clearing a cell
    // is a valid entry.
    if (trimmed.isEmpty())
        return QVariant();
    // Code texts are matched first, whatever the kind, against the trimmed text. When two codes
    // share a text, the first one reached by the iteration wins.
    for (auto it = column.valueTexts.constBegin(); it != column.valueTexts.constEnd(); ++it) {
        if (it.value() == trimmed)
            return QVariant::fromValue<qlonglong>(it.key());
    }
    switch (kind) {
    case db::FieldKind::Text:
        // Text fields keep the text untrimmed.
        return text;
    case db::FieldKind::Boolean:
        // A Boolean field takes the two display words. Any other text falls through to the integer
        // parse, so "1" is accepted, but as a qlonglong and not as a bool.
        if (trimmed == formatValue(true) || trimmed == formatValue(false))
            return trimmed == formatValue(true);
        [[fallthrough]];
    case db::FieldKind::Integer: {
        const auto number = parseNumber(trimmed);
        // Only whole numbers are accepted: "3.5" is refused and "3.0" becomes 3.
        if (!number || *number != std::trunc(*number))
            return std::nullopt;
        return QVariant::fromValue<qlonglong>(qlonglong(*number));
    }
    case db::FieldKind::Decimal:
    case db::FieldKind::Float: {
        const auto number = parseNumber(trimmed);
        return number ? std::optional<QVariant>(*number) : std::nullopt;
    }
    case db::FieldKind::Date: {
        const auto date = parseDate(trimmed);
        return date ? std::optional<QVariant>(*date) : std::nullopt;
    }
    case db::FieldKind::Time: {
        const auto time = parseTime(trimmed);
        return time ? std::optional<QVariant>(*time) : std::nullopt;
    }
    case db::FieldKind::DateTime: {
        // The date comes before the first blank and the time after it. With no blank, blank is -1,
        // left(-1) returns the whole text, and the time defaults to midnight.
        const qsizetype blank = trimmed.indexOf(u' ');
        const auto date = parseDate(trimmed.left(blank));
        const auto time = blank < 0 ? std::optional<QTime>(QTime(0, 0)) : parseTime(trimmed.mid(blank + 1));
        if (!date || !time)
            return std::nullopt;
        return QDateTime(*date, *time);
    }
    }
    // Reached only for a kind the switch does not list.
    return std::nullopt;
}

} // namespace pelvo::ui
