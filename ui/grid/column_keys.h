#pragma once

#include "db/row_store.h"
#include "ui/grid/grid_column.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace pelvo::ui {

// The cells of one column as small ids of its distinct values. Lists repeat the same
// plates, makes and dates over and over, so a filter tests each distinct value's text
// once and then scans 4-byte ids, and a sort ranks the distinct values once and then
// places rows by rank. Text columns already come this way from the dataset (its
// dictionary); other columns are numbered here on first use.
//
// Id 0 is the empty cell (null). A ColumnKeys reads the column it was made from: make a
// new one whenever the column's rows change.
class ColumnKeys {
public:
    ColumnKeys(const db::ColumnData &data, const GridColumn &column);

    int rowCount() const { return m_rowCount; }
    uint32_t id(int row) const { return m_ids[size_t(row)]; }
    uint32_t distinctCount() const { return m_distinct; }

    // True when the distinct value `id` shows a text that contains `folded` (a needle
    // already passed through turkishFolded()). Numbers also match without their grouping
    // commas, so typing "1234" finds "1,234".
    bool contains(uint32_t id, const QString &folded) const;

    // The place of each distinct value in ascending order (dates by time, numbers by
    // value, texts by Turkish collation); the empty cell first.
    const std::vector<uint32_t> &ranks() const;

private:
    void numberValues();
    void foldTexts() const;

    const db::ColumnData &m_data;
    GridColumn m_column;
    int m_rowCount;
    const uint32_t *m_ids;
    std::vector<uint32_t> m_ownIds; // for columns that are not dictionary-encoded
    std::vector<int64_t> m_values;  // the held number of each id, for those columns
    uint32_t m_distinct = 1;
    mutable std::vector<QString> m_folded;
    mutable std::vector<QString> m_foldedUngrouped; // numbers with grouping: their text without ","
    mutable std::vector<uint32_t> m_ranks;
};

} // namespace pelvo::ui
