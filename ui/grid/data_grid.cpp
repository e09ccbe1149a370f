/*
 * A list widget made of three layers: a DatasetModel over the dataset, a GridProxyModel that
 * filters, sorts and groups it, and a banded table view over the proxy, with a group-by box above
 * and a footer below. m_columns holds the column settings, and width, visibility and band position
 * changes are written back into it, each followed by columnsChanged. A column index means the same
 * thing in m_columns, the model and m_filterEditors, and the view's columnOrder() gives their
 * shown order. Call setColumns() before the field-based methods, since they index m_columns and
 * m_filterEditors by column.
 */
#include "ui/grid/data_grid.h"

#include "db/dataset.h"
#include "ui/grid/cell_editor_delegate.h"
#include "ui/grid/cell_text.h"
#include "ui/grid/data_grid_accessible.h"
#include "ui/grid/dataset_model.h"
#include "ui/grid/grid_bands.h"
#include "ui/grid/grid_footer.h"
#include "ui/grid/grid_header.h"
#include "ui/grid/grid_proxy_model.h"
#include "ui/grid/group_by_box.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace pelvo::ui {

DataGrid::DataGrid(const QString &listName, QWidget *parent)
    : QWidget(parent), m_model(new DatasetModel(this)), m_proxy(new GridProxyModel(this)),
      m_groupBox(new GroupByBox(this)), m_view(new BandedTableView(this)), m_footer(new GridFooter(*m_view, this))
{
    setAccessibleName(listName);
    m_view->setAccessibleNames(listName);
    m_proxy->setSourceModel(m_model);
    m_view->setModel(m_proxy);
    // The selection model exists only after setModel(), so it is linked here.
    m_model->linkSelection(m_view->selectionModel());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_groupBox);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_footer);
    // Both start hidden; the footer is shown once the first summary is added.
    m_groupBox->hide();
    m_footer->hide();

    // One delegate serves every band view, and the limit is asked per editor.
    auto *editors = new CellEditorDelegate([this](int column) { return editLimit(column); }, this);
    for (GridTableView *view : m_view->views()) {
        view->setItemDelegate(editors);
        GridHeader *header = view->gridHeader();
        // -1 shows no sort indicator until a sort is set.
        header->setSortIndicator(-1, Qt::AscendingOrder);
        connect(header, &QHeaderView::sectionClicked, this, &DataGrid::captionClicked);
        connect(header, &GridHeader::sectionDraggedOut, this, &DataGrid::captionDraggedOut);
    }
    // Only the widths from the main horizontal header are read back into m_columns.
    connect(m_view->horizontalHeader(), &QHeaderView::sectionResized, this, &DataGrid::readColumnWidths);
    connect(m_view, &BandedTableView::columnOrderChanged, this, &DataGrid::readColumnOrder);
    connect(m_proxy, &GridProxyModel::shownRowsChanged, this, &DataGrid::refreshFooter);
    connect(m_proxy, &GridProxyModel::shownRowsChanged, this, &DataGrid::shownRowsChanged);
    connect(m_groupBox, &GroupByBox::ungroupRequested, this, [this] { setGroupColumn({}); });
    // The platform's Find key sequence works anywhere inside the grid and focuses a filter cell.
    new QShortcut(QKeySequence::Find, this, this, &DataGrid::focusCurrentFilterCell, Qt::WidgetWithChildrenShortcut);
    installGridAccessibility();
}

DataGrid::~DataGrid()
{
    // An editor still open commits as the views go; the footer is gone by then.
    disconnect(m_proxy, nullptr, this, nullptr);
}

void DataGrid::setDataset(db::Dataset *dataset) { m_model->setDataset(dataset); }

db::Dataset *DataGrid::dataset() const { return m_model->dataset(); }

void DataGrid::setColumns(const QList<GridColumn> &columns)
{
    // Grouping, sorting and filtering refer to column indices, so they are dropped before the
    // columns change.
    m_proxy->setGroupColumn(-1);
    m_proxy->sort(-1);
    m_proxy->clearFilter();
    m_columns = columns;
    m_model->setColumns(columns);
    buildFilterEditors();
    applyColumnLayout();
    showSortIndicator();
    m_groupBox->setGroupCaption({});
    emit columnsChanged();
}

QList<GridColumn> DataGrid::columns() const { return m_columns; }

QList<GridColumn> DataGrid::shownColumns() const
{
    QList<GridColumn> shown;
    for (const int column : m_view->columnOrder()) {
        // Hidden columns are skipped; the rest come in the order the view shows them.
        if (m_columns[column].visible)
            shown.append(m_columns[column]);
    }
    return shown;
}

