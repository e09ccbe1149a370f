#include "ui/form_button.h"

#include <QPushButton>

namespace pelvo::ui {

QPushButton *formButton(const QString &caption, const QString &objectName, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    return button;
}

} // namespace pelvo::ui
