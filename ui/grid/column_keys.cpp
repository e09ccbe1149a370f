#include "ui/grid/column_keys.h"

#include "ui/grid/cell_text.h"
#include "ui/turkish_text.h"

#include <QCollatorSortKey>

#include <algorithm>
#include <bit>
#include <numeric>
#include <unordered_map>

namespace pelvo::ui {

// Gives each row a small id for its distinct value. Text columns reuse the dataset's dictionary
// ids. Other columns are numbered by numberValues() during construction. Folded texts and ranks
// are worked out on the first contains() or ranks() call and cached in mutable members. Id 0 is
// the null cell everywhere.
ColumnKeys::ColumnKeys(const db::ColumnData &data, const GridColumn &column)
    : m_data(data), m_column(column), m_rowCount(int(data.isText() ? data.textIds.size() : data.numbers.size()))
{
    if (data.isText()) {
        m_ids = data.textIds.data();
        // For a dictionary column the distinct count is the dictionary's size; the loops below
        // treat its entry 0 as the empty cell.
        m_distinct = data.texts.size();
    } else {
        numberValues();
        m_ids = m_ownIds.data();
    }
}

void ColumnKeys::numberValues()
{
    // m_values[0] is kept for the null id, so the first real value gets id 1. Example: rows 5, 7,
    // 5, null give ids 1, 2, 1, 0, values {0, 5, 7} and a distinct count of 3.
    m_values.assign(1, 0);
    m_ownIds.resize(size_t(m_rowCount));
    std::unordered_map<int64_t, uint32_t> ids;
    for (size_t row = 0; row < m_ownIds.size(); ++row) {
        if (m_data.nulls[row] != 0) {
            m_ownIds[row] = 0;
            continue;
        }
        const int64_t value = m_data.numbers[row];
        // try_emplace adds only the first occurrence of a value; later equal values reuse its id.
        const auto [it, added] = ids.try_emplace(value, uint32_t(m_values.size()));
        if (added)
            m_values.push_back(value);
        m_ownIds[row] = it->second;
    }
    m_distinct = uint32_t(m_values.size());
}

void ColumnKeys::foldTexts() const
{
    m_folded.resize(m_distinct);
    // Commas are also stripped for matching only when the mask groups digits with ',' and the
    // column is numeric and not a code column.
    const bool grouped = m_column.mask.pattern().contains(u',') && m_column.valueTexts.isEmpty() &&
                         (m_data.kind == db::FieldKind::Integer || m_data.kind == db::FieldKind::Decimal ||
                          m_data.kind == db::FieldKind::Float);
    if (grouped)
        m_foldedUngrouped.resize(m_distinct);
    // Folding starts at id 1, so m_folded[0] stays empty; contains() handles id 0 on its own.
    for (uint32_t id = 1; id < m_distinct; ++id) {
        const QString text = m_data.isText() ? m_data.texts.text(id) : numberCellText(m_data, m_values[id], m_column);
        m_folded[id] = turkishFolded(text);
        if (grouped)
            m_foldedUngrouped[id] = QString(m_folded[id]).remove(u',');
    }
}

bool ColumnKeys::contains(uint32_t id, const QString &folded) const
{
    // An empty m_folded means not yet folded. After folding it holds m_distinct entries.
    if (m_folded.empty())
        foldTexts();
    if (id == 0)
        return folded.isEmpty();
    return m_folded[id].contains(folded) || (!m_foldedUngrouped.empty() && m_foldedUngrouped[id].contains(folded));
}

const std::vector<uint32_t> &ColumnKeys::ranks() const
{
    if (!m_ranks.empty())
        return m_ranks;
    // Only ids 1 and up are sorted. Id 0 keeps rank 0, so the null cell comes first.
    std::vector<uint32_t> order(m_distinct > 0 ? m_distinct - 1 : 0);
    std::iota(order.begin(), order.end(), 1u);
    if (m_data.isText()) {
        const QCollator collator = turkishCollator();
        std::vector<QCollatorSortKey> keys;
        keys.reserve(m_distinct);
        // keys[0] is a placeholder, so keys can be indexed by id.
        keys.push_back(collator.sortKey(QString()));
        for (uint32_t id = 1; id < m_distinct; ++id)
            keys.push_back(collator.sortKey(m_data.texts.text(id)));
        // The sort is stable, so texts whose collation keys are equal keep their id order.
        std::stable_sort(order.begin(), order.end(),
                         [&keys](uint32_t a, uint32_t b) { return keys[a].compare(keys[b]) < 0; });
    } else if (m_data.kind == db::FieldKind::Float) {
        std::sort(order.begin(), order.end(), [this](uint32_t a, uint32_t b) {
            // Floats are compared as doubles. Compared as raw int64 bit patterns, negative doubles
            // would order wrongly.
            return std::bit_cast<double>(m_values[a]) < std::bit_cast<double>(m_values[b]);
        });
    } else {
        // All other kinds (integers, scaled decimals, dates, times, date-times, booleans) compare
        // by their held int64.
        std::sort(order.begin(), order.end(), [this](uint32_t a, uint32_t b) { return m_values[a] < m_values[b]; });
    }
    m_ranks.assign(m_distinct, 0);
    for (size_t place = 0; place < order.size(); ++place)
        m_ranks[order[place]] = uint32_t(place + 1);
    return m_ranks;
}

} // namespace pelvo::ui
