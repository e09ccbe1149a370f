/*
 * A flat proxy over a DatasetModel whose rows are filtered, sorted and optionally grouped by
 * m_rows, which holds the derived row order and the groups. m_entries lists the view rows: a
 * dataset row number, or -1 - g for the header of group g. m_viewRowOf maps each dataset row back
 * to its view row, and m_groupViewRows gives each group header's view row. Filter, sort, grouping
 * and withholding changes reset the model and rederive; source inserts and removals are applied
 * row by row where possible, and each change ends with shownRowsChanged.
 */
#include "ui/grid/grid_proxy_model.h"

#include "db/dataset.h"
#include "ui/grid/cell_text.h"
#include "ui/grid/dataset_model.h"

namespace pelvo::ui {

GridProxyModel::GridProxyModel(QObject *parent) : QAbstractProxyModel(parent) {}

DatasetModel *GridProxyModel::datasetModel() const { return static_cast<DatasetModel *>(sourceModel()); }

void GridProxyModel::setSourceModel(QAbstractItemModel *source)
{
    // Every later cast in datasetModel relies on the source being a DatasetModel; the assert
    // checks it in debug builds only.
    Q_ASSERT(qobject_cast<DatasetModel *>(source));
    beginResetModel();
    if (sourceModel())
        disconnect(sourceModel(), nullptr, this, nullptr);
    QAbstractProxyModel::setSourceModel(source);
    connect(source, &QAbstractItemModel::modelAboutToBeReset, this, &GridProxyModel::sourceAboutToBeReset);
    connect(source, &QAbstractItemModel::modelReset, this, &GridProxyModel::sourceReset);
    connect(source, &QAbstractItemModel::dataChanged, this, &GridProxyModel::sourceDataChanged);
    connect(source, &QAbstractItemModel::rowsInserted, this, &GridProxyModel::sourceRowsInserted);
    connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this, &GridProxyModel::sourceRowsAboutToBeRemoved);
    connect(source, &QAbstractItemModel::rowsRemoved, this, &GridProxyModel::sourceRowsRemoved);
    // The source's columns and rows are read before deriving, and both happen inside the reset so
    // views see one change.
    readSource();
    rederive();
    endResetModel();
    emit shownRowsChanged();
}

void GridProxyModel::readSource()
{
    const DatasetModel *model = datasetModel();
    std::vector<int> fields;
    for (int column = 0; column < model->columnCount(); ++column)
        fields.push_back(model->fieldIndex(column));
    // With no dataset the row source is null; the field list maps each model column to its dataset
    // field.
    m_rows.setSource(model->dataset() ? &model->dataset()->rows() : nullptr, model->columns(), fields);
}

void GridProxyModel::rederive()
{
    m_rows.recompute();
    rebuildEntries();
}

// Builds view rows from m_rows' current order without recomputing it. Two groups of 3 and 2 rows
// with the first collapsed give entries [-1, -2, rows[3], rows[4]] and header view rows [0, 1].
void GridProxyModel::rebuildEntries()
{
    const std::vector<int> &rows = m_rows.rows();
    m_groupViewRows.clear();
    if (!isGrouped()) {
        m_entries = rows;
    } else {
        m_entries.clear();
        m_entries.reserve(rows.size() + m_rows.groups().size());
        for (int group = 0; group < groupCount(); ++group) {
            const RowGroup &g = m_rows.groups()[size_t(group)];
            m_groupViewRows.push_back(int(m_entries.size()));
            m_entries.push_back(-1 - group);
            if (isGroupExpanded(group))
                m_entries.insert(m_entries.end(), rows.begin() + g.first, rows.begin() + g.first + g.count);
        }
    }
    // Each dataset row starts at -1, so rows filtered out or inside collapsed groups map to no
    // view row.
    m_viewRowOf.assign(size_t(sourceModel() ? sourceModel()->rowCount() : 0), -1);
    for (size_t viewRow = 0; viewRow < m_entries.size(); ++viewRow) {
        const int entry = m_entries[viewRow];
        if (entry >= 0 && size_t(entry) < m_viewRowOf.size())
            m_viewRowOf[size_t(entry)] = int(viewRow);
    }
}

void GridProxyModel::setWithheld(bool withheld)
{
    if (withheld == isWithheld())
        return;
    beginResetModel();
    m_rows.setWithheld(withheld);
    rederive();
    endResetModel();
    emit shownRowsChanged();
}

