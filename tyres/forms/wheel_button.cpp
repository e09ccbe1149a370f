/*
 * Draws one wheel as a rounded rectangle filled with its tread state's colour, with the serial on
 * the first text line and the last depth on the second. Enter and Return click it; other keys,
 * Space included, keep the button's own behaviour. treadColor and treadStateText give each
 * TreadState its fill and its wording. Unmeasured, and any value the switch does not list, falls
 * through to the grey fill and "Hiç ölçülmedi".
 */
#include "tyres/forms/wheel_button.h"

#include <QKeyEvent>
#include <QPainter>

namespace pelvo::tyres {

namespace {

QString depthText(const std::optional<double> &depth)
{
    // Two decimals: a depth of 3.5 reads "3.50 mm"; no reading gives "ölçülmedi".
    return depth ? QStringLiteral("%1 mm").arg(*depth, 0, 'f', 2) : QStringLiteral("ölçülmedi");
}

} // namespace

QColor treadColor(TreadState state)
{
    switch (state) {
    case TreadState::Good:
        return {46, 160, 67};
    case TreadState::Warning:
        return {240, 170, 0};
    case TreadState::Critical:
        return {210, 40, 40};
    case TreadState::Unmeasured:
        // The break leads to the shared return after the switch, the same as any unlisted value.
        break;
    }
    return {170, 170, 170};
}

QString treadStateText(TreadState state)
{
    switch (state) {
    case TreadState::Good:
        return QStringLiteral("Diş derinliği uyarı sınırının üstünde");
    case TreadState::Warning:
        return QStringLiteral("Diş derinliği uyarı sınırında veya altında");
    case TreadState::Critical:
        return QStringLiteral("Diş derinliği yasal sınırda veya altında");
    case TreadState::Unmeasured:
        break;
    }
    return QStringLiteral("Hiç ölçülmedi");
}

WheelButton::WheelButton(const QString &position, const MountedTyreDepth &tyre, TreadState state, QWidget *parent)
    : QAbstractButton(parent), m_tyreId(tyre.tyreId), m_state(state)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Two lines joined by a newline; sizeHint splits them again at that newline to measure each
    // one.
    setText(tyre.serial + u'\n' + depthText(tyre.depth));
    setAccessibleName(QStringLiteral("%1: %2, %3").arg(position, tyre.serial, depthText(tyre.depth)));
    setAccessibleDescription(treadStateText(state));
    setToolTip(QStringLiteral("%1\nSeri No: %2\nSon derinlik: %3\n%4")
                   .arg(position, tyre.serial, depthText(tyre.depth), treadStateText(state)));
}

QColor WheelButton::fillColor() const { return treadColor(m_state); }

QSize WheelButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    const int width = std::max(metrics.horizontalAdvance(text().section(u'\n', 0, 0)),
                               metrics.horizontalAdvance(text().section(u'\n', 1, 1)));
    return {std::max(64, width + 14), 96};
}

void WheelButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF tyre = QRectF(rect()).adjusted(2, 2, -2, -2);
    painter.setPen(QPen(isDown() ? Qt::black : QColor(40, 40, 40), 2));
    painter.setBrush(fillColor());
    painter.drawRoundedRect(tyre, 10, 10);
    // White text on Good and Critical fills, black on Warning and Unmeasured.
    const bool darkFill = m_state == TreadState::Good || m_state == TreadState::Critical;
    painter.setPen(darkFill ? Qt::white : Qt::black);
    painter.drawText(tyre, Qt::AlignCenter, text());
    // paintEvent replaces the style's drawing, so focus is shown here as a dotted highlight ring 4
    // pixels inside the outline.
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 3, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(tyre.adjusted(4, 4, -4, -4), 7, 7);
    }
}

void WheelButton::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter click the button; every other key goes to QAbstractButton.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

} // namespace pelvo::tyres
