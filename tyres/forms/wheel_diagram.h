#pragma once

#include "tyres/analysis_settings.h"
#include "tyres/mounted_tyre_depths.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QScrollArea;

namespace pelvo::tyres {

class WheelButton;
struct WheelLayout;

// A vehicle's wheels drawn from above, the front at the top: one row per axle, the left
// wheels at the left, twin wheels outer then inner, the spares in a last row. Each wheel is
// coloured by its last depth against the limits. Tyres whose position cannot be placed are
// listed beside the drawing, so that none is left out.
class WheelDiagram : public QWidget {
    Q_OBJECT
public:
    explicit WheelDiagram(const AnalysisSettings &limits, QWidget *parent = nullptr);

    void showTyres(const QList<MountedTyreDepth> &tyres);

    // The wheels drawn, front to back, left to right.
    QList<WheelButton *> wheels() const;
    WheelButton *wheelOf(const QVariant &tyreId) const;
    QListWidget *unplacedList() const { return m_unplaced; }

signals:
    // A wheel (or an entry of the unplaced list) was clicked or pressed with the keyboard.
    void tyreChosen(const QVariant &tyreId);

private:
    QWidget *buildDrawing(const WheelLayout &layout);

    AnalysisSettings m_limits;
    QScrollArea *m_scroll;
    QLabel *m_empty;
    QWidget *m_unplacedPart;
    QListWidget *m_unplaced;
};

} // namespace pelvo::tyres
