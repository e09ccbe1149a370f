/*
 * Helpers that drive a DataGrid with real mouse events and read back what it displays. For a
 * field, each helper gets the column index from the grid and uses it twice: to find the band view
 * that shows the column, and to address the grid's proxy model. It then takes the middle of the
 * cell or caption as the point to click with QTest. Reads go through the proxy model, so they
 * follow the order and grouping the user sees.
 */
#include "tests/support/widgets/grid_driving.h"

#include "ui/grid/data_grid.h"
#include "ui/grid/grid_bands.h"
#include "ui/grid/grid_header.h"
#include "ui/grid/grid_proxy_model.h"

#include <QLineEdit>
#include <QTest>

using namespace pelvo::ui;

void clickRow(QTableView *view, int viewRow)
{
    int column = 0;
    // Skips hidden columns, which have no place on screen to click. If every column is hidden, the
    // loop ends at columnCount and the index it builds is invalid.
    while (column < view->model()->columnCount() && view->isColumnHidden(column))
        ++column;
    const QRect cell = view->visualRect(view->model()->index(viewRow, column));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
}

QLineEdit *openCellEditor(DataGrid &grid, int row, const QString &field)
{
    GridTableView *view = grid.view()->bandView(grid.view()->bandOf(grid.columnIndex(field)));
    // The rectangle is asked of the band view but indexed through the proxy, so the band view must
    // use the proxy's row and column numbers.
    const QPoint middle = view->visualRect(grid.proxyModel()->index(row, grid.columnIndex(field))).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, middle);
    // The single click selects the cell first; the double click on the same point then opens the
    // editor.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, middle);
    // The open editor is a child of the band's viewport. This is null when no editor opened.
    return view->viewport()->findChild<QLineEdit *>();
}

void clickCaption(DataGrid &grid, const QString &field)
{
    const int column = grid.columnIndex(field);
    GridTableView *view = grid.view()->bandView(grid.view()->bandOf(column));
    GridHeader *header = view->gridHeader();
    // The x is the section's middle in viewport coordinates. The y is half the caption height, not
    // half the header's full height, so the click lands on the caption.
    const QPoint middle(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->captionHeight() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, middle);
}

QStringList columnTexts(const DataGrid &grid, const QString &field)
{
    const GridProxyModel *rows = grid.proxyModel();
    const int column = grid.columnIndex(field);
    QStringList texts;
    for (int row = 0; row < rows->rowCount(); ++row) {
        const QModelIndex index = rows->index(row, column);
        const QVariant group = rows->data(index, GridProxyModel::GroupTextRole);
        // Rows that carry GroupTextRole are group headers, and their display text is replaced by
        // the marked group text. Any other row gives its plain display text.
        texts << (group.isNull() ? rows->data(index).toString() : QStringLiteral("== ") + group.toString());
    }
    return texts;
}

void showGrid(DataGrid &grid, int width, int height)
{
    grid.resize(width, height);
    grid.show();
    // A failed QVERIFY only returns from this helper; the calling test function carries on unless
    // it checks QTest::currentTestFailed.
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
}
