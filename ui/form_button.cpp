/*
 * Makes form buttons that Enter does not press by default. For a form's key handler, Return or
 * Enter presses only the push button that has the focus.
 */
#include "ui/form_button.h"

#include <QKeyEvent>
#include <QPushButton>

namespace pelvo::ui {

QPushButton *formButton(const QString &caption, const QString &objectName, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    // Without auto-default, a focused button does not become the dialog's default, so Enter
    // reaches the form's keyPressEvent.
    button->setAutoDefault(false);
    return button;
}

bool pressFocusedButton(QWidget *form, const QKeyEvent &key)
{
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter)
        return false;
    auto *button = qobject_cast<QPushButton *>(form->focusWidget());
    if (!button)
        return false;
    button->click();
    return true;
}

} // namespace pelvo::ui
