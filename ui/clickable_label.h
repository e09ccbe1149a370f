#pragma once

#include <QLabel>

namespace pelvo::ui {

// A label that acts as a link: blue, bold, hand cursor, clicked on a left-button release.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickableLabel(const QString &text, QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

} // namespace pelvo::ui
