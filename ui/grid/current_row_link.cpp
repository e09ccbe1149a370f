/*
 * Keeps a dataset's current row and a view's current row in step. From the view, currentRowChanged
 * reaches viewCurrentChanged, which maps the index down the proxy chain and moves the dataset.
 * From the dataset, its currentRowChanged and the view model's reset or layout change reach
 * datasetCurrentChanged, which maps the row up and sets the selection. m_applying stops the
 * selection change made here from being sent back to the dataset.
 */
#include "ui/grid/current_row_link.h"

#include "db/dataset.h"
#include "ui/grid/dataset_model.h"

#include <QAbstractProxyModel>
#include <QItemSelectionModel>

namespace pelvo::ui {

CurrentRowLink::CurrentRowLink(DatasetModel &model, QItemSelectionModel *selection)
    : QObject(selection), m_model(model), m_selection(selection)
{
    // Walks from the view's model through source models for as long as they are proxies.
    // m_proxies[0] is the outermost one.
    for (auto *proxy = qobject_cast<QAbstractProxyModel *>(selection->model()); proxy;
         proxy = qobject_cast<QAbstractProxyModel *>(proxy->sourceModel())) {
        m_proxies.push_back(proxy);
    }
    connect(selection, &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { viewCurrentChanged(current); });
    connect(&model, &DatasetModel::currentRowChanged, this, &CurrentRowLink::datasetCurrentChanged);
    const QAbstractItemModel *viewModel = selection->model();
    // A sort, filter or reset can move the row in the view without any dataset move, so the
    // selection is applied again.
    connect(viewModel, &QAbstractItemModel::modelReset, this, &CurrentRowLink::viewRowsRearranged);
    connect(viewModel, &QAbstractItemModel::layoutChanged, this, &CurrentRowLink::viewRowsRearranged);
    // The first sync happens during construction.
    viewRowsRearranged();
}

int CurrentRowLink::datasetRowOf(const QModelIndex &viewIndex) const
{
    QModelIndex index = viewIndex;
    // Maps from the outermost proxy inwards. An invalid index stays invalid and gives -1.
    for (const QAbstractProxyModel *proxy : m_proxies)
        index = proxy->mapToSource(index);
    return index.isValid() ? index.row() : -1;
}

QModelIndex CurrentRowLink::viewIndexOf(int datasetRow) const
{
    // An out-of-range row, such as -1 for a dataset with no current row, gives an invalid index.
    if (datasetRow < 0 || datasetRow >= m_model.rowCount())
        return {};
    QModelIndex index = m_model.index(datasetRow, 0);
    // Maps the other way, from the innermost proxy outwards.
    for (auto it = m_proxies.rbegin(); it != m_proxies.rend(); ++it)
        index = (*it)->mapFromSource(index);
    return index;
}

void CurrentRowLink::viewCurrentChanged(const QModelIndex &current)
{
    // Ignored while this link is setting the selection, while the model reports that it follows
    // the dataset, or when there is no dataset.
    if (m_applying || m_model.isFollowingDataset() || !m_model.dataset())
        return;
    const int row = datasetRowOf(current);
    // The dataset is not moved onto the row it already stands on.
    if (row >= 0 && row != m_model.dataset()->currentRow())
        m_model.dataset()->moveTo(row);
}

void CurrentRowLink::datasetCurrentChanged(int row)
{
    QModelIndex target = viewIndexOf(row);
    // The dataset stands on a row the view does not show (filtered out, or a delete left
    // it on the next row, which the filter hides): the first row shown becomes current, as
    // the user would expect of a narrowed list and so that no command acts on a row unseen.
    if (!target.isValid() && moveToFirstShownRow())
        target = viewIndexOf(m_model.dataset()->currentRow());
    // When the view already stands on that row, nothing changes, so the user's column and
    // selection stay.
    if (target.isValid() && target.row() == m_selection->currentIndex().row())
        return;
    m_applying = true;
    if (target.isValid()) {
        // Keeps the current column, or column 0 when there is none.
        const int column = std::max(m_selection->currentIndex().column(), 0);
        m_selection->setCurrentIndex(target.siblingAtColumn(column),
                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
        // With no row shown, the selection is cleared and the dataset stays where it was.
        m_selection->clear();
    }
    m_applying = false;
}

bool CurrentRowLink::moveToFirstShownRow()
{
    db::Dataset *dataset = m_model.dataset();
    // Only a browsing dataset is moved; a dataset in any other state keeps its row.
    if (!dataset || dataset->state() != db::DatasetState::Browse)
        return false;
    const QAbstractItemModel *viewModel = m_selection->model();
    for (int row = 0; row < viewModel->rowCount(); ++row) {
        const int datasetRow = datasetRowOf(viewModel->index(row, 0));
        // A shown row that is already current is passed over, so true always means the dataset
        // moved.
        if (datasetRow >= 0 && datasetRow != dataset->currentRow()) {
            dataset->moveTo(datasetRow);
            return true;
        }
    }
    return false;
}

void CurrentRowLink::viewRowsRearranged()
{
    // With no dataset there is nothing to apply.
    if (db::Dataset *dataset = m_model.dataset())
        datasetCurrentChanged(dataset->currentRow());
}

} // namespace pelvo::ui
