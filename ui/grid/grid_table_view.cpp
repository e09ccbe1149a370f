/*
 * Sets up a QTableView for grid use and draws group bars over its own painting. paintEvent first
 * lets QTableView draw the cells, then paints over each group header row in the exposed area with
 * a bar, an arrow and the group's text. The mouse and key handlers call
 * GridProxyModel::setGroupExpanded for a group row and pass every other event on to QTableView.
 * Changes of the row count reported by the vertical header go through rowCountChangedInSight.
 */
#include "ui/grid/grid_table_view.h"

#include "ui/grid/grid_header.h"
#include "ui/grid/grid_proxy_model.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

namespace pelvo::ui {

namespace {
// Width of the arrow strip at a bar's left edge: a left click with x below it toggles the group,
// and the text starts after it.
constexpr int kArrowWidth = 18;
}

GridTableView::GridTableView(QWidget *parent) : QTableView(parent)
{
    setHorizontalHeader(new GridHeader(this));
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The row height is the font height plus 6 px, and it is fixed so every row has the same
    // height.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // In place of QTableView's own handling, which lays out and repaints every row in sight
    // whenever the row count changes: a long list arriving in slices would repaint the
    // screen once a slice although none of its rows changed.
    disconnect(verticalHeader(), SIGNAL(sectionCountChanged(int, int)), this, nullptr);
    connect(verticalHeader(), &QHeaderView::sectionCountChanged, this, &GridTableView::rowCountChangedInSight);
}

// Rows appended below the last row in sight change only the scroll bar's range; any other
// change of the row count goes the usual way.
void GridTableView::rowCountChangedInSight(int oldCount, int newCount)
{
    // The rows count as appended out of sight when the old last row ends at or below the
    // viewport's bottom. For example, with rows 24 px high, a 400 px viewport and the old last row
    // at y 390, it ends at 414, so only the scroll range is updated. A view that had no rows
    // always goes the usual way.
    const bool appendedOutOfSight = oldCount > 0 && newCount > oldCount &&
                                    rowViewportPosition(oldCount - 1) + rowHeight(oldCount - 1) >= viewport()->height();
    if (appendedOutOfSight)
        updateGeometries();
    else
        rowCountChanged(oldCount, newCount);
}

// The static_cast holds only while the header is the GridHeader set in the constructor.
GridHeader *GridTableView::gridHeader() const { return static_cast<GridHeader *>(horizontalHeader()); }

// Any other model gives null, which turns off all group handling here.
GridProxyModel *GridTableView::gridModel() const { return qobject_cast<GridProxyModel *>(model()); }

int GridTableView::groupAtRow(int row) const
{
    const GridProxyModel *grid = gridModel();
    return grid ? grid->groupAt(row) : -1;
}

void GridTableView::toggleGroup(int group)
{
    if (GridProxyModel *grid = gridModel())
        grid->setGroupExpanded(group, !grid->isGroupExpanded(group));
}

void GridTableView::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    const GridProxyModel *grid = gridModel();
    // Without a group column there are no bars to draw over.
    if (!grid || grid->groupColumn() < 0)
        return;
    QPainter painter(viewport());
    // rowAt gives -1 outside the rows. A negative top is clamped to 0, and a negative bottom means
    // the exposed area reaches past the last row.
    const int first = std::max(rowAt(event->rect().top()), 0);
    int last = rowAt(event->rect().bottom());
    if (last < 0)
        last = grid->rowCount() - 1;
    for (int row = first; row <= last; ++row) {
        const int group = grid->groupAt(row);
        if (group >= 0)
            paintGroupBar(painter, row, group);
    }
}

void GridTableView::paintGroupBar(QPainter &painter, int row, int group) const
{
    const GridProxyModel *grid = gridModel();
    const QRect bar(0, rowViewportPosition(row), viewport()->width(), rowHeight(row));
    const bool selected = selectionModel() && selectionModel()->isRowSelected(row, {});
    painter.fillRect(bar, palette().brush(selected ? QPalette::Highlight : QPalette::Button));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(bar.bottomLeft(), bar.bottomRight());
    // A band that does not paint the group text stops after the fill and the line.
    if (!m_paintsGroupText)
        return;
    QStyleOption arrow;
    arrow.initFrom(this);
    arrow.rect = QRect(bar.left() + 2, bar.top(), kArrowWidth - 4, bar.height());
    const auto direction =
        grid->isGroupExpanded(group) ? QStyle::PE_IndicatorArrowDown : QStyle::PE_IndicatorArrowRight;
    style()->drawPrimitive(direction, &arrow, &painter, this);
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::ButtonText));
    painter.drawText(bar.adjusted(kArrowWidth, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, grid->groupText(group));
}

void GridTableView::mousePressEvent(QMouseEvent *event)
{
    const int group = groupAtRow(rowAt(event->position().toPoint().y()));
    // Only a left click inside the arrow strip toggles; a press elsewhere on a bar selects the row
    // as usual.
    if (group >= 0 && event->button() == Qt::LeftButton && event->position().x() < kArrowWidth) {
        toggleGroup(group);
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void GridTableView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const int group = groupAtRow(rowAt(event->position().toPoint().y()));
    // A double click anywhere on a bar toggles it, whatever the button.
    if (group >= 0) {
        toggleGroup(group);
        event->accept();
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

void GridTableView::keyPressEvent(QKeyEvent *event)
{
    // The keys act on the current row's group. Returning without calling QTableView consumes the
    // key, so Left and Right do not also move the current column.
    const int group = groupAtRow(currentIndex().row());
    GridProxyModel *grid = gridModel();
    if (group >= 0 && grid) {
        switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Minus:
            grid->setGroupExpanded(group, false);
            return;
        case Qt::Key_Right:
        case Qt::Key_Plus:
            grid->setGroupExpanded(group, true);
            return;
        default:
            break;
        }
    }
    QTableView::keyPressEvent(event);
}

} // namespace pelvo::ui
