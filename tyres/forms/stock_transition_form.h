#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace pelvo::db {
class FleetModule;
}

namespace pelvo::tyres {

// "Lastik İşlem Bilgisi": asks the date and a remark of a stock transition and moves the
// inventory's selected tyre by stock transition `transition`.
//
// Enter steps from the date to the remark and stays there (see EnterKeyStepper). It never
// presses a button that does not have the focus: no button is the form's default, so Enter
// typed in an editor cannot confirm the move by accident. "Tamam" is pressed by a click, or
// by Enter or Space once it has the focus. Escape is "İptal".
class StockTransitionForm : public QDialog {
    Q_OBJECT
public:
    StockTransitionForm(db::FleetModule &dm, int transition, QWidget *parent);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // "Tamam"
    void confirm();
    QDate enteredDate() const;

    db::FleetModule &m_dm;
    int m_transition;
    QLineEdit *m_date;
    QLineEdit *m_remark;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

} // namespace pelvo::tyres
