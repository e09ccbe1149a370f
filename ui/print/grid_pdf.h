#pragma once

#include "ui/export/grid_export.h"

#include <QString>

namespace pelvo::ui {

class DataGrid;

// Prints the grid as the user sees it into a PDF file (see printGrid), under the company's
// title and the list's name. The file appears only once it is whole: a cancelled or failed
// PDF leaves nothing behind, nor replaces a file of that name.
ExportResult writeGridPdf(const DataGrid &grid, const QString &filePath, const ExportProgress &progress = {});

} // namespace pelvo::ui
