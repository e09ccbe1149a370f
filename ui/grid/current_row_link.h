#pragma once

#include <QObject>
#include <QPointer>

#include <vector>

class QAbstractItemModel;
class QAbstractProxyModel;
class QItemSelectionModel;
class QModelIndex;

namespace pelvo::ui {

class DatasetModel;

// Keeps a dataset's current row and a view's current row the same. The user selecting a
// row moves the dataset (its details re-read); the dataset moving — an operation, a
// re-read — moves the selection. Whenever the dataset's row is not among the rows shown
// (filtered out, or a delete moved it onto a hidden row), the dataset moves to the first
// row shown; with no row shown, it stays where it was and nothing is selected.
class CurrentRowLink : public QObject {
    Q_OBJECT
public:
    // Lives as long as `selection`. Its model must be `model` or proxies stacked on it.
    CurrentRowLink(DatasetModel &model, QItemSelectionModel *selection);

private:
    int datasetRowOf(const QModelIndex &viewIndex) const;
    QModelIndex viewIndexOf(int datasetRow) const;
    void viewCurrentChanged(const QModelIndex &current);
    void datasetCurrentChanged(int row);
    void viewRowsRearranged();
    // Moves the dataset to the first row the view shows; false when it shows none.
    bool moveToFirstShownRow();

    DatasetModel &m_model;
    QItemSelectionModel *m_selection;
    std::vector<QAbstractProxyModel *> m_proxies; // from the view's model down to m_model
    bool m_applying = false;
};

} // namespace pelvo::ui
