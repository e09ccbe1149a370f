#pragma once

#include "ui/grid/grid_column.h"

#include <QString>

#include <vector>

namespace pelvo::db {
class Dataset;
}

namespace pelvo::ui {

class DataGrid;

// What a printed list holds, taken from a grid as the user sees it: the shown columns in
// their order, then line by line the rows that pass the filter in the order shown, under
// their group rows where the grid is grouped (a collapsed group prints as its group row
// alone, as it shows), and the footer figures. Cell texts are read as they are printed,
// so that a long list is not held twice.
class GridPrintContent {
public:
    struct Column {
        GridColumn column;
        int field = -1; // in the dataset; -1: the dataset lacks it
        Qt::Alignment alignment = {};
        QString figure; // the footer figure under it, if any
    };

    explicit GridPrintContent(const DataGrid &grid);

    const std::vector<Column> &columns() const { return m_columns; }
    // The columns' widths on screen, together.
    int screenWidth() const;

    int lineCount() const { return int(m_lines.size()); }
    bool isGroupLine(int line) const { return m_lines[size_t(line)] < 0; }
    QString groupText(int line) const { return m_groupTexts[size_t(-1 - m_lines[size_t(line)])]; }
    QString cellText(int line, int column) const;

    bool hasFigures() const;

private:
    const db::Dataset *m_data = nullptr;
    std::vector<Column> m_columns;
    std::vector<int> m_lines; // a dataset row (>= 0) or a group (-1 - group)
    std::vector<QString> m_groupTexts;
};

} // namespace pelvo::ui
