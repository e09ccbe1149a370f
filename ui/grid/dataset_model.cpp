/*
 * Turns a dataset into a Qt table model. setDataset and setColumns reset the model and map each
 * column's field name to a dataset field index, and data() reads values through those indexes. The
 * dataset's announcements become the matching reset, insert, remove and change notifications.
 * Edits from a view come back through setData, which converts text, moves the dataset to the
 * edited row and puts it in edit state. The row count is held by the model and changes only
 * between begin and end calls.
 */
#include "ui/grid/dataset_model.h"

#include "db/dataset.h"
#include "ui/grid/cell_text.h"
#include "ui/grid/current_row_link.h"

namespace pelvo::ui {

namespace {

// Marks the span in which the model passes on a change the dataset made by itself.
class FollowingDataset {
public:
    // The flag's earlier value is saved and restored on destruction, so spans may nest: an inner
    // span leaves the flag as the outer one set it.
    explicit FollowingDataset(bool &flag) : m_flag(flag), m_previous(flag) { flag = true; }
    ~FollowingDataset() { m_flag = m_previous; }
    FollowingDataset(const FollowingDataset &) = delete;
    FollowingDataset &operator=(const FollowingDataset &) = delete;

private:
    bool &m_flag;
    bool m_previous;
};

} // namespace

DatasetModel::DatasetModel(QObject *parent) : QAbstractTableModel(parent) {}

void DatasetModel::setDataset(db::Dataset *dataset)
{
    // The reset brackets the whole switch, so views never query a half-connected model. The old
    // dataset is disconnected first, so its announcements can no longer change this model's count.
    beginResetModel();
    if (m_dataset)
        disconnect(m_dataset, nullptr, this, nullptr);
    m_dataset = dataset;
    if (dataset) {
        connect(dataset, &db::Dataset::reset, this, &DatasetModel::datasetReset);
        connect(dataset, &db::Dataset::rowChanged, this, &DatasetModel::datasetRowChanged);
        connect(dataset, &db::Dataset::rowInserted, this, &DatasetModel::datasetRowInserted);
        connect(dataset, &db::Dataset::rowsAppended, this, &DatasetModel::datasetRowsAppended);
        connect(dataset, &db::Dataset::rowRemoved, this, &DatasetModel::datasetRowRemoved);
        connect(dataset, &db::Dataset::currentRowChanged, this, &DatasetModel::currentRowChanged);
    }
    // Field indexes are looked up again for the new dataset, because the same name may sit at
    // another index there. With no dataset, every column maps to -1.
    resolveFields();
    m_rowCount = dataset ? dataset->recordCount() : 0;
    endResetModel();
}

void DatasetModel::setColumns(const QList<GridColumn> &columns)
{
    beginResetModel();
    m_columns = columns;
    resolveFields();
    endResetModel();
}

int DatasetModel::columnOf(const QString &field) const
{
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        // Names match without regard to case, and the first matching column wins.
        if (m_columns[i].field.compare(field, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

void DatasetModel::resolveFields()
{
    // Every column starts at -1, so a column whose field the dataset lacks shows empty cells and,
    // through flags(), is never editable.
    m_fieldIndexes.assign(size_t(m_columns.size()), -1);
    if (!m_dataset)
        return;
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        m_fieldIndexes[size_t(i)] = m_dataset->fieldIndex(m_columns[i].field);
}

void DatasetModel::linkSelection(QItemSelectionModel *selection) { new CurrentRowLink(*this, selection); }

bool DatasetModel::isPending(int row) const
{
    const db::DatasetState state = m_dataset->state();
    // Only the dataset's current row, in Edit or Insert state, counts as pending; displayText
    // reads that row through value() instead of the column store.
    return row == m_dataset->currentRow() && (state == db::DatasetState::Edit || state == db::DatasetState::Insert);
}

QString DatasetModel::displayText(int row, int column) const
{
    const int field = fieldIndex(column);
    // The bound is the dataset's held rows, not m_rowCount, so a row the model counts but the
    // store does not hold shows as empty.
    if (!m_dataset || field < 0 || row >= m_dataset->rows().rowCount())
        return {};
    const GridColumn &spec = m_columns[column];
    if (isPending(row))
        return valueCellText(m_dataset->value(row, field), spec);
    return storedCellText(m_dataset->rows().column(field), row, spec);
}

// The table is flat: any valid parent has no rows or columns.
int DatasetModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_rowCount; }

int DatasetModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_columns.size()); }

QVariant DatasetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_dataset)
        return {};
    const int row = index.row();
    const int field = fieldIndex(index.column());
    if (field < 0 || row >= m_dataset->rows().rowCount())
        return {};
    const GridColumn &column = m_columns[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        return displayText(row, index.column());
    case Qt::EditRole: {
        // Edited in plain digits: grouping commas only get in the way of typing. A code
        // outside the list is edited as its number, so that leaving the editor keeps it.
        const QVariant value = m_dataset->value(row, field);
        const QString code = column.valueTexts.isEmpty() ? QString() : valueCellText(value, column);
        return code.isEmpty() ? formatValue(value) : code;
    }
    case Qt::UserRole:
        return m_dataset->value(row, field);
    case Qt::TextAlignmentRole:
        // Alignment depends on both the column's settings and the kind of its field.
        return QVariant::fromValue(cellAlignment(column, m_dataset->fieldInfo(field).kind));
    case Qt::BackgroundRole:
        return column.background.isValid() ? QVariant(column.background) : QVariant();
    default:
        return {};
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
        return m_columns[section].caption;
    return {};
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // A cell is editable only when the model is editable, the column maps to a dataset field and
    // the column is not read-only.
    if (index.isValid() && m_editable && fieldIndex(index.column()) >= 0 && !m_columns[index.column()].readOnly)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool DatasetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Checking flags() applies the view's editability rules here too, so a call from code cannot
    // write a read-only column either.
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable) || !m_dataset)
        return false;
    const int row = index.row();
    const int field = fieldIndex(index.column());
    std::optional<QVariant> typed = value;
    // Text is converted by field kind and column settings. A failed conversion returns false and
    // leaves the dataset as it was, while non-text values are taken as given.
    if (value.typeId() == QMetaType::QString)
        typed = cellValueFromText(value.toString(), m_dataset->fieldInfo(field).kind, m_columns[index.column()]);
    if (!typed)
        return false;
    if (m_dataset->currentRow() != row)
        m_dataset->moveTo(row); // posts the row left behind
    // An unchanged value succeeds without calling edit(), so leaving an editor untouched does not
    // put the dataset into edit state.
    if (*typed == m_dataset->value(row, field))
        return true;
    m_dataset->edit();
    m_dataset->field(field).setValue(*typed);
    return true;
}

