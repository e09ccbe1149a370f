/*
 * Starts filtering a grid: clears its filter, focuses it, makes the field's column current and
 * moves the keyboard into that column's filter cell; an unknown field stops after the clear and
 * focus.
 */
#include "ui/grid/grid_filter_start.h"

#include "ui/grid/data_grid.h"
#include "ui/grid/grid_bands.h"
#include "ui/grid/grid_proxy_model.h"

#include <algorithm>

namespace pelvo::ui {

void startGridFilter(DataGrid &grid, const QString &field)
{
    grid.clearFilter();
    grid.setFocus(Qt::OtherFocusReason);
    const int column = grid.columnIndex(field);
    if (column < 0)
        return;
    const QModelIndex current = grid.view()->currentIndex();
    // With no current row, row() is -1 and std::max puts the cursor on row 0; an empty list leaves
    // the current index alone.
    if (grid.proxyModel()->rowCount() > 0)
        grid.view()->setCurrentIndex(grid.proxyModel()->index(std::max(current.row(), 0), column));
    grid.focusFilterCell(field);
}

} // namespace pelvo::ui
