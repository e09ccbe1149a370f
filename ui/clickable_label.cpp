/*
 * Styles a QLabel as a link and adds a clicked signal.
 */
#include "ui/clickable_label.h"

#include <QMouseEvent>

namespace pelvo::ui {

ClickableLabel::ClickableLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    QPalette blue = palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    setPalette(blue);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // The base handler runs first. The label emits clicked only if the left button is released
    // inside it, so a press dragged off the label does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace pelvo::ui