void GridProxyModel::setFilterText(int column, const QString &text)
{
    // Out-of-range columns and unchanged text return before any reset.
    if (column < 0 || column >= columnCount() || m_rows.filterText(column) == text)
        return;
    beginResetModel();
    m_rows.setFilterText(column, text);
    rederive();
    endResetModel();
    emit shownRowsChanged();
}

void GridProxyModel::clearFilter()
{
    beginResetModel();
    m_rows.clearFilter();
    rederive();
    endResetModel();
    emit shownRowsChanged();
}

void GridProxyModel::sort(int column, Qt::SortOrder order)
{
    beginResetModel();
    // A column at or past columnCount becomes -1, which is passed to m_rows as the sort column.
    m_rows.setSort(column < columnCount() ? column : -1, order);
    rederive();
    endResetModel();
    emit shownRowsChanged();
}

void GridProxyModel::setGroupColumn(int column)
{
    column = column < columnCount() ? column : -1;
    if (column == groupColumn())
        return;
    beginResetModel();
    // Collapsed groups are remembered by header text from the old grouping, so they are forgotten
    // when the group column changes.
    m_collapsed.clear();
    m_rows.setGroupColumn(column);
    rederive();
    endResetModel();
    emit shownRowsChanged();
}

QString GridProxyModel::groupText(int group) const
{
    const DatasetModel *model = datasetModel();
    const int column = groupColumn();
    if (group < 0 || group >= groupCount() || !model->dataset())
        return {};
    // The group's text comes from its first row in derived order, shown as the caption, " : " and
    // that row's stored cell text.
    const int row = m_rows.rows()[size_t(m_rows.groups()[size_t(group)].first)];
    const db::ColumnData &data = model->dataset()->rows().column(model->fieldIndex(column));
    const GridColumn &spec = model->columns()[column];
    return spec.caption + QStringLiteral(" : ") + storedCellText(data, row, spec);
}

// Collapse is kept by group text, so a group stays collapsed through refilters and re-sorts while
// its text is the same; groups with equal text share one state.
bool GridProxyModel::isGroupExpanded(int group) const { return !m_collapsed.contains(groupText(group)); }

void GridProxyModel::setGroupExpanded(int group, bool expanded)
{
    if (group < 0 || group >= groupCount() || isGroupExpanded(group) == expanded)
        return;
    // A header at view row 4 of a 3-row group inserts or removes view rows 5 to 7; the collapsed
    // set and entries change between begin and end, as the model signals require.
    const int header = m_groupViewRows[size_t(group)];
    const int count = m_rows.groups()[size_t(group)].count;
    if (expanded) {
        beginInsertRows({}, header + 1, header + count);
        m_collapsed.remove(groupText(group));
        rebuildEntries();
        endInsertRows();
    } else {
        beginRemoveRows({}, header + 1, header + count);
        m_collapsed.insert(groupText(group));
        rebuildEntries();
        endRemoveRows();
    }
}

int GridProxyModel::groupAt(int viewRow) const
{
    // Dataset rows and out-of-range rows are no group; entry -3 decodes to group 2.
    if (viewRow < 0 || viewRow >= int(m_entries.size()) || m_entries[size_t(viewRow)] >= 0)
        return -1;
    return -1 - m_entries[size_t(viewRow)];
}

int GridProxyModel::viewRowOfGroup(int group) const
{
    return group >= 0 && group < int(m_groupViewRows.size()) ? m_groupViewRows[size_t(group)] : -1;
}

int GridProxyModel::datasetRowAt(int viewRow) const
{
    if (viewRow < 0 || viewRow >= int(m_entries.size()))
        return -1;
    // Every group header, whatever its negative entry, reads as -1: no dataset row.
    return std::max(m_entries[size_t(viewRow)], -1);
}

int GridProxyModel::viewRowOf(int datasetRow) const
{
    if (datasetRow < 0 || datasetRow >= int(m_viewRowOf.size()))
        return -1;
    return m_viewRowOf[size_t(datasetRow)];
}

QModelIndex GridProxyModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    return createIndex(row, column);
}

QModelIndex GridProxyModel::parent(const QModelIndex &) const { return {}; }

int GridProxyModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_entries.size()); }

int GridProxyModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !sourceModel() ? 0 : sourceModel()->columnCount();
}

QModelIndex GridProxyModel::mapToSource(const QModelIndex &proxyIndex) const
{
    if (!proxyIndex.isValid() || proxyIndex.row() >= int(m_entries.size()))
        return {};
    const int entry = m_entries[size_t(proxyIndex.row())];
    // Group header rows map to no source index.
    return entry < 0 ? QModelIndex() : sourceModel()->index(entry, proxyIndex.column());
}

