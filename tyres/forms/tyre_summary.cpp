/*
 * Shows a fixed set of captioned, mouse-selectable labels, one per Line, and fills them from a
 * dataset's current row only when showRow is called. m_lines and m_values are parallel by index,
 * which both showRow and value rely on.
 */
#include "tyres/forms/tyre_summary.h"

#include "db/dataset.h"

#include <QFormLayout>
#include <QLabel>

namespace pelvo::tyres {

TyreSummary::TyreSummary(const QList<Line> &lines, QWidget *parent) : QWidget(parent), m_lines(lines)
{
    auto *layout = new QFormLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const Line &line : lines) {
        auto *value = new QLabel;
        value->setObjectName(line.field);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addRow(line.caption + QStringLiteral(" :"), value);
        m_values.append(value);
    }
}

void TyreSummary::showRow(db::Dataset &tyres)
{
    // A closed dataset, a missing current row or a field absent from the dataset each leave an
    // empty label rather than the previous tyre's value.
    const bool hasRow = tyres.isActive() && tyres.currentRow() >= 0;
    for (int i = 0; i < m_lines.size(); ++i) {
        const int field = tyres.fieldIndex(m_lines[i].field);
        m_values[i]->setText(hasRow && field >= 0 ? tyres.field(field).asString() : QString());
    }
}

void TyreSummary::clear()
{
    for (QLabel *value : m_values)
        value->clear();
}

QString TyreSummary::value(const QString &field) const
{
    for (int i = 0; i < m_lines.size(); ++i) {
        // If a field is listed twice, the first line's label is returned.
        if (m_lines[i].field == field)
            return m_values[i]->text();
    }
    return {};
}

} // namespace pelvo::tyres