int DataGrid::columnIndex(const QString &field) const { return m_model->columnOf(field); }

void DataGrid::applyColumnLayout()
{
    // Band by band; within a band by the place given, else in the order held.
    std::vector<int> order(size_t(m_columns.size()));
    std::iota(order.begin(), order.end(), 0);
    auto place = [this](int column) {
        const GridColumn &c = m_columns[column];
        // Example: column 3 in band 0 with no position set is placed at (0, 3), after any band-0
        // column with position 0 to 2.
        return std::pair(int(c.band), c.bandPosition >= 0 ? c.bandPosition : column);
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return place(a) < place(b); });
    std::vector<Band> bands;
    for (const GridColumn &column : std::as_const(m_columns))
        bands.push_back(column.band);
    // bands is indexed by column; order is the sequence across the bands.
    m_view->setColumnBands(bands, order);
    for (int column = 0; column < int(m_columns.size()); ++column) {
        for (GridTableView *view : m_view->views())
            view->horizontalHeader()->resizeSection(column, m_columns[column].width);
        // Every band view gets each column's width, then visibility is applied.
        m_view->setColumnShown(column, m_columns[column].visible);
    }
}

void DataGrid::setColumnVisible(const QString &field, bool visible)
{
    const int column = columnIndex(field);
    if (column < 0)
        return;
    // m_columns is updated first, so columnsChanged listeners read the new state.
    m_columns[column].visible = visible;
    m_view->setColumnShown(column, visible);
    emit columnsChanged();
}

bool DataGrid::isColumnVisible(const QString &field) const
{
    const int column = columnIndex(field);
    return column >= 0 && m_columns[column].visible;
}

void DataGrid::setColumnWidth(const QString &field, int width)
{
    const int column = columnIndex(field);
    if (column < 0)
        return;
    m_columns[column].width = width;
    for (GridTableView *view : m_view->views())
        view->horizontalHeader()->resizeSection(column, width);
    emit columnsChanged();
}

int DataGrid::columnWidth(const QString &field) const
{
    const int column = columnIndex(field);
    return column < 0 ? 0 : m_columns[column].width;
}

void DataGrid::setColumnBandPosition(const QString &field, int position)
{
    const int column = columnIndex(field);
    if (column < 0)
        return;
    // Collects the band's other columns in shown order, inserts this one at the clamped place and
    // renumbers from 0. Example: moving C to 0 in [A, B, C] gives [C, A, B] with positions 0, 1,
    // 2.
    std::vector<int> band;
    for (const int c : m_view->columnOrder()) {
        if (c != column && m_columns[c].band == m_columns[column].band)
            band.push_back(c);
    }
    band.insert(band.begin() + std::clamp(position, 0, int(band.size())), column);
    for (size_t i = 0; i < band.size(); ++i)
        m_columns[band[i]].bandPosition = int(i);
    applyColumnLayout();
    emit columnsChanged();
}

void DataGrid::setColumnsFillWidth(bool fill)
{
    // Only the main horizontal header gets the resize mode.
    m_view->horizontalHeader()->setSectionResizeMode(fill ? QHeaderView::Stretch : QHeaderView::Interactive);
}

void DataGrid::readColumnWidths(int column, int, int size)
{
    // A column being hidden reports 0 and keeps the width it had.
    if (column < m_columns.size() && size > 0 && m_columns[column].width != size) {
        m_columns[column].width = size;
        emit columnsChanged();
    }
}

void DataGrid::readColumnOrder()
{
    std::vector<int> places(3, 0);
    for (const int column : m_view->columnOrder())
        m_columns[column].bandPosition = places[size_t(m_columns[column].band)]++;
    emit columnsChanged();
}

void DataGrid::buildFilterEditors()
{
    for (QLineEdit *editor : m_filterEditors)
        delete editor;
    m_filterEditors.clear();
    for (int column = 0; column < int(m_columns.size()); ++column) {
        auto *editor = new QLineEdit;
        editor->setAccessibleName(m_columns[column].caption);
        editor->setClearButtonEnabled(false);
        connect(editor, &QLineEdit::textChanged, this,
                [this, column](const QString &text) { m_proxy->setFilterText(column, text); });
        // Filtered in eventFilter() to take the keys that lead back to the rows.
        editor->installEventFilter(this);
        // Each editor is placed in the header of its column's band view.
        m_view->bandView(m_columns[column].band)->gridHeader()->setFilterEditor(column, editor);
        m_filterEditors.push_back(editor);
    }
}

