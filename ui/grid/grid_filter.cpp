/*
 * Builds per-column filter conditions and applies them. Each condition folds the typed text once
 * and tests it against every distinct value of its column, so checking a row is a single table
 * lookup per condition.
 */
#include "ui/grid/grid_filter.h"

#include "ui/turkish_text.h"

#include <algorithm>

namespace pelvo::ui {

ColumnCondition::ColumnCondition(const ColumnKeys &keys, const QString &typed)
    : m_keys(&keys), m_passes(keys.distinctCount())
{
    const QString folded = turkishFolded(typed);
    for (uint32_t id = 0; id < keys.distinctCount(); ++id)
        m_passes[id] = keys.contains(id, folded) ? 1 : 0;
}

std::vector<int> filteredRows(const std::vector<int> &rows, const std::vector<ColumnCondition> &conditions)
{
    std::vector<int> kept;
    kept.reserve(rows.size());
    // With no conditions, all_of over an empty range is true and every row is kept.
    auto passesAll = [&conditions](int row) {
        return std::all_of(conditions.begin(), conditions.end(),
                           [row](const ColumnCondition &c) { return c.passes(row); });
    };
    for (const int row : rows) {
        if (passesAll(row))
            kept.push_back(row);
    }
    return kept;
}

} // namespace pelvo::ui
