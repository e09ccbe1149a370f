#pragma once

#include "ui/grid/grid_column.h"
#include "ui/grid/grid_summary.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <vector>

class QLineEdit;

namespace pelvo::db {
class Dataset;
}

namespace pelvo::ui {

class BandedTableView;
class DatasetModel;
class GridFooter;
class GridProxyModel;
class GridTableView;
class GroupByBox;

// The data-bound list of the program's windows. It shows chosen fields of a dataset in
// three bands (left and right fixed, middle scrolling), with a filter row under the
// captions that narrows the rows as the user types (Turkish case-insensitive "contains"),
// sorting by a click on a caption, footer figures over the rows that pass the filter,
// tinted alternate rows, an optional group-by box, and in-place editing where wanted.
//
// The grid's current row is the dataset's current row, both ways: selecting a row moves
// the dataset (and so re-reads its details); moving the dataset moves the selection. When
// the filter hides the current row, the first row left becomes current; when it hides
// every row, the dataset keeps a row the user cannot see, so commands ask the grid, not
// the dataset, whether there is a row to act on (see requireRow).
//
// The keyboard reaches the filter row with Ctrl+F (the filter cell of the current column)
// and goes back to the rows with Down, Enter or Escape, the filter kept. Assistive
// technology finds the filter cells among the grid's children, named by their captions.
class DataGrid : public QWidget {
    Q_OBJECT
public:
    // `listName` says what the grid lists; assistive technology reads it out.
    explicit DataGrid(const QString &listName, QWidget *parent = nullptr);
    ~DataGrid() override;

    // The dataset is not owned.
    void setDataset(db::Dataset *dataset);
    db::Dataset *dataset() const;

    // Columns in the order the grid holds them; on screen they stand band by band.
    void setColumns(const QList<GridColumn> &columns);
    // As held, with their present width, visibility and place in band.
    QList<GridColumn> columns() const;
    // The visible columns in the order shown: what an export writes.
    QList<GridColumn> shownColumns() const;
    int columnIndex(const QString &field) const;
    void setColumnVisible(const QString &field, bool visible);
    bool isColumnVisible(const QString &field) const;
    void setColumnWidth(const QString &field, int width);
    int columnWidth(const QString &field) const;
    // Moves a column to `position` among the columns of its band.
    void setColumnBandPosition(const QString &field, int position);
    // Columns share the width of the grid instead of keeping their own.
    void setColumnsFillWidth(bool fill);

    void setFilterRowVisible(bool visible);
    void setFilterText(const QString &field, const QString &text);
    QString filterText(const QString &field) const;
    void clearFilter();
    QLineEdit *filterEditor(const QString &field) const;
    // Gives the keyboard to the filter cell of `field`.
    void focusFilterCell(const QString &field);
    // The filter cells shown, in the order their columns stand.
    QList<QLineEdit *> shownFilterEditors() const;

    // Makes this grid the detail of `master`: it shows no row while `master` shows none,
    // since what its dataset then holds belongs to a master row the user cannot see.
    void followMaster(const DataGrid &master);

    // An empty field restores the dataset's own order. Clicking a caption sorts by its
    // column, ascending first, then the other way, unless the user's sorting is off.
    void sortBy(const QString &field, Qt::SortOrder order = Qt::AscendingOrder);
    void setUserSortingEnabled(bool enabled) { m_userSorting = enabled; }
    QString sortField() const;
    Qt::SortOrder sortOrder() const;

    void addFooterSummary(const FooterSummary &summary);
    QString footerText(const QString &field) const;

    void setAlternateRowColor(const QColor &color);
    void setHeaderHeight(int height);

    void setGroupByBoxVisible(bool visible);
    // Groups rows by a column (empty: no grouping); dragging a caption into the group-by
    // box does the same.
    void setGroupColumn(const QString &field);
    QString groupColumn() const;

    void setEditable(bool editable);

    // Dataset rows that pass the filter, in the order shown, inside collapsed groups too.
    const std::vector<int> &shownDatasetRows() const;

    BandedTableView *view() const { return m_view; }
    GridProxyModel *proxyModel() const { return m_proxy; }
    DatasetModel *datasetModel() const { return m_model; }
    GroupByBox *groupByBox() const { return m_groupBox; }

signals:
    // The user or the program changed the columns' widths, order or visibility.
    void columnsChanged();
    // The rows shown changed: filtered, sorted, re-read, withheld.
    void shownRowsChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The most characters an in-place editor of `column` takes; 0 for no limit.
    int editLimit(int column) const;
    void buildFilterEditors();
    void focusCurrentFilterCell();
    void focusRows(int column);
    void applyColumnLayout();
    void captionClicked(int column);
    void showSortIndicator();
    void captionDraggedOut(int column, const QPoint &globalPos);
    void refreshFooter();
    void readColumnWidths(int column, int oldSize, int size);
    void readColumnOrder();

    DatasetModel *m_model;
    GridProxyModel *m_proxy;
    GroupByBox *m_groupBox;
    BandedTableView *m_view;
    GridFooter *m_footer;
    QList<GridColumn> m_columns;
    std::vector<QLineEdit *> m_filterEditors;
    QList<FooterSummary> m_summaries;
    bool m_userSorting = true;
};

} // namespace pelvo::ui
