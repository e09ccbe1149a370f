/*
 * Builds a two-page dialog, a list and a property grid over the session's one dataset, and routes
 * the buttons to the session. The form switches between a listing state, where only the list
 * works, and an editing state, where only the grid, "Tamam" and "İptal" work. Every way out,
 * whether "Kapat", Escape, done or destruction, passes through finish, which closes the session
 * once.
 */
#include "catalog/forms/definition_form.h"

#include "catalog/definition_session.h"
#include "ui/commands.h"
#include "ui/design_metrics.h"
#include "ui/form_button.h"
#include "ui/grid/data_grid.h"
#include "ui/grid/grid_bands.h"
#include "ui/messages.h"
#include "ui/property/property_grid.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pelvo::catalog {

using ui::Messages;

// These window flags ask for a title bar without the usual window buttons, so the form is left
// through its own commands.
DefinitionForm::DefinitionForm(QWidget *parent, const DefinitionFormLook &look,
                               std::unique_ptr<DefinitionSession> session)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_session(std::move(session)),
      m_nothingToChange(look.nothingToChange), m_pages(new QTabWidget(this)),
      m_list(new ui::DataGrid(look.subject, this)), m_properties(new ui::PropertyGrid(this)),
      m_listButtons(new QHBoxLayout),
      m_save(ui::formButton(QStringLiteral("Tamam"), QStringLiteral("cxButton5"), this)),
      m_cancel(ui::formButton(QStringLiteral("İptal"), QStringLiteral("cxButton6"), this))
{
    setObjectName(look.objectName);
    setWindowTitle(look.caption);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    m_pages->setObjectName(QStringLiteral("cxPageControl1"));

    m_list->setObjectName(QStringLiteral("cxGrid1"));
    m_list->setColumns(look.columns);
    m_list->setColumnsFillWidth(true);
    m_list->setFilterRowVisible(false);
    m_list->setGroupByBoxVisible(false);
    m_list->setHeaderHeight(23);
    m_list->setAlternateRowColor(QApplication::palette().color(QPalette::ToolTipBase));
    // The list and the grid share the dataset, so the editing page shows whatever row is current
    // in the list.
    m_list->setDataset(&m_session->dataset());

    auto *add = ui::formButton(look.addCaption, QStringLiteral("cxButton1"), this);
    auto *change = ui::formButton(look.changeCaption, QStringLiteral("cxButton2"), this);
    auto *close = ui::formButton(QStringLiteral("Kapat"), QStringLiteral("cxButton4"), this);
    connect(add, &QPushButton::clicked, this, &DefinitionForm::add);
    connect(change, &QPushButton::clicked, this, &DefinitionForm::change);
    connect(close, &QPushButton::clicked, this, &DefinitionForm::reject);
    m_listButtons->addWidget(add);
    m_listButtons->addWidget(change);
    m_listButtons->addStretch();
    m_listButtons->addWidget(close);
    // The page has no parent yet; addTab below makes the tab widget its parent.
    auto *listPage = new QWidget;
    listPage->setObjectName(QStringLiteral("cxTabSheet1"));
    auto *listLayout = new QVBoxLayout(listPage);
    listLayout->addWidget(m_list);
    listLayout->addLayout(m_listButtons);

    m_properties->setObjectName(QStringLiteral("cxVerticalGrid1"));
    m_properties->setCaptionWidth(ui::designPixels(110));
    m_properties->addCategory(look.category);
    // Each row is taken by value so that boldBlue can be set without changing the look.
    for (ui::PropertyRow row : look.rows) {
        row.boldBlue = true;
        m_properties->addRow(row);
    }
    m_properties->setDataset(&m_session->dataset());
    connect(m_save, &QPushButton::clicked, this, &DefinitionForm::save);
    connect(m_cancel, &QPushButton::clicked, this, &DefinitionForm::cancel);
    auto *editPage = new QWidget;
    editPage->setObjectName(QStringLiteral("cxTabSheet2"));
    auto *editLayout = new QVBoxLayout(editPage);
    editLayout->addWidget(m_properties);
    if (!look.editWarning.isEmpty()) {
        auto *warning = new QLabel(look.editWarning, editPage);
        QFont bold = warning->font();
        bold.setBold(true);
        warning->setFont(bold);
        editLayout->addWidget(warning);
    }
    auto *editButtons = new QHBoxLayout;
    editButtons->addStretch();
    editButtons->addWidget(m_save);
    editButtons->addWidget(m_cancel);
    editLayout->addLayout(editButtons);

    m_pages->addTab(listPage, look.listPage);
    m_pages->addTab(editPage, look.editPage);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    setFixedSize(ui::designPixels(480), ui::designPixels(400));

    // The list is opened once, at construction, and the form starts in the listing state.
    ui::runCommand(this, [this] { m_session->open(); });
    showListing();
}

