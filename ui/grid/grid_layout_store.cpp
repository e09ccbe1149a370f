/*
 * Writes and reads a grid's column arrangement through an IniFile, one "Column.<field>" section
 * per column. Storing writes the column's index in the view's column order, visibility, width,
 * horizontal alignment, band, band position, and sort and group marks. Restoring reads these keys
 * back onto the grid's current columns, then applies the columns, the sort and the grouping in
 * that order. Sort and grouping name one field each, so SortIndex and GroupIndex are 0 for the
 * matching column and -1 for all others.
 */
#include "ui/grid/grid_layout_store.h"

#include "platform/ini_file.h"
#include "ui/grid/data_grid.h"
#include "ui/grid/grid_bands.h"

#include <QFileInfo>

#include <algorithm>

namespace pelvo::ui {

namespace {

// Sections are keyed by field alone, so two columns with the same field share one section and the
// later one's values are written last.
QString sectionOf(const GridColumn &column) { return u"Column." + column.field; }

// Sort order as stored: 0 none, 1 ascending, 2 descending.
int storedSortOrder(const DataGrid &grid, const GridColumn &column)
{
    if (grid.sortField() != column.field)
        return 0;
    return grid.sortOrder() == Qt::AscendingOrder ? 1 : 2;
}

} // namespace

bool storeGridLayout(const DataGrid &grid, const QString &filePath)
{
    platform::IniFile ini;
    // A missing file is made new; an existing one that cannot be read is left alone.
    if (!ini.load(filePath) && QFileInfo::exists(filePath))
        return false;
    const QList<GridColumn> columns = grid.columns();
    const std::vector<int> &order = grid.view()->columnOrder();
    for (qsizetype c = 0; c < columns.size(); ++c) {
        const GridColumn &column = columns[c];
        const QString section = sectionOf(column);
        // The position of model column c in the view's order; a column not in the order gets
        // order.size().
        const auto index = std::find(order.begin(), order.end(), int(c)) - order.begin();
        const int sortOrder = storedSortOrder(grid, column);
        ini.setValue(section, QStringLiteral("Index"), QString::number(index));
        ini.setValue(section, QStringLiteral("Visible"), column.visible ? QStringLiteral("1") : QStringLiteral("0"));
        ini.setValue(section, QStringLiteral("Width"), QString::number(column.width));
        ini.setValue(section, QStringLiteral("Alignment"),
                     QString::number(int(column.alignment & Qt::AlignHorizontal_Mask)));
        ini.setValue(section, QStringLiteral("Band"), QString::number(int(column.band)));
        ini.setValue(section, QStringLiteral("BandPosition"), QString::number(column.bandPosition));
        ini.setValue(section, QStringLiteral("SortOrder"), QString::number(sortOrder));
        ini.setValue(section, QStringLiteral("SortIndex"), sortOrder ? QStringLiteral("0") : QStringLiteral("-1"));
        ini.setValue(section, QStringLiteral("GroupIndex"),
                     grid.groupColumn() == column.field ? QStringLiteral("0") : QStringLiteral("-1"));
    }
    return ini.save(filePath);
}

bool restoreGridLayout(DataGrid &grid, const QString &filePath)
{
    platform::IniFile ini;
    if (!QFileInfo::exists(filePath) || !ini.load(filePath))
        return false;
    QList<GridColumn> columns = grid.columns();
    QString sortField;
    Qt::SortOrder sortOrder = Qt::AscendingOrder;
    QString groupField;
    for (GridColumn &column : columns) {
        const QString section = sectionOf(column);
        if (!ini.hasSection(section))
            continue;
        // Reads a key as an integer and falls back to the column's current value when the key is
        // absent or not a number, so a partial section changes only what it holds.
        auto number = [&](const char *key, int fallback) {
            bool ok = false;
            const int value = ini.value(section, QString::fromLatin1(key)).toInt(&ok);
            return ok ? value : fallback;
        };
        column.visible = number("Visible", column.visible) != 0;
        column.width = number("Width", column.width);
        column.alignment = Qt::Alignment(number("Alignment", int(column.alignment)));
        // Stored band numbers outside 0..2 are clamped, e.g. 5 becomes 2, the right band.
        column.band = Band(std::clamp(number("Band", int(column.band)), 0, 2));
        column.bandPosition = number("BandPosition", column.bandPosition);
        // A column marked with SortIndex 0 and a nonzero SortOrder becomes the sort column; if
        // several sections are marked, the last column in grid order wins, and the same holds for
        // GroupIndex.
        if (number("SortIndex", -1) == 0 && number("SortOrder", 0) != 0) {
            sortField = column.field;
            sortOrder = number("SortOrder", 0) == 2 ? Qt::DescendingOrder : Qt::AscendingOrder;
        }
        if (number("GroupIndex", -1) == 0)
            groupField = column.field;
    }
    // Columns go first so the sort and group fields exist when they are applied; when no section
    // marks a sort or group column, empty field names are passed.
    grid.setColumns(columns);
    grid.sortBy(sortField, sortOrder);
    grid.setGroupColumn(groupField);
    return true;
}

} // namespace pelvo::ui
