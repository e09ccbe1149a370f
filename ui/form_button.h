#pragma once

#include <QString>

class QKeyEvent;
class QPushButton;
class QWidget;

namespace pelvo::ui {

// A push button of a form, found by `objectName`. Enter never presses it of its own accord
// (it could confirm or end the form by accident); it presses a button only when that button
// has the focus.
QPushButton *formButton(const QString &caption, const QString &objectName, QWidget *parent);

// For a form's keyPressEvent: Enter presses the button of `form` that has the focus, as a
// click would. True when the key was taken so.
bool pressFocusedButton(QWidget *form, const QKeyEvent &key);

} // namespace pelvo::ui
