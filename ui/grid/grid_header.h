#pragma once

#include <QHeaderView>
#include <QPointer>

#include <map>

namespace pelvo::ui {

// The column header of a grid view: captions of a fixed height and, under them, the
// filter row — one editor per column, kept under its column as columns are resized,
// moved and scrolled (the editors live in the header's viewport, which scrolls with the
// columns).
//
// A caption dragged out of the header is reported with the point where it was let go,
// so that the grid can group by it when it lands in the group-by box.
class GridHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit GridHeader(QWidget *parent = nullptr);

    void setCaptionHeight(int height);
    int captionHeight() const { return m_captionHeight; }

    // The editor shown under `logicalIndex` while the filter row is visible; the header
    // takes it as a child. nullptr removes it.
    void setFilterEditor(int logicalIndex, QWidget *editor);
    void setFilterRowVisible(bool visible);
    bool isFilterRowVisible() const { return m_filterRowVisible; }

    QSize sizeHint() const override;

    // Puts each editor under its section again (hidden with a hidden section).
    void placeEditors();

signals:
    void sectionDraggedOut(int logicalIndex, const QPoint &globalPos);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void updateGeometries() override;

private:
    bool inFilterRow(const QMouseEvent *event) const;

    std::map<int, QPointer<QWidget>> m_editors;
    int m_captionHeight = 23;
    bool m_filterRowVisible = false;
    int m_filterRowHeight = 0;
    int m_pressedSection = -1;
};

} // namespace pelvo::ui
