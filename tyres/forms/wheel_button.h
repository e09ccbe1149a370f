#pragma once

#include "tyres/wheel_layout.h"

#include <QAbstractButton>

namespace pelvo::tyres {

// One wheel of the diagram: a tyre seen from above, filled with the colour of its tread
// state, its serial number and last depth written on it. It takes the keyboard like any
// button (Tab), and Enter or Space presses it.
class WheelButton : public QAbstractButton {
    Q_OBJECT
public:
    WheelButton(const QString &position, const MountedTyreDepth &tyre, TreadState state, QWidget *parent = nullptr);

    QVariant tyreId() const { return m_tyreId; }
    TreadState state() const { return m_state; }
    QColor fillColor() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QVariant m_tyreId;
    TreadState m_state;
};

// The colour each tread state is drawn in.
QColor treadColor(TreadState state);
// What a state means, for tooltips and assistive technology.
QString treadStateText(TreadState state);

} // namespace pelvo::tyres
