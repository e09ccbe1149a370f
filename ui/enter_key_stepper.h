#pragma once

#include <QObject>

class QWidget;

namespace pelvo::ui {

// Enter as a form with key preview treats it: pressed in an entry control (a one-line,
// masked or date editor, a drop-down, a check box), it moves the focus to the next control
// in tab order, and back again when that one is no entry control, so Enter steps through
// the entries and stays on the last one. The key itself goes on to the control it was
// meant for.
class EnterKeyStepper : public QObject {
    Q_OBJECT
public:
    // Watches every control inside `form` at the time of the call.
    explicit EnterKeyStepper(QWidget *form);

    static bool isEntryControl(const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace pelvo::ui
