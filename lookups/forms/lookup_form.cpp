/*
 * Builds the dialog that edits one lookup list: a grid bound to the session's dataset, with a
 * hidden ID column and an editable name column, and four buttons. The list is opened when the
 * dialog is shown. Add and delete act at once through the session, save commits and accepts, and
 * cancel rolls back and rejects. Every way of closing ends the session in done(), and each command
 * first pushes any name still being typed into the dataset.
 */
#include "lookups/forms/lookup_form.h"

#include "db/dataset.h"
#include "ui/commands.h"
#include "ui/form_button.h"
#include "ui/grid/data_grid.h"
#include "ui/grid/grid_bands.h"
#include "ui/messages.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelvo::lookups {

namespace {

// What the form of each list is called and says.
struct LookupTexts {
    const char16_t *objectName;
    const char16_t *subject; // the grid's header, and the start of the window's and buttons' captions
};

LookupTexts lookupTexts(LookupList list)
{
    // Every enumerator returns, so the Q_UNREACHABLE below is reached only with a value outside
    // the enum.
    switch (list) {
    case LookupList::VehicleType:
        return {u"TFrm_Arac_Tipi", u"Araç Tipi"};
    case LookupList::TyreBrand:
        return {u"TFrm_Lastik_Marka", u"Lastik Marka"};
    case LookupList::TyreModel:
        return {u"TFrm_Lastik_Model", u"Lastik Model"};
    case LookupList::TyreSize:
        return {u"TFrm_Lastik_Ebat", u"Lastik Ebat"};
    case LookupList::TreadPattern:
        return {u"TFrm_Lastik_Desen", u"Lastik Desen"};
    case LookupList::TyreType:
        return {u"TFrm_Lastik_Tipi", u"Lastik Tipi"};
    case LookupList::WheelPosition:
        return {u"TFrm_Lastik_Pozisyon", u"Lastik Pozisyon"};
    }
    Q_UNREACHABLE();
}

} // namespace

LookupForm::LookupForm(db::FleetModule &dm, LookupList list, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_session(dm, list), m_grid(nullptr)
{
    const LookupTexts texts = lookupTexts(list);
    const QString subject = QString::fromUtf16(texts.subject);
    setObjectName(QString::fromUtf16(texts.objectName));
    // For VehicleType the title becomes "Araç Tipi Tanımları" and the add button "Araç Tipi
    // &Ekle", where the ampersand gives the button an Alt shortcut.
    setWindowTitle(subject + u" Tanımları");

    const QString name = m_session.nameField();
    m_grid = new ui::DataGrid(subject, this);
    m_grid->setObjectName(QStringLiteral("cxGrid1"));
    // The name column's editor is limited to the session's name length; save() still reports a
    // name that is too long through NameTooLong.
    m_grid->setColumns({{.field = QStringLiteral("ID"), .caption = QStringLiteral("ID"), .visible = false},
                        {.field = name, .caption = subject, .maxLength = m_session.nameLength()}});
    m_grid->setColumnsFillWidth(true);
    m_grid->setFilterRowVisible(false);
    m_grid->setGroupByBoxVisible(false);
    m_grid->setEditable(true);
    m_grid->setAlternateRowColor(QApplication::palette().color(QPalette::ToolTipBase));
    m_grid->addFooterSummary({name, ui::SummaryKind::Count, ui::DisplayMask(QStringLiteral("Toplam Kayıt : ,0"))});
    m_grid->setDataset(&m_session.dataset());

    auto *add = ui::formButton(subject + u" &Ekle", QStringLiteral("cxButton1"), this);
    auto *remove = ui::formButton(subject + u" &Sil", QStringLiteral("cxButton2"), this);
    auto *save = ui::formButton(QStringLiteral("Kaydet"), QStringLiteral("cxButton3"), this);
    auto *cancel = ui::formButton(QStringLiteral("Vazgeç"), QStringLiteral("cxButton4"), this);
    connect(add, &QPushButton::clicked, this, &LookupForm::add);
    connect(remove, &QPushButton::clicked, this, &LookupForm::remove);
    connect(save, &QPushButton::clicked, this, &LookupForm::save);
    connect(cancel, &QPushButton::clicked, this, &LookupForm::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);
    setFixedSize(420, 360);
}

void LookupForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The list is opened after the base show puts the window on screen, and it is opened again
    // each time the dialog is shown.
    ui::runCommand(this, [this] { m_session.open(); });
}

// A name still in its editor is handed to the dataset before a command acts on the list:
// the editor gives its text up when it loses the focus.
void LookupForm::finishEditing()
{
    QWidget *focus = focusWidget();
    if (focus && m_grid->isAncestorOf(focus))
        focus->clearFocus();
}

void LookupForm::add()
{
    finishEditing();
    ui::runCommand(this, [this] { m_session.add(); });
    // The focus goes back to the grid so that typing can go on right after adding.
    m_grid->view()->setFocus();
}

void LookupForm::remove()
{
    finishEditing();
    if (m_session.isEmpty()) {
        ui::Messages::warning(this, QStringLiteral("Silinecek kayıt bulunamadı !"));
        return;
    }
    if (!ui::Messages::confirmDelete(this))
        return;
    ui::runCommand(this, [this] { m_session.removeCurrent(); });
    m_grid->view()->setFocus();
}

void LookupForm::save()
{
    finishEditing();
    try {
        m_session.save();
    } catch (const NameTooLong &error) {
        ui::Messages::warning(
            this,
            QStringLiteral("%1. satırdaki ad en fazla %2 karakter olabilir !").arg(error.row()).arg(error.length()));
        return;
    } catch (const std::exception &error) {
        ui::Messages::showError(this, error);
        return;
    }
    accept();
}

void LookupForm::reject()
{
    try {
        // If cancelling fails, the error is shown and the dialog stays open rather than closing
        // over changes that were not withdrawn.
        m_session.cancel();
    } catch (const std::exception &error) {
        ui::Messages::showError(this, error);
        return;
    }
    QDialog::reject();
}

void LookupForm::done(int result)
{
    // QDialog's accept() and reject() both pass through done(), so the session is ended on every
    // close, after save() or reject() has done its part.
    m_session.end();
    QDialog::done(result);
}

} // namespace pelvo::lookups
