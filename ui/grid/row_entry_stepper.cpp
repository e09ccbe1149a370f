#include "ui/grid/row_entry_stepper.h"

#include "ui/grid/data_grid.h"
#include "ui/grid/grid_bands.h"
#include "ui/grid/grid_proxy_model.h"

#include <QKeyEvent>

#include <algorithm>

namespace pelvo::ui {

RowEntryStepper::RowEntryStepper(DataGrid &grid, const QString &field) : QObject(&grid), m_grid(grid), m_field(field)
{
    // An open editor lets Enter and Down pass on to its view; the view's own keys arrive there too.
    for (GridTableView *view : grid.view()->views())
        view->installEventFilter(this);
}

void RowEntryStepper::focusFirstRow() { focusRow(0); }

void RowEntryStepper::focusRow(int row)
{
    const int column = m_grid.columnIndex(m_field);
    if (column < 0 || row < 0 || row >= m_grid.proxyModel()->rowCount())
        return;
    BandedTableView *banded = m_grid.view();
    GridTableView *view = banded->bandView(banded->bandOf(column));
    // Moving the current cell closes an open editor, its text written into the row left.
    view->setCurrentIndex(m_grid.proxyModel()->index(row, column));
    view->setFocus(Qt::OtherFocusReason);
}

bool RowEntryStepper::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<const QKeyEvent *>(event);
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down: {
        // On the last row the cell stays, and taking the focus back from its editor writes it.
        const int row = m_grid.view()->currentIndex().row();
        focusRow(std::min(row + 1, m_grid.proxyModel()->rowCount() - 1));
        return true;
    }
    default:
        return false;
    }
}

} // namespace pelvo::ui