DefinitionForm::~DefinitionForm() { finish(); }

void DefinitionForm::addListButton(QPushButton *button)
{
    // The last two items are the stretch and "Kapat", so count() - 2 inserts before them; with
    // Ekle, Değiştir, stretch and Kapat (count 4), the new button goes to index 2, after Değiştir.
    m_listButtons->insertWidget(m_listButtons->count() - 2, button);
}

void DefinitionForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_list->view()->setFocus();
}

void DefinitionForm::add()
{
    ui::runCommand(this, [this] {
        m_session->add();
        startEditing();
    });
}

void DefinitionForm::change()
{
    // "Değiştir" on an empty list only informs; "Ekle" needs no such check.
    if (m_session->isEmpty()) {
        Messages::information(this, m_nothingToChange);
        return;
    }
    m_session->change();
    startEditing();
}

void DefinitionForm::startEditing()
{
    // The list keeps the edited row current until the edit ends.
    m_list->setEnabled(false);
    m_properties->setEnabled(true);
    m_save->setEnabled(true);
    m_cancel->setEnabled(true);
    m_pages->setCurrentIndex(1);
    m_properties->focusFirstEditor();
}

void DefinitionForm::showListing()
{
    m_list->setEnabled(true);
    m_properties->setEnabled(false);
    m_save->setEnabled(false);
    m_cancel->setEnabled(false);
    m_pages->setCurrentIndex(0);
}

bool DefinitionForm::save()
{
    // When the grid does not accept the value still in its editor, nothing is saved and the form
    // stays in editing.
    if (!m_properties->acceptPendingValue())
        return false;
    try {
        m_session->save();
    } catch (const EntryRefused &refused) {
        Messages::show(this, Messages::programTitle(), refused.message(), Messages::Icon::Information,
                       Messages::Buttons::Ok);
        return false;
    } catch (const std::exception &error) {
        Messages::showError(this, error);
        return false;
    }
    showListing();
    return true;
}

bool DefinitionForm::cancel()
{
    try {
        m_session->cancel();
    } catch (const std::exception &error) {
        Messages::showError(this, error);
        return false;
    }
    showListing();
    return true;
}

void DefinitionForm::reject()
{
    if (!m_properties->acceptPendingValue())
        return;
    if (m_session->hasPendingEdit()) {
        const bool keep =
            Messages::show(this, QStringLiteral("Onay"),
                           QStringLiteral("Yaptığınız değişiklikleri kaydetmek istiyor musunuz?"),
                           Messages::Icon::Information, Messages::Buttons::YesNo) == Messages::Answer::Yes;
        // "Yes" saves and "No" cancels; when either fails, the dialog stays open with the edit.
        if (!(keep ? save() : cancel()))
            return;
    }
    // QDialog::reject calls done(Rejected), which runs finish.
    QDialog::reject();
}

void DefinitionForm::done(int result)
{
    // The session is closed before the dialog ends, while the form and its session still exist.
    finish();
    QDialog::done(result);
}

void DefinitionForm::finish()
{
    // done and then the destructor both call finish; the flag lets only the first one close the
    // session.
    if (m_finished)
        return;
    m_finished = true;
    ui::runCommand(this, [this] { m_session->close(); });
}

} // namespace pelvo::catalog
