#pragma once

#include <QFrame>
#include <QString>

class QHBoxLayout;
class QPushButton;

namespace pelvo::ui {

// The dark strip above a list that carries its command buttons, left to right; a stretch
// pushes the buttons after it to the right edge.
class CommandBar : public QFrame {
    Q_OBJECT
public:
    explicit CommandBar(QWidget *parent = nullptr);

    QPushButton *addButton(const QString &objectName, const QString &caption);
    // A caption in white at the left of the bar.
    void addTitle(const QString &title);
    void addStretch();
    // Any other control the list offers, such as a choice of view.
    void addWidget(QWidget *widget);

private:
    QHBoxLayout *m_layout;
};

} // namespace pelvo::ui
