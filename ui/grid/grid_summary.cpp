/*
 * Computes a footer's figure over the given rows of a store column. A count needs only the number
 * of rows. A sum reads the raw numbers vector, where null cells add nothing, and the result is
 * formatted through the summary's mask.
 */
#include "ui/grid/grid_summary.h"

#include <bit>

namespace pelvo::ui {

QString summaryText(const FooterSummary &summary, const db::ColumnData *column, const std::vector<int> &rows)
{
    if (summary.kind == SummaryKind::Count)
        return summary.mask.format(qint64(rows.size()));
    if (!column)
        return {};
    const db::ColumnData &data = *column;
    switch (data.kind) {
    case db::FieldKind::Integer:
    case db::FieldKind::Decimal: {
        qint64 total = 0;
        for (const int row : rows)
            total += data.nulls[size_t(row)] != 0 ? 0 : data.numbers[size_t(row)];
        return data.kind == db::FieldKind::Decimal ? summary.mask.formatScaled(total, data.scale)
                                                   : summary.mask.format(total);
    }
    case db::FieldKind::Float: {
        double total = 0;
        for (const int row : rows)
            total += data.nulls[size_t(row)] != 0 ? 0 : std::bit_cast<double>(data.numbers[size_t(row)]);
        return summary.mask.format(total);
    }
    default:
        return {};
    }
}

} // namespace pelvo::ui
