#pragma once

#include "ui/grid/column_keys.h"

#include <QString>

#include <vector>

namespace pelvo::ui {

// One condition of a filter row: the column's text contains what the user typed,
// Turkish case-insensitively. Tested once per distinct value of the column.
class ColumnCondition {
public:
    ColumnCondition(const ColumnKeys &keys, const QString &typed);
    bool passes(int row) const { return m_passes[m_keys->id(row)] != 0; }

private:
    const ColumnKeys *m_keys;
    std::vector<uint8_t> m_passes; // by distinct value id
};

// The rows of `rows`, in their order, that pass every condition.
std::vector<int> filteredRows(const std::vector<int> &rows, const std::vector<ColumnCondition> &conditions);

} // namespace pelvo::ui
