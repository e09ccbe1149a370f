#pragma once

#include <QColor>
#include <QFrame>
#include <QString>

#include <functional>
#include <initializer_list>

class QHBoxLayout;
class QPushButton;

namespace pelvo::db {
class Dataset;
}
namespace pelvo::tyres {
enum class DeletionOutcome;
}

namespace pelvo::ui {

class ClickableLabel;
class DataGrid;

// The dark strip above a list that carries its command buttons, left to right; a stretch
// pushes the buttons after it to the right edge.
class CommandBar : public QFrame {
    Q_OBJECT
public:
    explicit CommandBar(QWidget *parent = nullptr);

    QPushButton *addButton(const QString &objectName, const QString &caption);
    // A caption in white at the left of the bar.
    void addTitle(const QString &title);
    void addStretch();

private:
    QHBoxLayout *m_layout;
};

// The white strip above a list with its bold title and, at the right, the "Excel'e Aktar"
// link that exports the list.
class GridTitleBar : public QFrame {
    Q_OBJECT
public:
    GridTitleBar(const QString &title, const QString &linkName, QWidget *parent = nullptr);

    ClickableLabel *exportLink() const { return m_link; }

private:
    ClickableLabel *m_link;
};

// Lays `parts` out in `host` from top to bottom, edge to edge.
void stackVertically(QWidget *host, std::initializer_list<QWidget *> parts);

// The look every list of the main window shares: a filter row, no group-by box, header
// height 23, alternate rows tinted with `tint`.
void setUpListGrid(DataGrid &grid, const QColor &tint);

// "Kayıt Bulunamadı !": the message of a command that finds its list empty.
QString noRecordMessage();

// A command that acts on the selected row of `list`: true when there is one, otherwise the
// "Bilgi" box says `message`.
bool requireRow(QWidget *parent, const db::Dataset &list, const QString &message);

// Runs a command; whatever it throws is shown in the error box and the window goes on.
void runCommand(QWidget *parent, const std::function<void()> &command);

// A "Sil" command: runs `deletion` with the delete question as its confirmation and reports
// an empty list.
using Deletion = std::function<tyres::DeletionOutcome(const std::function<bool()> &confirm)>;
void runDeletion(QWidget *parent, const Deletion &deletion);

} // namespace pelvo::ui
