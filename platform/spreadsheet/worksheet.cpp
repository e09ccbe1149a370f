/*
 * Stores cells as a ragged grid: one vector per row up to the last used row, each only as long as
 * its last stored column.
 */
#include "platform/spreadsheet/worksheet.h"

namespace pelvo::platform {

SpreadsheetError::SpreadsheetError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

QString Worksheet::cell(int row, int column) const
{
    if (row < 1 || row > rowCount() || column < 1)
        return {};
    const std::vector<QString> &cells = m_rows[size_t(row - 1)];
    return column <= int(cells.size()) ? cells[size_t(column - 1)] : QString();
}

void Worksheet::setCell(int row, int column, const QString &text)
{
    if (text.isEmpty() || row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns)
        return;
    // Example: setCell(3, 2, "x") on an empty sheet makes three rows, the first two empty, and row
    // 3 two cells long.
    if (row > rowCount())
        m_rows.resize(size_t(row));
    std::vector<QString> &cells = m_rows[size_t(row - 1)];
    if (column > int(cells.size()))
        cells.resize(size_t(column));
    cells[size_t(column - 1)] = text;
}

} // namespace pelvo::platform
