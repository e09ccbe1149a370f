#pragma once

#include <QWidget>

#include <array>
#include <map>

class QLabel;

namespace pelvo::ui {

class BandedTableView;

// The footer under a grid: one figure under each summarised column, following the
// column as it is resized, moved or scrolled, and clipped to its band like the column.
class GridFooter : public QWidget {
    Q_OBJECT
public:
    GridFooter(BandedTableView &view, QWidget *parent = nullptr);

    void setFigure(int column, const QString &caption, const QString &text, Qt::Alignment alignment);
    QString figure(int column) const;
    bool hasFigures() const { return !m_labels.empty(); }

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    BandedTableView &m_view;
    std::array<QWidget *, 3> m_bandAreas; // by Band: clips each band's figures
    std::map<int, QLabel *> m_labels;     // by model column
};

} // namespace pelvo::ui
