/*
 * Builds a dark horizontal bar whose buttons, titles, stretches and widgets are laid out left to
 * right in the order they are added.
 */
#include "ui/command_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace pelvo::ui {

CommandBar::CommandBar(QWidget *parent) : QFrame(parent), m_layout(new QHBoxLayout(this))
{
    // Autofill makes the dark Window colour paint the background. The white WindowText is passed
    // on to the title labels.
    setAutoFillBackground(true);
    QPalette dark = palette();
    dark.setColor(QPalette::Window, QColor(58, 64, 74));
    dark.setColor(QPalette::WindowText, Qt::white);
    setPalette(dark);
    m_layout->setContentsMargins(4, 4, 4, 4);
    m_layout->setSpacing(4);
}

QPushButton *CommandBar::addButton(const QString &objectName, const QString &caption)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(objectName);
    // A button keeps the keyboard where it was: the list stays the place to move about in.
    button->setFocusPolicy(Qt::TabFocus);
    // The button is not auto-default, so in a dialog, moving focus to it does not make it the
    // button Return presses.
    button->setAutoDefault(false);
    m_layout->addWidget(button);
    return button;
}

void CommandBar::addTitle(const QString &title)
{
    // The label is a child of the bar, which sets its parent and so takes ownership of it.
    auto *label = new QLabel(title, this);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    m_layout->addWidget(label);
}

// A stretch with factor 1 takes up the free width, which pushes everything added after it to the
// right.
void CommandBar::addStretch() { m_layout->addStretch(1); }

void CommandBar::addWidget(QWidget *widget) { m_layout->addWidget(widget); }

} // namespace pelvo::ui
