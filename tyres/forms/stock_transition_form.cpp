#include "tyres/forms/stock_transition_form.h"

#include "db/db_error.h"
#include "platform/clock.h"
#include "tyres/stock_transition.h"
#include "ui/display_format.h"
#include "ui/enter_key_stepper.h"
#include "ui/form_button.h"
#include "ui/messages.h"
#include "ui/property/edit_mask.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelvo::tyres {

namespace {

// Typed digit by digit into dd.MM.yyyy.
const QString kDateMask = QStringLiteral("00/00/0000;1;_");
// LASTIK_HAREKET.ACIKLAMA holds 250 characters.
constexpr int kRemarkLength = 250;

} // namespace

StockTransitionForm::StockTransitionForm(db::FleetModule &dm, int transition, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_dm(dm), m_transition(transition),
      m_date(new QLineEdit), m_remark(new QLineEdit),
      m_ok(ui::formButton(QStringLiteral("Tamam"), QStringLiteral("cxButton1"), this)),
      m_cancel(ui::formButton(QStringLiteral("İptal"), QStringLiteral("cxButton2"), this))
{
    setWindowTitle(QStringLiteral("Lastik İşlem Bilgisi"));
    setObjectName(QStringLiteral("TFrm_Lastik_Islem"));

    m_date->setObjectName(QStringLiteral("cxDateEdit1"));
    m_date->setInputMask(ui::EditMask(kDateMask).inputMask());
    m_remark->setObjectName(QStringLiteral("cxTextEdit1"));
    m_remark->setMaxLength(kRemarkLength);

    auto *group = new QGroupBox(QStringLiteral(" Lastik İşlem Bilgisi "), this);
    auto *fields = new QFormLayout(group);
    fields->addRow(QStringLiteral("Tarih :"), m_date);
    fields->addRow(QStringLiteral("Açıklama :"), m_remark);

    connect(m_ok, &QPushButton::clicked, this, &StockTransitionForm::confirm);
    connect(m_cancel, &QPushButton::clicked, this, &StockTransitionForm::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    setTabOrder(m_date, m_remark);
    setTabOrder(m_remark, m_ok);
    setTabOrder(m_ok, m_cancel);
    setFixedSize(400, 150);

    new ui::EnterKeyStepper(this);
}

void StockTransitionForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_date->setText(ui::formatDate(platform::Clock::today()));
    m_date->setFocus();
}

// A dialog turns Enter into a click of its default button, wherever the focus is; here it
// presses only the button that has the focus.
void StockTransitionForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto *button = qobject_cast<QPushButton *>(focusWidget()))
            button->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

QDate StockTransitionForm::enteredDate() const
{
    const ui::EditMask::Reading reading = ui::EditMask(kDateMask).read(m_date->displayText());
    if (!reading.complete || reading.value.isNull())
        return {};
    return ui::parseDate(reading.value.toString()).value_or(QDate());
}

void StockTransitionForm::confirm()
{
    try {
        applyStockTransition(m_dm, m_transition, enteredDate(), m_remark->text());
    } catch (const InvalidTransitionDate &) {
        ui::Messages::warning(this, QStringLiteral("Lütfen geçerli bir tarih giriniz !"));
        m_date->setFocus();
        return;
    } catch (const MoveCommittedError &error) {
        // The tyre has moved: the form closes, so that a second "Tamam" cannot move it again.
        accept();
        ui::Messages::showError(parentWidget(), error);
        return;
    } catch (const TyreMovedMeanwhile &refusal) {
        // The list was read again and its current row may be another tyre now: the move is
        // chosen afresh from the list, never offered again here.
        reject();
        ui::Messages::warning(parentWidget(), refusal.message());
        return;
    } catch (const db::DbError &error) {
        ui::Messages::showError(this, error);
        return;
    }
    accept();
}

} // namespace pelvo::tyres
