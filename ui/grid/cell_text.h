#pragma once

#include "db/row_store.h"
#include "ui/grid/grid_column.h"

#include <QVariant>

#include <optional>

namespace pelvo::ui {

// What a cell of `column` shows, read straight from the held rows.
QString storedCellText(const db::ColumnData &data, int row, const GridColumn &column);
// What a cell shows for one held number (see db::ColumnData::numbers for the encoding).
QString numberCellText(const db::ColumnData &data, int64_t number, const GridColumn &column);
// What a cell shows for a value given as such (a row being edited).
QString valueCellText(const QVariant &value, const GridColumn &column);

Qt::Alignment cellAlignment(const GridColumn &column, db::FieldKind kind);

// The value a user's text stands for in a field of `kind`: numbers and dates read the
// program's way, a code column's text turned back into its code, empty text as null.
// No value when the text is not one.
std::optional<QVariant> cellValueFromText(const QString &text, db::FieldKind kind, const GridColumn &column);

} // namespace pelvo::ui
