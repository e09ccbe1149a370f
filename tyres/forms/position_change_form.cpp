/*
 * Shows a wheel-position picker and asks changeTyrePosition to move the selected tyre there. The
 * constructor opens the position table and fills the picker from it, and the destructor closes
 * that table, so it stays open as long as the form exists. save runs the change through
 * ui::runCommand and then either explains the refusal or accepts the dialog.
 */
#include "tyres/forms/position_change_form.h"

#include "db/fleet_module.h"
#include "tyres/forms/position_picker.h"
#include "tyres/position_change.h"
#include "ui/commands.h"
#include "ui/form_button.h"
#include "ui/messages.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace pelvo::tyres {

// CustomizeWindowHint together with only WindowTitleHint gives the dialog a title bar without the
// window system's buttons.
PositionChangeForm::PositionChangeForm(db::FleetModule &dm, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_dm(dm),
      m_position(new PositionPicker),
      m_save(ui::formButton(QStringLiteral("Kaydet"), QStringLiteral("cxButton3"), this)),
      m_cancel(ui::formButton(QStringLiteral("İptal"), QStringLiteral("cxButton1"), this))
{
    setObjectName(QStringLiteral("Frm_Pozisyon_Degistir"));
    setWindowTitle(QStringLiteral("Lastik Pozisyon Değişim"));

    auto *heading = new QLabel(QStringLiteral("Lastik Pozisyon Değişim"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_save);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(new QLabel(QStringLiteral("Lastiklerin pozisyonunun değişiminin yapıldığı ekrandır.")));
    layout->addSpacing(12);
    layout->addWidget(new QLabel(QStringLiteral("Lastiğin takılacağı pozisyonu seçiniz :")));
    layout->addWidget(m_position);
    layout->addStretch();
    layout->addLayout(buttons);
    // Tab runs from the picker to Kaydet, then to İptal, even though İptal sits to the left of
    // Kaydet.
    setTabOrder(m_position, m_save);
    setTabOrder(m_save, m_cancel);

    connect(m_save, &QPushButton::clicked, this, &PositionChangeForm::save);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The table is opened before the picker reads its rows. The destructor's close is the matching
    // step.
    dm.Tbl_Lastik_Pozisyon.open();
    m_position->load(dm.Tbl_Lastik_Pozisyon);
    m_position->setFocus();
}

PositionChangeForm::~PositionChangeForm() { m_dm.Tbl_Lastik_Pozisyon.close(); }

// Enter presses only the button that has the focus: typed in the drop-down it cannot save.
void PositionChangeForm::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter are always consumed, so QDialog never presses a default button for them.
    // When the focus is not on a push button, the key does nothing.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto *button = qobject_cast<QPushButton *>(focusWidget()))
            button->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void PositionChangeForm::save()
{
    std::optional<PositionCheck> verdict;
    // verdict stays empty unless the lambda runs to its end, for example when changeTyrePosition
    // throws. In that case the dialog simply stays open.
    ui::runCommand(this, [&] { verdict = changeTyrePosition(m_dm, m_position->position()); });
    if (!verdict)
        return;
    // Any verdict other than Free keeps the dialog open, shows positionRefusal's text for it, and
    // returns the focus to the picker for another choice.
    if (*verdict != PositionCheck::Free) {
        ui::Messages::warning(this, positionRefusal(*verdict), ui::Messages::Icon::Information);
        m_position->setFocus();
        return;
    }
    accept();
}

} // namespace pelvo::tyres
