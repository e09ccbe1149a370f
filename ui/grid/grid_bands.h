#pragma once

#include "ui/grid/grid_column.h"
#include "ui/grid/grid_table_view.h"

#include <vector>

class QHeaderView;

namespace pelvo::ui {

// A grid view in three bands: the left band stays at the left edge, the right band at the
// right edge, the middle band scrolls between them. Qt has no such view; this one holds
// every column itself and lays two more views of the same model and selection over its
// edges, each showing only its band's columns (the technique of Qt's "Frozen Column"
// example). Vertical scrolling, column widths and column order are kept the same in all
// three; a column moves only within its band.
class BandedTableView : public GridTableView {
    Q_OBJECT
public:
    explicit BandedTableView(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;
    void setSelectionModel(QItemSelectionModel *selection) override;

    // The view that shows `band`'s columns (the middle band is this view).
    GridTableView *bandView(Band band) const;
    std::vector<GridTableView *> views() const;

    // The band of every model column and the order in which they stand (left band first,
    // then middle, then right).
    void setColumnBands(const std::vector<Band> &bands, const std::vector<int> &order);
    Band bandOf(int column) const { return m_bands[size_t(column)]; }
    // Model columns in the order shown, hidden ones included.
    const std::vector<int> &columnOrder() const { return m_order; }
    void setColumnShown(int column, bool shown);
    bool isColumnShown(int column) const { return !isColumnHidden(column); }

    // Where a column is seen, in this view's viewport coordinates (left edge, -1 when
    // hidden), and the span each band takes there.
    int shownColumnX(int column) const;
    int bandLeft(Band band) const;
    int bandWidth(Band band) const;

    void setRowHeight(int height);
    void setAccessibleNames(const QString &listName);

    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

signals:
    // Columns were resized, moved, shown, hidden or scrolled sideways.
    void columnsPlaced();
    // The user moved a column within its band.
    void columnOrderChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void updateGeometries() override;

private:
    void placeOverlays();
    void syncSectionSize(int column, int size);
    void headerSectionMoved(QHeaderView *header);
    void applyOrder();
    bool orderKeepsBands(const std::vector<int> &order) const;
    int bandColumnsWidth(Band band) const;

    GridTableView *m_left;
    GridTableView *m_right;
    std::vector<Band> m_bands;
    std::vector<int> m_order;
    bool m_syncing = false;
};

} // namespace pelvo::ui
