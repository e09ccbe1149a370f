#pragma once

#include "db/dataset.h"
#include "ui/grid/grid_column.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>

#include <vector>

class QItemSelectionModel;

namespace pelvo::ui {

// A table model over the held rows of a dataset: one model row per dataset row, in the
// dataset's order, one model column per chosen field. It follows the dataset's
// announcements, so a view stays current whatever changes the rows: re-reading, editing,
// inserting, deleting.
//
// Display text is made straight from the dataset's column store (text cells are shared
// strings from its dictionary), so painting a screenful costs no per-cell conversions.
// Raw values are under Qt::UserRole.
class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetModel(QObject *parent = nullptr);

    // The dataset is not owned; it must outlive the model or be unset first.
    void setDataset(db::Dataset *dataset);
    db::Dataset *dataset() const { return m_dataset; }

    void setColumns(const QList<GridColumn> &columns);
    const QList<GridColumn> &columns() const { return m_columns; }
    int columnOf(const QString &field) const;
    // The dataset field shown in `column`, or -1 while the dataset has no such field.
    int fieldIndex(int column) const { return m_fieldIndexes[size_t(column)]; }

    // Editable cells (all but read-only columns) write into the dataset's current row
    // (edit() first, post() when the dataset moves to another row).
    void setEditable(bool editable) { m_editable = editable; }
    bool isEditable() const { return m_editable; }

    QString displayText(int row, int column) const;

    // Keeps the dataset's current row and the current row of `selection` the same, in
    // both directions. `selection` may work on this model or on proxies stacked on it.
    void linkSelection(QItemSelectionModel *selection);

    // True while the model passes on a change the dataset made itself (rows re-read,
    // inserted or removed): a view's current row moving then is no user's choice.
    bool isFollowingDataset() const { return m_followingDataset; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    // The dataset's current row changed (-1: none).
    void currentRowChanged(int row);

private:
    void resolveFields();
    void datasetReset();
    void datasetRowChanged(int row);
    void datasetRowInserted(int row);
    void datasetRowsAppended(int first, int count);
    void datasetRowRemoved(int row);
    bool isPending(int row) const;

    QPointer<db::Dataset> m_dataset;
    QList<GridColumn> m_columns;
    std::vector<int> m_fieldIndexes;
    int m_rowCount = 0;
    bool m_editable = false;
    bool m_followingDataset = false;
};

} // namespace pelvo::ui
