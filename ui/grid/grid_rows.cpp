/*
 * Keeps the list of dataset rows a grid shows, derived straight from a column store. Each grid
 * column's ColumnKeys is built on first use and cached, and the sort order of every row is cached
 * in m_sorted. recompute() takes that order, filters it, then groups it. setSource and invalidate
 * drop every cache, while setSort drops only the sort order. rowInserted, rowRemoved and
 * rowsAppended patch rows() in place and invalidate, and leave groups() as it was.
 */
#include "ui/grid/grid_rows.h"

#include "ui/grid/grid_filter.h"

#include <algorithm>
#include <numeric>

namespace pelvo::ui {

void GridRows::setSource(const db::RowStore *store, const QList<GridColumn> &columns,
                         const std::vector<int> &fieldIndexes)
{
    m_store = store;
    m_columns = columns;
    m_fieldIndexes = fieldIndexes;
    // resize keeps the texts of columns still present, and a column added starts with empty text,
    // which is no condition.
    m_filters.resize(size_t(columns.size()));
    // A sort or group column past the new column count falls back to -1, the dataset's order or no
    // grouping.
    if (m_sortColumn >= columns.size())
        m_sortColumn = -1;
    if (m_groupColumn >= columns.size())
        m_groupColumn = -1;
    invalidate();
}

void GridRows::invalidate()
{
    // Clearing before resizing nulls every slot, so each column's keys are rebuilt from the new
    // rows on next use; resize alone would keep the old pointers.
    m_keys.clear();
    m_keys.resize(size_t(m_columns.size()));
    m_sorted.clear();
}

const ColumnKeys *GridRows::keys(int column)
{
    // Column -1 (no sort, no grouping) and a missing store both give nullptr, which callers take
    // as "nothing to use".
    if (!m_store || column < 0 || column >= int(m_keys.size()))
        return nullptr;
    const int field = m_fieldIndexes[size_t(column)];
    // A grid column with no store field (-1) has no keys, so it cannot be filtered, sorted or
    // grouped.
    if (field < 0 || field >= m_store->columnCount())
        return nullptr;
    auto &cached = m_keys[size_t(column)];
    if (!cached)
        cached = std::make_unique<ColumnKeys>(m_store->column(field), m_columns[column]);
    return cached.get();
}

void GridRows::setFilterText(int column, const QString &text) { m_filters[size_t(column)] = text; }

QString GridRows::filterText(int column) const { return m_filters[size_t(column)]; }

void GridRows::clearFilter() { std::fill(m_filters.begin(), m_filters.end(), QString()); }

void GridRows::setSort(int column, Qt::SortOrder order)
{
    // The same column and order keep the cached order.
    if (column == m_sortColumn && order == m_sortOrder)
        return;
    m_sortColumn = column;
    m_sortOrder = order;
    m_sorted.clear();
}

void GridRows::setGroupColumn(int column) { m_groupColumn = column; }

std::vector<int> GridRows::orderedRows()
{
    const ColumnKeys *sortKeys = keys(m_sortColumn);
    // Without sort keys the dataset's order is used: a store of 3 rows gives 0, 1, 2.
    if (!sortKeys) {
        std::vector<int> rows(size_t(m_store ? m_store->rowCount() : 0));
        std::iota(rows.begin(), rows.end(), 0);
        return rows;
    }
    if (m_sorted.empty())
        m_sorted = sortedRows(*sortKeys, m_sortOrder);
    return m_sorted;
}

void GridRows::recompute()
{
    m_groups.clear();
    // While withheld, rows() and groups() are both empty.
    if (m_withheld) {
        m_rows.clear();
        return;
    }
    std::vector<ColumnCondition> conditions;
    for (size_t column = 0; column < m_filters.size(); ++column) {
        if (m_filters[column].isEmpty())
            continue;
        // Filter text on a column without keys is ignored.
        if (const ColumnKeys *columnKeys = keys(int(column)))
            conditions.emplace_back(*columnKeys, m_filters[column]);
    }
    // Filtering works on the sorted order, so the rows that pass keep that order.
    m_rows = conditions.empty() ? orderedRows() : filteredRows(orderedRows(), conditions);
    // groupRows reorders m_rows so each group's rows are contiguous, and the sort order holds
    // within each group.
    if (const ColumnKeys *groupKeys = keys(m_groupColumn))
        m_groups = groupRows(m_rows, *groupKeys);
}

void GridRows::rowInserted(int datasetRow, int position)
{
    // Dataset rows at or after the insertion point move up by one. For example, rows {0, 2, 5}
    // with row 2 inserted at position 1 become {0, 3, 6}, then {0, 2, 3, 6}.
    for (int &row : m_rows) {
        if (row >= datasetRow)
            ++row;
    }
    // Clamping means a position past the end appends.
    m_rows.insert(m_rows.begin() + std::clamp(position, 0, int(m_rows.size())), datasetRow);
    invalidate();
}

bool GridRows::rowsAppended(int first, int count)
{
    const bool filtered =
        std::any_of(m_filters.begin(), m_filters.end(), [](const QString &f) { return !f.isEmpty(); });
    // Appending at the end is right only while rows() is the plain dataset order.
    if (m_withheld || filtered || m_sortColumn >= 0 || m_groupColumn >= 0)
        return false;
    for (int row = first; row < first + count; ++row)
        m_rows.push_back(row);
    invalidate();
    return true;
}

int GridRows::rowRemoved(int datasetRow)
{
    int position = -1;
    // One pass finds the removed row and moves higher rows down. For example, {4, 1, 7} with row 4
    // removed gives position 0 and {4, 1, 6}, then {1, 6} after the erase.
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i] == datasetRow)
            position = int(i);
        else if (m_rows[i] > datasetRow)
            --m_rows[i];
    }
    if (position >= 0)
        m_rows.erase(m_rows.begin() + position);
    invalidate();
    return position;
}

} // namespace pelvo::ui
