#pragma once

#include "db/row_store.h"
#include "ui/grid/column_keys.h"
#include "ui/grid/grid_column.h"
#include "ui/grid/grid_sort.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

namespace pelvo::ui {

// Which of a dataset's held rows a grid shows, and in what order: the rows that pass the
// filter row, sorted by one column, brought together by the grouping column. Works on the
// column store directly (see ColumnKeys); nothing here touches a QVariant per cell.
class GridRows {
public:
    // `fieldIndexes[c]` is the store column behind grid column c (-1: none).
    void setSource(const db::RowStore *store, const QList<GridColumn> &columns, const std::vector<int> &fieldIndexes);
    // The held rows changed: forget everything derived from them.
    void invalidate();

    // Conditions of the filter row; empty text is no condition.
    void setFilterText(int column, const QString &text);
    QString filterText(int column) const;
    void clearFilter();

    // Column -1: the dataset's own order.
    void setSort(int column, Qt::SortOrder order);
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

    // Column -1: no grouping.
    void setGroupColumn(int column);
    int groupColumn() const { return m_groupColumn; }

    // While withheld, no row passes, whatever the filter.
    void setWithheld(bool withheld) { m_withheld = withheld; }
    bool isWithheld() const { return m_withheld; }

    // Derives rows() and groups() afresh.
    void recompute();
    // The dataset rows that pass the filter, in the order shown (grouped rows together).
    const std::vector<int> &rows() const { return m_rows; }
    const std::vector<RowGroup> &groups() const { return m_groups; }

    // Keep rows() in step with one row the dataset inserted at `datasetRow` (shown at
    // `position`) or removed, without deriving everything afresh: the new row shows even
    // if it would not pass the filter yet, as the user is about to fill it in.
    void rowInserted(int datasetRow, int position);
    // Returns the position the row had in rows(), or -1.
    int rowRemoved(int datasetRow);
    // Rows the dataset read and appended at its end. While nothing is filtered, sorted or
    // grouped they are shown at the end as they are, and true is returned; otherwise
    // nothing is done (false), and the caller derives the rows afresh.
    bool rowsAppended(int first, int count);

private:
    const ColumnKeys *keys(int column);
    std::vector<int> orderedRows();

    const db::RowStore *m_store = nullptr;
    QList<GridColumn> m_columns;
    std::vector<int> m_fieldIndexes;
    std::vector<std::unique_ptr<ColumnKeys>> m_keys;
    std::vector<QString> m_filters;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    std::vector<int> m_sorted; // every row in sort order; empty until needed
    int m_groupColumn = -1;
    bool m_withheld = false;
    std::vector<int> m_rows;
    std::vector<RowGroup> m_groups;
};

} // namespace pelvo::ui
