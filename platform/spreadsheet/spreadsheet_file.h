#pragma once

#include "platform/spreadsheet/worksheet.h"

namespace pelvo::platform {

// Reads the first worksheet of a workbook, by what the file holds rather than its name:
// Excel 97-2003 (.xls), Excel (.xlsx), OpenDocument (.ods), and text files with cells
// separated by commas or semicolons (.csv, .txt). Throws SpreadsheetError, naming the
// file and what is wrong with it, for a file that is missing, cut short or no workbook.
Worksheet readFirstWorksheet(const QString &path);

} // namespace pelvo::platform
