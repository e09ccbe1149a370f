#include "ui/record_card.h"

#include "db/db_error.h"
#include "ui/messages.h"
#include "ui/property/property_grid.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelvo::ui {

RecordCard::RecordCard(QWidget *parent, const RecordCardLook &look, std::unique_ptr<RecordCardWork> work)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_work(std::move(work)),
      m_grid(new PropertyGrid(this)), m_save(new QPushButton(QStringLiteral("Kaydet"), this)),
      m_cancel(new QPushButton(QStringLiteral("Vazgeç"), this))
{
    setObjectName(look.objectName);
    setWindowTitle(look.caption);

    auto *header = new QLabel(look.header, this);
    header->setObjectName(QStringLiteral("cxLabel1"));
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);

    m_grid->setObjectName(QStringLiteral("cxVerticalGrid1"));

    m_save->setObjectName(look.saveButtonName);
    m_cancel->setObjectName(look.cancelButtonName);
    // A click must not take the focus from the grid: leaving a row would accept its value
    // a second time while the card is already saving or cancelling, and a refused value
    // would be reported twice.
    m_save->setFocusPolicy(Qt::TabFocus);
    m_cancel->setFocusPolicy(Qt::TabFocus);
    connect(m_save, &QPushButton::clicked, this, &RecordCard::save);
    connect(m_cancel, &QPushButton::clicked, this, &RecordCard::cancel);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    setFixedSize(look.size);
}

RecordCard::~RecordCard()
{
    // The card itself is going: an error is shown over the window it stood on.
    withdrawOpenWork(parentWidget());
    finish();
}

void RecordCard::addRow(const PropertyRow &row)
{
    m_grid->addRow(row);
    if (!row.readOnly && !row.hidden)
        m_lastEditableField = row.field;
}

void RecordCard::start(db::Dataset &dataset)
{
    m_lastEditor = m_grid->editor(m_lastEditableField);
    if (m_lastEditor) {
        // Installed after the grid's own filter, so it sees Enter on the last row first.
        m_lastEditor->installEventFilter(this);
        setTabOrder(m_lastEditor, m_save);
    }
    setTabOrder(m_save, m_cancel);

    // Should it fail, the card's construction fails and the destructor finishes the card
    // without withdrawing anything: nothing was begun.
    m_work->begin();
    m_workOpen = true;
    m_grid->setDataset(&dataset);
}

void RecordCard::save()
{
    if (!m_grid->acceptPendingValue())
        return; // the grid has shown why and kept the row open
    closeAfter(&RecordCardWork::save, Accepted);
}

void RecordCard::cancel() { closeAfter(&RecordCardWork::cancel, Rejected); }

void RecordCard::closeAfter(void (RecordCardWork::*step)(), int result)
{
    try {
        (m_work.get()->*step)();
    } catch (const db::DbError &error) {
        Messages::showError(this, error);
        return;
    }
    m_workOpen = false;
    done(result);
}

void RecordCard::done(int result)
{
    withdrawOpenWork(this);
    finish();
    QDialog::done(result);
}

void RecordCard::withdrawOpenWork(QWidget *errorParent)
{
    if (!m_workOpen)
        return;
    m_workOpen = false;
    try {
        m_work->cancel();
    } catch (const db::DbError &error) {
        Messages::showError(errorParent, error);
    }
}

void RecordCard::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    m_work->end();
}

bool RecordCard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_lastEditor && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (m_grid->acceptPendingValue())
                m_save->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Only "Kaydet" and "Vazgeç" end the card from the keyboard or the window.
void RecordCard::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Cancel))
        return;
    QDialog::keyPressEvent(event);
}

void RecordCard::closeEvent(QCloseEvent *event) { event->ignore(); }

} // namespace pelvo::ui
