#pragma once

#include "ui/display_format.h"

#include <QString>

namespace pelvo::ui {

// The spreadsheet number format that shows numbers as `mask` does in the lists:
// ",0" → "#,##0", ",0.00 ;-,0.00 " → "#,##0.00 ;-#,##0.00 ". No mask: "General".
QString xlsxNumberFormat(const DisplayMask &mask);

} // namespace pelvo::ui
