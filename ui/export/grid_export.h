#pragma once

#include <QString>

#include <functional>

namespace pelvo::ui {

class DataGrid;

// Rows written so far and rows to write; returning false stops the export.
using ExportProgress = std::function<bool(int done, int total)>;

struct ExportResult {
    enum class Status { Written, Cancelled, Failed };
    Status status = Status::Written;
    QString error; // why it failed
};

// Writes the grid as the user sees it into an .xlsx file: the shown columns in their
// order with their captions as headings, then every row that passes the filter in the
// order shown (rows of collapsed groups too; group header rows are not written). Numbers
// and dates go in as spreadsheet numbers and dates with formats that match the columns'
// masks; code columns go in as the texts they show. A cancelled or failed export leaves
// no file behind.
ExportResult exportGrid(const DataGrid &grid, const QString &filePath, const ExportProgress &progress = {});

} // namespace pelvo::ui
