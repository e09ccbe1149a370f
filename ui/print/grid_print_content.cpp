/*
 * Takes a snapshot of a grid for printing: the shown columns with their dataset field, alignment
 * and footer figure, and one entry per view line. Each entry is either a dataset row or a negative
 * code that points into the stored group texts. Cell texts are not copied, because cellText
 * formats them from the dataset on demand. The dataset must therefore outlive this object.
 */
#include "ui/print/grid_print_content.h"

#include "db/dataset.h"
#include "ui/grid/cell_text.h"
#include "ui/grid/data_grid.h"
#include "ui/grid/grid_proxy_model.h"

#include <algorithm>

namespace pelvo::ui {

GridPrintContent::GridPrintContent(const DataGrid &grid) : m_data(grid.dataset())
{
    for (const GridColumn &column : grid.shownColumns()) {
        Column printed;
        printed.column = column;
        // With no dataset, or for a column the dataset lacks, field is -1. Such a column prints
        // empty cells and is aligned as text.
        printed.field = m_data ? m_data->fieldIndex(column.field) : -1;
        const db::FieldKind kind = printed.field >= 0 ? m_data->rows().column(printed.field).kind : db::FieldKind::Text;
        printed.alignment = cellAlignment(column, kind);
        printed.figure = grid.footerText(column.field);
        m_columns.push_back(printed);
    }
    const GridProxyModel &proxy = *grid.proxyModel();
    const int viewRows = proxy.rowCount();
    m_lines.reserve(size_t(viewRows));
    for (int row = 0; row < viewRows; ++row) {
        const int group = proxy.groupAt(row);
        if (group < 0) {
            m_lines.push_back(proxy.datasetRowAt(row));
            continue;
        }
        // Group lines are stored as negative codes: the first group becomes -1 and the second -2,
        // and groupText recovers indexes 0 and 1 as -1 minus the code.
        m_lines.push_back(-1 - int(m_groupTexts.size()));
        m_groupTexts.push_back(proxy.groupText(group));
    }
}

int GridPrintContent::screenWidth() const
{
    int width = 0;
    for (const Column &column : m_columns)
        width += column.column.width;
    return width;
}

QString GridPrintContent::cellText(int line, int column) const
{
    const Column &printed = m_columns[size_t(column)];
    if (printed.field < 0)
        return {};
    return storedCellText(m_data->rows().column(printed.field), m_lines[size_t(line)], printed.column);
}

bool GridPrintContent::hasFigures() const
{
    return std::any_of(m_columns.begin(), m_columns.end(), [](const Column &c) { return !c.figure.isEmpty(); });
}

} // namespace pelvo::ui
