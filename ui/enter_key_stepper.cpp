#include "ui/enter_key_stepper.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace pelvo::ui {

EnterKeyStepper::EnterKeyStepper(QWidget *form) : QObject(form)
{
    const QList<QWidget *> controls = form->findChildren<QWidget *>();
    for (QWidget *control : controls)
        control->installEventFilter(this);
}

bool EnterKeyStepper::isEntryControl(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget) ||
           qobject_cast<const QComboBox *>(widget) || qobject_cast<const QCheckBox *>(widget);
}

bool EnterKeyStepper::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    // Only where the key starts: an ignored key travels on to the parents, which are
    // watched too, and must not step a second time.
    QWidget *focused = QApplication::focusWidget();
    if (watched != focused || !isEntryControl(focused))
        return false;
    // The focus chain holds every widget of the window; the tab order is the part of it that
    // takes focus. Moving on to a control that is no entry only to come back at once is the
    // same as staying, so the focus moves only to an entry.
    QWidget *form = focused->window();
    QWidget *next = focused;
    do {
        next = next->nextInFocusChain();
    } while (next != focused &&
             !(next->isVisibleTo(form) && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus)));
    if (next != focused && isEntryControl(next))
        next->setFocus(Qt::TabFocusReason);
    return false;
}

} // namespace pelvo::ui
