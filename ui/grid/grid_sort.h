#pragma once

#include "ui/grid/column_keys.h"

#include <Qt>

#include <vector>

namespace pelvo::ui {

// Every row of the column, ordered by its value (see ColumnKeys::ranks); rows with equal
// values keep the dataset's order. Descending puts empty cells last.
std::vector<int> sortedRows(const ColumnKeys &keys, Qt::SortOrder order);

// Rows of one group: rows[first] … rows[first + count - 1] share the value `id`.
struct RowGroup {
    uint32_t id = 0;
    int first = 0;
    int count = 0;
};

// Brings rows with the same value of `keys` together, the groups in ascending order of
// that value, each group keeping the order `rows` had; returns the groups.
std::vector<RowGroup> groupRows(std::vector<int> &rows, const ColumnKeys &keys);

} // namespace pelvo::ui
