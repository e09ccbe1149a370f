#pragma once

#include "db/row_store.h"
#include "ui/display_format.h"

#include <QString>

#include <vector>

namespace pelvo::ui {

enum class SummaryKind { Count, Sum };

// A footer figure under one column: how many rows, or the sum of the column's numbers,
// over the rows that pass the filter; shown through its mask ("Kayıt: ,0", ",0.00").
struct FooterSummary {
    QString field;
    SummaryKind kind = SummaryKind::Count;
    DisplayMask mask = {};
};

// The summary's text over `rows` of `data` (none: the dataset lacks the field, or is
// closed). A sum of anything but numbers is empty. Decimals are summed exactly, as the
// scaled integers they are held as.
QString summaryText(const FooterSummary &summary, const db::ColumnData *data, const std::vector<int> &rows);

} // namespace pelvo::ui