void DatasetModel::datasetReset()
{
    // While this object lives, isFollowingDataset() is true for anything that reacts to the reset.
    FollowingDataset following(m_followingDataset);
    beginResetModel();
    resolveFields();
    // The count is read again inside the bracket, because the re-read dataset may hold any number
    // of rows.
    m_rowCount = m_dataset->recordCount();
    endResetModel();
}

void DatasetModel::datasetRowChanged(int row)
{
    // The whole row is repainted. A row out of range, or a model with no columns, is skipped,
    // since index() would give invalid indexes.
    if (row >= 0 && row < m_rowCount && !m_columns.isEmpty())
        emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
}

void DatasetModel::datasetRowInserted(int row)
{
    FollowingDataset following(m_followingDataset);
    beginInsertRows({}, row, row);
    ++m_rowCount;
    endInsertRows();
}

void DatasetModel::datasetRowsAppended(int first, int count)
{
    FollowingDataset following(m_followingDataset);
    // Example: first 10 and count 5 announce rows 10 to 14.
    beginInsertRows({}, first, first + count - 1);
    m_rowCount += count;
    endInsertRows();
}

void DatasetModel::datasetRowRemoved(int row)
{
    FollowingDataset following(m_followingDataset);
    beginRemoveRows({}, row, row);
    // The count drops between begin and end, so views learn of the new count only after they know
    // which row went.
    --m_rowCount;
    endRemoveRows();
}

} // namespace pelvo::ui
