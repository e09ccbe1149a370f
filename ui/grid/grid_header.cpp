/*
 * A horizontal QHeaderView with a strip of captions above a filter row. Filter editors are
 * children of the header's viewport, and placeEditors puts each under its section again after
 * every resize, move, section count change, geometry update or height change. Presses and double
 * clicks in the filter row are ignored so they cannot sort, size or move columns. A left press on
 * a section that is released outside the header undoes any move it made and is reported through
 * sectionDraggedOut.
 */
#include "ui/grid/grid_header.h"

#include <QLineEdit>
#include <QMouseEvent>

namespace pelvo::ui {

GridHeader::GridHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setSectionsMovable(true);
    setHighlightSections(false);
    setSortIndicatorShown(true);
    setAccessibleName(QStringLiteral("Kolon başlıkları"));
    connect(this, &QHeaderView::sectionResized, this, &GridHeader::placeEditors);
    connect(this, &QHeaderView::sectionMoved, this, &GridHeader::placeEditors);
    connect(this, &QHeaderView::sectionCountChanged, this, &GridHeader::placeEditors);
}

void GridHeader::setCaptionHeight(int height)
{
    m_captionHeight = height;
    updateGeometry();
    placeEditors();
}

void GridHeader::setFilterEditor(int logicalIndex, QWidget *editor)
{
    // An editor replaced by a different one is only hidden, not deleted; the map holds QPointers,
    // so an editor deleted elsewhere reads as null and placeEditors skips it.
    if (auto old = m_editors.find(logicalIndex); old != m_editors.end() && old->second && old->second != editor)
        old->second->hide();
    if (!editor) {
        m_editors.erase(logicalIndex);
        return;
    }
    // In the viewport, editors scroll with the sections, because sectionViewportPosition is given
    // in viewport coordinates.
    editor->setParent(viewport());
    m_editors[logicalIndex] = editor;
    updateGeometry();
    placeEditors();
}

void GridHeader::setFilterRowVisible(bool visible)
{
    m_filterRowVisible = visible;
    // Filter cells are line edits, all of a height; a header without any (a band with no
    // columns) takes the same height, so that the bands' rows stay level.
    m_filterRowHeight = visible ? QLineEdit().sizeHint().height() : 0;
    updateGeometry();
    placeEditors();
}

QSize GridHeader::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    // The base class's height is replaced: captions plus filter row, e.g. 23 plus a line edit's
    // height.
    size.setHeight(m_captionHeight + m_filterRowHeight);
    return size;
}

void GridHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    // The base class paints only the caption part; the strip below is left for the filter editors
    // to cover.
    QHeaderView::paintSection(painter, rect.adjusted(0, 0, 0, -m_filterRowHeight), logicalIndex);
}

bool GridHeader::inFilterRow(const QMouseEvent *event) const { return event->position().y() >= m_captionHeight; }

void GridHeader::mousePressEvent(QMouseEvent *event)
{
    // Below the captions lies the filter row: no sorting, sizing or moving from there.
    if (inFilterRow(event)) {
        event->ignore();
        return;
    }
    // Kept only for left presses that hit a section; the release uses it to tell a drag that ends
    // outside the header.
    m_pressedSection = event->button() == Qt::LeftButton ? logicalIndexAt(event->position().toPoint()) : -1;
    QHeaderView::mousePressEvent(event);
}

void GridHeader::mouseReleaseEvent(QMouseEvent *event)
{
    const int dragged = m_pressedSection;
    m_pressedSection = -1;
    const qreal y = event->position().y();
    // A release inside the header, or one with no remembered section, goes to the base class,
    // except a release in the filter row that follows no section press.
    if (dragged < 0 || (y >= 0 && y < height())) {
        if (!inFilterRow(event) || dragged >= 0)
            QHeaderView::mouseReleaseEvent(event);
        return;
    }
    // Let go outside the header: neither a click (no sorting) nor a move of the column.
    const int visual = visualIndex(dragged);
    // The base class gets the release at (-1, -1), away from every section, so it ends its pressed
    // state.
    QMouseEvent away(event->type(), QPointF(-1, -1), event->globalPosition(), event->button(), event->buttons(),
                     event->modifiers());
    QHeaderView::mouseReleaseEvent(&away);
    // If that forwarded release moved the section, it is moved back to the visual index it had
    // before, so the column keeps its place.
    if (visualIndex(dragged) != visual)
        moveSection(visualIndex(dragged), visual);
    emit sectionDraggedOut(dragged, event->globalPosition().toPoint());
}

void GridHeader::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (inFilterRow(event)) {
        event->ignore();
        return;
    }
    QHeaderView::mouseDoubleClickEvent(event);
}

void GridHeader::updateGeometries()
{
    QHeaderView::updateGeometries();
    placeEditors();
}

void GridHeader::placeEditors()
{
    for (const auto &[logical, editor] : m_editors) {
        if (!editor)
            continue;
        // An editor is hidden while the filter row is off, when its section index is past count()
        // or when its section is hidden.
        const bool shown = m_filterRowVisible && logical < count() && !isSectionHidden(logical);
        if (shown)
            editor->setGeometry(sectionViewportPosition(logical), m_captionHeight, sectionSize(logical),
                                m_filterRowHeight);
        editor->setVisible(shown);
    }
}

} // namespace pelvo::ui
