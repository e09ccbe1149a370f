/*
 * Supplies the building blocks shared by the main window's list pages: a dark command bar that
 * lays buttons and titles out left to right, and a white title strip with an export link. It also
 * holds helpers for layout and grid styling, and the wrappers through which page commands run.
 * runCommand turns anything a command throws into the error box. runDeletion builds on it, handing
 * the deletion a callback that opens the delete question.
 */
#include "ui/pages/page_parts.h"

#include "db/dataset.h"
#include "tyres/tyre_deletion.h"
#include "ui/clickable_label.h"
#include "ui/data_grid.h"
#include "ui/messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace pelvo::ui {

CommandBar::CommandBar(QWidget *parent) : QFrame(parent), m_layout(new QHBoxLayout(this))
{
    // Without auto-fill the frame would not paint the Window colour set below.
    setAutoFillBackground(true);
    QPalette dark = palette();
    dark.setColor(QPalette::Window, QColor(58, 64, 74));
    dark.setColor(QPalette::WindowText, Qt::white);
    setPalette(dark);
    m_layout->setContentsMargins(4, 4, 4, 4);
    m_layout->setSpacing(4);
}

QPushButton *CommandBar::addButton(const QString &objectName, const QString &caption)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(objectName);
    // A button keeps the keyboard where it was: the list stays the place to move about in.
    button->setFocusPolicy(Qt::TabFocus);
    // Not auto-default, so a button of the bar never becomes the one that Enter presses.
    button->setAutoDefault(false);
    m_layout->addWidget(button);
    return button;
}

void CommandBar::addTitle(const QString &title)
{
    auto *label = new QLabel(title, this);
    QFont bold = label->font();
    bold.setBold(true);
    // The label picks up the bar's white WindowText from the palette it inherits, so only the
    // weight is set here.
    label->setFont(bold);
    m_layout->addWidget(label);
}

void CommandBar::addStretch() { m_layout->addStretch(1); }

GridTitleBar::GridTitleBar(const QString &title, const QString &linkName, QWidget *parent)
    : QFrame(parent), m_link(new ClickableLabel(QStringLiteral("Excel'e Aktar"), this))
{
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 3, 6, 3);
    auto *caption = new QLabel(title, this);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    layout->addWidget(caption);
    layout->addStretch(1);
    // The link's object name comes from the caller, so the export links of different lists can be
    // told apart.
    m_link->setObjectName(linkName);
    layout->addWidget(m_link);
}

void stackVertically(QWidget *host, std::initializer_list<QWidget *> parts)
{
    // Creating the layout with host as its parent installs it on host, which is expected to have
    // no layout yet.
    auto *layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QWidget *part : parts)
        layout->addWidget(part);
}

void setUpListGrid(DataGrid &grid, const QColor &tint)
{
    grid.setFilterRowVisible(true);
    grid.setGroupByBoxVisible(false);
    grid.setHeaderHeight(23);
    grid.setAlternateRowColor(tint);
    grid.setEditable(false);
}

QString noRecordMessage() { return QStringLiteral("Kayıt Bulunamadı !"); }

bool requireRow(QWidget *parent, const db::Dataset &list, const QString &message)
{
    // Any record at all passes, because the test is on recordCount and not on a selection.
    if (list.recordCount() > 0)
        return true;
    Messages::information(parent, message);
    return false;
}

void runCommand(QWidget *parent, const std::function<void()> &command)
{
    // Only std::exception is caught. showError's std::exception overload then shows database
    // errors by their own message.
    try {
        command();
    } catch (const std::exception &error) {
        Messages::showError(parent, error);
    }
}

void runDeletion(QWidget *parent, const Deletion &deletion)
{
    // Capturing deletion by reference holds because runCommand calls the lambda before it returns.
    runCommand(parent, [parent, &deletion] {
        // The deletion decides whether and when to ask. The callable it gets opens the delete
        // question and returns true on Yes, and an outcome of NoRecord adds the "Kayıt Bulunamadı
        // !" note.
        if (deletion([parent] { return Messages::confirmDelete(parent); }) == tyres::DeletionOutcome::NoRecord)
            Messages::information(parent, noRecordMessage());
    });
}

} // namespace pelvo::ui