QModelIndex GridProxyModel::mapFromSource(const QModelIndex &sourceIndex) const
{
    const int viewRow = sourceIndex.isValid() ? viewRowOf(sourceIndex.row()) : -1;
    return viewRow < 0 ? QModelIndex() : index(viewRow, sourceIndex.column());
}

QVariant GridProxyModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_entries.size()))
        return {};
    const int entry = m_entries[size_t(index.row())];
    // Header rows answer only the group text and accessible text roles; every other role is empty.
    if (entry < 0)
        return role == GroupTextRole || role == Qt::AccessibleTextRole ? groupText(-1 - entry) : QVariant();
    if (role == GroupTextRole)
        return {};
    return datasetModel()->data(datasetModel()->index(entry, index.column()), role);
}

QVariant GridProxyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Columns are the source's own; rows have no headers.
    return orientation == Qt::Horizontal && sourceModel() ? sourceModel()->headerData(section, orientation, role)
                                                          : QVariant();
}

Qt::ItemFlags GridProxyModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const QModelIndex source = mapToSource(index);
    // Headers are enabled and selectable without consulting the source; dataset rows take the
    // source's flags.
    return source.isValid() ? sourceModel()->flags(source) : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// Begins the reset that sourceReset ends once the source holds its new data.
void GridProxyModel::sourceAboutToBeReset() { beginResetModel(); }

void GridProxyModel::sourceReset()
{
    readSource();
    rederive();
    endResetModel();
    emit shownRowsChanged();
}

void GridProxyModel::sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    // Values changed in place: the rows keep their places (a row being edited does not
    // jump away under the user's hands) until the next filter, sort or re-read.
    m_rows.invalidate();
    // Each changed source row becomes one dataChanged over all columns of its view row; the
    // columns of the changed range are not used, and rows not shown are skipped.
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        const int viewRow = viewRowOf(row);
        if (viewRow >= 0)
            emit dataChanged(index(viewRow, 0), index(viewRow, columnCount() - 1));
    }
    emit shownRowsChanged();
}

void GridProxyModel::sourceRowsInserted(const QModelIndex &, int first, int last)
{
    // Rows read at the end of a list that is still arriving: shown at the end without
    // deriving the rows already shown again, so scrolling and the selection stay put.
    const bool appended = last == sourceModel()->rowCount() - 1;
    // m_rows.rowsAppended can refuse, falling through to the other branches; when it accepts, the
    // new view rows are declared as last - first + 1 rows after the current last one.
    if (appended && m_rows.rowsAppended(first, last - first + 1)) {
        const int end = int(m_entries.size());
        beginInsertRows({}, end, end + (last - first));
        rebuildEntries();
        endInsertRows();
    } else if (isGrouped() || first != last || isWithheld()) {
        beginResetModel();
        readSource();
        rederive();
        endResetModel();
    } else {
        // The new row shows where the row it was put before is shown; at the end when
        // that one is not shown.
        int position = viewRowOf(first);
        if (position < 0)
            position = int(m_entries.size());
        beginInsertRows({}, position, position);
        m_rows.rowInserted(first, position);
        rebuildEntries();
        endInsertRows();
    }
    emit shownRowsChanged();
}

void GridProxyModel::sourceRowsAboutToBeRemoved(const QModelIndex &, int first, int last)
{
    // A reset begun here is ended in sourceRowsRemoved; m_resetting carries that across the two
    // signals.
    if (isGrouped() || first != last) {
        m_resetting = true;
        beginResetModel();
        return;
    }
    const int position = viewRowOf(first);
    // A removed row that is not shown still updates m_rows later, but no view rows are announced
    // as removed.
    m_removing = position >= 0;
    if (m_removing)
        beginRemoveRows({}, position, position);
}

void GridProxyModel::sourceRowsRemoved(const QModelIndex &, int first, int)
{
    if (m_resetting) {
        m_resetting = false;
        readSource();
        rederive();
        endResetModel();
    } else {
        // The single-row path updates m_rows and the entries whether or not the removed row was
        // shown, closing the removal only if one was begun.
        m_rows.rowRemoved(first);
        rebuildEntries();
        if (m_removing) {
            m_removing = false;
            endRemoveRows();
        }
    }
    emit shownRowsChanged();
}

} // namespace pelvo::ui
