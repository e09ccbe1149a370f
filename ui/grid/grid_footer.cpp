/*
 * Shows summary figures under a BandedTableView. Each column's label is made on its first
 * setFigure and sits inside one of three band areas whose geometry copies that band's span in the
 * view. A columnsPlaced signal, a resize and each new figure all re-run place, which turns
 * viewport x positions into footer coordinates.
 */
#include "ui/grid/grid_footer.h"

#include "ui/grid/grid_bands.h"

#include <QLabel>

namespace pelvo::ui {

GridFooter::GridFooter(BandedTableView &view, QWidget *parent) : QWidget(parent), m_view(view)
{
    setAccessibleName(QStringLiteral("Alt bilgi"));
    // One area per Band, indexed by the enum's value; a label inside an area is clipped by it, so
    // a figure of a scrolled middle column cannot spill over the left or right band.
    for (QWidget *&area : m_bandAreas)
        area = new QWidget(this);
    connect(&view, &BandedTableView::columnsPlaced, this, &GridFooter::place);
}

void GridFooter::setFigure(int column, const QString &caption, const QString &text, Qt::Alignment alignment)
{
    // operator[] inserts a null pointer for a new column, which the block below fills; later calls
    // only change alignment and text.
    QLabel *&label = m_labels[column];
    if (!label) {
        label = new QLabel(this);
        label->setAccessibleName(caption + QStringLiteral(" özeti"));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setContentsMargins(2, 0, 2, 0);
        // The first label gives the footer a nonzero height in sizeHint, so the layout is asked to
        // lay it out again.
        updateGeometry();
    }
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setText(text);
    place();
}

QString GridFooter::figure(int column) const
{
    const auto found = m_labels.find(column);
    return found == m_labels.end() ? QString() : found->second->text();
}

QSize GridFooter::sizeHint() const
{
    // Height comes from the first label alone, plus 2 pixels above and below to match the label
    // geometry in place; with no figures the footer takes no height.
    const int height = m_labels.empty() ? 0 : m_labels.begin()->second->sizeHint().height() + 4;
    return {m_view.width(), height};
}

void GridFooter::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void GridFooter::place()
{
    if (m_view.columnOrder().empty())
        return;
    // Band positions are in the view's viewport; the footer is a sibling below it.
    const QWidget *viewport = m_view.viewport();
    // Maps through the shared window because the footer is not an ancestor or child of the
    // viewport.
    auto footerX = [this, viewport](int viewportX) {
        return mapFrom(window(), viewport->mapTo(window(), QPoint(viewportX, 0))).x();
    };
    for (const Band band : {Band::Left, Band::Middle, Band::Right}) {
        m_bandAreas[size_t(band)]->setGeometry(footerX(m_view.bandLeft(band)), 0, m_view.bandWidth(band), height());
    }
    for (const auto &[column, label] : m_labels) {
        const int x = m_view.shownColumnX(column);
        if (x >= 0) {
            const Band band = m_view.bandOf(column);
            // A column can change band between calls, so its label moves to the current band's
            // area; setParent hides it, and the setVisible below shows it again.
            if (label->parentWidget() != m_bandAreas[size_t(band)])
                label->setParent(m_bandAreas[size_t(band)]);
            // x is made relative to the band area: a column at viewport x 350 in a band starting
            // at 300 is placed at 50.
            label->setGeometry(x - m_view.bandLeft(band), 2, m_view.columnWidth(column), height() - 4);
        }
        label->setVisible(x >= 0);
    }
}

} // namespace pelvo::ui
