/*
 * Orders row numbers by the dense rank ColumnKeys gives each value id, using a counting sort
 * rather than comparisons. sortedRows orders every row of a column. groupRows reorders a list by
 * rank and then cuts it into runs of equal id.
 */
#include "ui/grid/grid_sort.h"

namespace pelvo::ui {

namespace {

// Counting sort by rank: linear in rows and distinct values, and stable.
template <typename RankOf> std::vector<int> placedByRank(const std::vector<int> &rows, size_t ranks, RankOf rankOf)
{
    // starts[r + 1] first counts rank r, and the prefix sum turns starts[r] into the first slot of
    // rank r. For example, rows 0, 1, 2 with ranks 1, 0, 1 give starts {0, 1, 3} and the result 1,
    // 0, 2.
    std::vector<int> starts(ranks + 1, 0);
    for (const int row : rows)
        ++starts[rankOf(row) + 1];
    for (size_t i = 1; i < starts.size(); ++i)
        starts[i] += starts[i - 1];
    std::vector<int> placed(rows.size());
    for (const int row : rows)
        placed[size_t(starts[rankOf(row)]++)] = row;
    return placed;
}

} // namespace

std::vector<int> sortedRows(const ColumnKeys &keys, Qt::SortOrder order)
{
    const std::vector<uint32_t> &ranks = keys.ranks();
    std::vector<int> rows(size_t(keys.rowCount()));
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = int(i);
    // Descending mirrors each rank, so the highest value is placed first.
    const auto last = uint32_t(ranks.size() - 1);
    if (order == Qt::AscendingOrder)
        return placedByRank(rows, ranks.size(), [&](int row) { return ranks[keys.id(row)]; });
    return placedByRank(rows, ranks.size(), [&](int row) { return last - ranks[keys.id(row)]; });
}

std::vector<RowGroup> groupRows(std::vector<int> &rows, const ColumnKeys &keys)
{
    const std::vector<uint32_t> &ranks = keys.ranks();
    rows = placedByRank(rows, ranks.size(), [&](int row) { return ranks[keys.id(row)]; });
    std::vector<RowGroup> groups;
    // A new group starts wherever the id changes from the row before.
    for (int i = 0; i < int(rows.size()); ++i) {
        const uint32_t id = keys.id(rows[size_t(i)]);
        if (groups.empty() || groups.back().id != id)
            groups.push_back({id, i, 0});
        ++groups.back().count;
    }
    return groups;
}

} // namespace pelvo::ui