void DataGrid::setFilterRowVisible(bool visible)
{
    for (GridTableView *view : m_view->views()) {
        view->gridHeader()->setFilterRowVisible(visible);
        // Geometries are refreshed because the header's height changes with the filter row.
        view->refreshGeometries();
    }
}

void DataGrid::setFilterText(const QString &field, const QString &text)
{
    if (QLineEdit *editor = filterEditor(field))
        editor->setText(text);
}

QString DataGrid::filterText(const QString &field) const
{
    const QLineEdit *editor = filterEditor(field);
    return editor ? editor->text() : QString();
}

void DataGrid::clearFilter()
{
    // Quietly, then once: one re-derivation of the rows instead of one per column.
    for (QLineEdit *editor : m_filterEditors) {
        const QSignalBlocker quiet(editor);
        editor->clear();
    }
    m_proxy->clearFilter();
}

QLineEdit *DataGrid::filterEditor(const QString &field) const
{
    const int column = columnIndex(field);
    // An unknown field gives null, which callers check for.
    return column < 0 ? nullptr : m_filterEditors[size_t(column)];
}

void DataGrid::focusFilterCell(const QString &field)
{
    const int column = columnIndex(field);
    if (column < 0)
        return;
    // Scrolls so that the column is in view, on the current row or on row 0, but only when rows
    // exist.
    if (m_proxy->rowCount() > 0)
        m_view->scrollTo(m_proxy->index(std::max(m_view->currentIndex().row(), 0), column));
    m_filterEditors[size_t(column)]->setFocus(Qt::OtherFocusReason);
}

QList<QLineEdit *> DataGrid::shownFilterEditors() const
{
    QList<QLineEdit *> shown;
    for (const int column : m_view->columnOrder()) {
        if (!m_filterEditors[size_t(column)]->isHidden())
            shown.append(m_filterEditors[size_t(column)]);
    }
    return shown;
}

// The cell of the current column; without one (no rows), the first cell shown.
void DataGrid::focusCurrentFilterCell()
{
    int column = m_view->currentIndex().column();
    // Without a current column, or when its editor is hidden, falls back to the first shown
    // editor; when none is shown, nothing gets focus.
    if (column < 0 || m_filterEditors[size_t(column)]->isHidden()) {
        const std::vector<int> &order = m_view->columnOrder();
        const auto shown =
            std::find_if(order.begin(), order.end(), [this](int c) { return !m_filterEditors[size_t(c)]->isHidden(); });
        if (shown == order.end())
            return;
        column = *shown;
    }
    focusFilterCell(m_columns[column].field);
}

void DataGrid::focusRows(int column)
{
    // The band view holding the column gets the focus, on the current row moved to that column.
    GridTableView *rows = m_view->bandView(m_columns[column].band);
    const QModelIndex current = m_view->currentIndex();
    if (current.isValid())
        rows->setCurrentIndex(current.siblingAtColumn(column));
    rows->setFocus(Qt::ShortcutFocusReason);
}

