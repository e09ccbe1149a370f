#pragma once

#include <QString>

namespace pelvo::ui {

class DataGrid;

// Keeps a grid's column arrangement between runs in an INI file: for every column its
// place (band, position in band, index among all columns), visibility, width, alignment,
// sort and grouping, one section per column named after its field. The filter and the
// footer are left out.

// Updates the file in place: sections and keys it does not write are kept. False when the
// file cannot be written.
bool storeGridLayout(const DataGrid &grid, const QString &filePath);

// Applies the stored arrangement to the columns the grid has; entries for other columns
// are ignored and no column is added or removed. A missing file leaves the grid as it is
// (returns false). Restoring clears the filter row.
bool restoreGridLayout(DataGrid &grid, const QString &filePath);

} // namespace pelvo::ui
