/*
 * Exposes each DataGrid's shown filter cells to accessibility clients by wrapping the grid in an
 * interface that appends those cells after the widget's own children. A factory registered only
 * once builds that interface for DataGrid objects and returns null for any other object.
 */
#include "ui/grid/data_grid_accessible.h"

#include "ui/grid/data_grid.h"

#include <QAccessibleWidget>
#include <QLineEdit>

namespace pelvo::ui {

namespace {

class DataGridAccessible : public QAccessibleWidget {
public:
    explicit DataGridAccessible(DataGrid *grid) : QAccessibleWidget(grid) {}

    // The cells are read again on each call, so cells shown or hidden later need no new
    // registration.
    int childCount() const override { return QAccessibleWidget::childCount() + int(filterCells().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const int own = QAccessibleWidget::childCount();
        if (index < own)
            return QAccessibleWidget::child(index);
        const QList<QLineEdit *> cells = filterCells();
        // An index past the last shown cell yields null.
        return index - own < cells.size() ? QAccessible::queryAccessibleInterface(cells[index - own]) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // A child that is not a shown filter cell gets -1 here and falls back to the widget's own
        // numbering.
        const int cell = child ? filterCells().indexOf(qobject_cast<QLineEdit *>(child->object())) : -1;
        return cell >= 0 ? QAccessibleWidget::childCount() + cell : QAccessibleWidget::indexOfChild(child);
    }

private:
    QList<QLineEdit *> filterCells() const { return static_cast<DataGrid *>(widget())->shownFilterEditors(); }
};

QAccessibleInterface *gridInterface(const QString &, QObject *object)
{
    auto *grid = qobject_cast<DataGrid *>(object);
    return grid ? new DataGridAccessible(grid) : nullptr;
}

} // namespace

void installGridAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(gridInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace pelvo::ui
