#pragma once

#include <QTableView>

namespace pelvo::ui {

class GridHeader;
class GridProxyModel;

// One table view of a grid: whole-row selection, fixed row height, no row header, a
// GridHeader for captions and filter row, and group header rows drawn as one bar across
// the view, with an arrow that opens and closes the group (click on the arrow, double
// click on the bar, or the Left/Right and -/+ keys).
class GridTableView : public QTableView {
    Q_OBJECT
public:
    explicit GridTableView(QWidget *parent = nullptr);

    GridHeader *gridHeader() const;
    // A band on the right edge draws group bars without their text, which the bands to
    // its left already show.
    void setPaintsGroupText(bool paints) { m_paintsGroupText = paints; }

    // Re-lays out header and viewport after a change of the header's height.
    void refreshGeometries() { updateGeometries(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void rowCountChangedInSight(int oldCount, int newCount);
    GridProxyModel *gridModel() const;
    int groupAtRow(int row) const;
    void toggleGroup(int group);
    void paintGroupBar(QPainter &painter, int row, int group) const;

    bool m_paintsGroupText = true;
};

} // namespace pelvo::ui
