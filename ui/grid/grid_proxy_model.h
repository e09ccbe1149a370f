#pragma once

#include "ui/grid/grid_rows.h"

#include <QAbstractProxyModel>
#include <QSet>

#include <vector>

namespace pelvo::ui {

class DatasetModel;

// The rows a grid shows of a DatasetModel: filtered by the filter row, sorted by a
// column, optionally grouped under header rows that expand and collapse. The mapping is
// a plain list of dataset rows (GridRows), so a million rows filter and sort quickly
// where a per-cell QSortFilterProxyModel would crawl.
class GridProxyModel : public QAbstractProxyModel {
    Q_OBJECT
public:
    // The text of a group header row; null for data rows.
    static constexpr int GroupTextRole = Qt::UserRole + 1;

    explicit GridProxyModel(QObject *parent = nullptr);

    // The source must be a DatasetModel.
    void setSourceModel(QAbstractItemModel *source) override;
    DatasetModel *datasetModel() const;

    // While withheld the view shows no row at all: the rows held belong to something the
    // user cannot see (a master row hidden by its own filter).
    void setWithheld(bool withheld);
    bool isWithheld() const { return m_rows.isWithheld(); }

    void setFilterText(int column, const QString &text);
    QString filterText(int column) const { return m_rows.filterText(column); }
    void clearFilter();

    // Column -1: the dataset's own order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    int sortColumn() const { return m_rows.sortColumn(); }
    Qt::SortOrder sortOrder() const { return m_rows.sortOrder(); }

    // Column -1: no grouping. Groups start expanded.
    void setGroupColumn(int column);
    int groupColumn() const { return m_rows.groupColumn(); }
    int groupCount() const { return int(m_rows.groups().size()); }
    QString groupText(int group) const;
    bool isGroupExpanded(int group) const;
    void setGroupExpanded(int group, bool expanded);
    // The group whose header is at `viewRow`, or -1 for a data row.
    int groupAt(int viewRow) const;
    int viewRowOfGroup(int group) const;

    // The dataset row shown at `viewRow` (-1 for a group header), and back (-1: not shown).
    int datasetRowAt(int viewRow) const;
    int viewRowOf(int datasetRow) const;
    // Every dataset row that passes the filter, in the order shown, also those inside
    // collapsed groups: what an export writes and a footer sums.
    const std::vector<int> &shownDatasetRows() const { return m_rows.rows(); }

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override { return !parent.isValid() && !m_entries.empty(); }
    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    // The set of shown rows or their values changed: footers re-read.
    void shownRowsChanged();

private:
    void rederive();
    void rebuildEntries();
    void readSource();
    void sourceAboutToBeReset();
    void sourceReset();
    void sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void sourceRowsInserted(const QModelIndex &parent, int first, int last);
    void sourceRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last);
    void sourceRowsRemoved(const QModelIndex &parent, int first, int last);
    bool isGrouped() const { return m_rows.groupColumn() >= 0; }

    GridRows m_rows;
    // What the view shows, row by row: a dataset row (>= 0) or a group header (-1 - group).
    std::vector<int> m_entries;
    std::vector<int> m_viewRowOf; // by dataset row
    std::vector<int> m_groupViewRows;
    QSet<QString> m_collapsed; // groups by their text, so that re-reading keeps them closed
    bool m_removing = false;
    bool m_resetting = false;
};

} // namespace pelvo::ui