bool DataGrid::eventFilter(QObject *watched, QEvent *event)
{
    const auto editor = std::find(m_filterEditors.begin(), m_filterEditors.end(), watched);
    // Only key presses on the filter editors are handled here.
    if (event->type() != QEvent::KeyPress || editor == m_filterEditors.end())
        return QWidget::eventFilter(watched, event);
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Taken here, before a dialog around the grid reads Enter or Escape as its own.
        focusRows(int(editor - m_filterEditors.begin()));
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void DataGrid::followMaster(const DataGrid &master)
{
    // This grid withholds its rows while the master shows none. It follows each change of the
    // master's rows, and once at once.
    auto follow = [this, &master] { m_proxy->setWithheld(master.shownDatasetRows().empty()); };
    connect(&master, &DataGrid::shownRowsChanged, this, follow);
    follow();
}

void DataGrid::captionClicked(int column)
{
    // Caption clicks do nothing unless user sorting is on.
    if (!m_userSorting)
        return;
    // A second click on a column sorted ascending makes it descending; any other click sorts
    // ascending. So clicks on A go ascending, descending, ascending.
    const bool flip = m_proxy->sortColumn() == column && m_proxy->sortOrder() == Qt::AscendingOrder;
    m_proxy->sort(column, flip ? Qt::DescendingOrder : Qt::AscendingOrder);
    showSortIndicator();
}

void DataGrid::sortBy(const QString &field, Qt::SortOrder order)
{
    // An empty field clears the sort, and so does an unknown one, since its index is -1.
    m_proxy->sort(field.isEmpty() ? -1 : columnIndex(field), order);
    showSortIndicator();
}

QString DataGrid::sortField() const
{
    const int column = m_proxy->sortColumn();
    return column < 0 ? QString() : m_columns[column].field;
}

Qt::SortOrder DataGrid::sortOrder() const { return m_proxy->sortOrder(); }

void DataGrid::showSortIndicator()
{
    for (GridTableView *view : m_view->views())
        view->horizontalHeader()->setSortIndicator(m_proxy->sortColumn(), m_proxy->sortOrder());
}

void DataGrid::addFooterSummary(const FooterSummary &summary)
{
    m_summaries.append(summary);
    m_footer->show();
    refreshFooter();
}

QString DataGrid::footerText(const QString &field) const
{
    const int column = columnIndex(field);
    return column < 0 ? QString() : m_footer->figure(column);
}

void DataGrid::refreshFooter()
{
    const db::Dataset *data = dataset();
    for (const FooterSummary &summary : std::as_const(m_summaries)) {
        const int column = columnIndex(summary.field);
        if (column < 0)
            continue;
        const int field = m_model->fieldIndex(column);
        // With no dataset, or a column that maps to no field, there are no values and the kind
        // counts as Text.
        const db::ColumnData *values = data && field >= 0 ? &data->rows().column(field) : nullptr;
        const db::FieldKind kind = values ? values->kind : db::FieldKind::Text;
        // The figure is summed over the shown rows only, so it follows the filter.
        m_footer->setFigure(column, m_columns[column].caption,
                            summaryText(summary, values, m_proxy->shownDatasetRows()),
                            cellAlignment(m_columns[column], kind));
    }
}

void DataGrid::setAlternateRowColor(const QColor &color)
{
    for (GridTableView *view : m_view->views()) {
        QPalette palette = view->palette();
        palette.setColor(QPalette::AlternateBase, color);
        view->setPalette(palette);
        // Setting a colour also turns alternating rows on.
        view->setAlternatingRowColors(true);
    }
}

void DataGrid::setHeaderHeight(int height)
{
    for (GridTableView *view : m_view->views()) {
        view->gridHeader()->setCaptionHeight(height);
        view->refreshGeometries();
    }
}

void DataGrid::setGroupByBoxVisible(bool visible) { m_groupBox->setVisible(visible); }

void DataGrid::setGroupColumn(const QString &field)
{
    const int column = field.isEmpty() ? -1 : columnIndex(field);
    m_proxy->setGroupColumn(column);
    // The box shows the grouped column's caption, or nothing when grouping is cleared.
    m_groupBox->setGroupCaption(column < 0 ? QString() : m_columns[column].caption);
}

QString DataGrid::groupColumn() const
{
    const int column = m_proxy->groupColumn();
    return column < 0 ? QString() : m_columns[column].field;
}

void DataGrid::captionDraggedOut(int column, const QPoint &globalPos)
{
    // A caption dropped onto the visible group box groups by that column; any other drop is
    // ignored.
    if (m_groupBox->isVisible() && m_groupBox->rect().contains(m_groupBox->mapFromGlobal(globalPos)))
        setGroupColumn(m_columns[column].field);
}

int DataGrid::editLimit(int column) const
{
    const int field = m_model->fieldIndex(column);
    const db::Dataset *data = dataset();
    const int stored = (field >= 0 && data && field < data->fieldCount()) ? data->fieldInfo(field).maxLength : 0;
    const int own = m_columns[column].maxLength;
    // The tighter limit applies when both are set, otherwise whichever is set. Own 20 with stored
    // 50 gives 20; own 0 with stored 50 gives 50; both 0 gives 0, which means no limit.
    return (own > 0 && stored > 0) ? std::min(own, stored) : std::max(own, stored);
}

void DataGrid::setEditable(bool editable)
{
    m_model->setEditable(editable);
    // When editable, editing starts on a double click, the edit key or any typed key.
    const auto triggers = editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                         QAbstractItemView::AnyKeyPressed
                                   : QAbstractItemView::NoEditTriggers;
    for (GridTableView *view : m_view->views())
        view->setEditTriggers(triggers);
}

const std::vector<int> &DataGrid::shownDatasetRows() const { return m_proxy->shownDatasetRows(); }

} // namespace pelvo::ui
