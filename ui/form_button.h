#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace pelvo::ui {

// A push button of a form, found by `objectName`. Enter never presses it of its own accord
// (it could confirm or end the form by accident); it presses a button only when that button
// has the focus.
QPushButton *formButton(const QString &caption, const QString &objectName, QWidget *parent);

} // namespace pelvo::ui
