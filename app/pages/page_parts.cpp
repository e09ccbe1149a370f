/*
 * Small helpers shared by the main window's pages. They stack widgets edge to edge, build a hidden
 * busy strip with a moving bar, give list grids their common look, and guard a delete command so
 * it runs only when a row is selected, passing the delete question as its confirmation.
 */
#include "app/pages/page_parts.h"

#include "ui/commands.h"
#include "ui/grid/data_grid.h"
#include "ui/messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace pelvo::app {

void stackVertically(QWidget *host, std::initializer_list<QWidget *> parts)
{
    auto *layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QWidget *part : parts)
        layout->addWidget(part);
}

void fillBusyStrip(QWidget *strip, QLabel *text)
{
    auto *busy = new QProgressBar;
    // A range of 0 to 0 makes QProgressBar show a moving busy indicator instead of a percentage.
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setMaximumHeight(12);
    auto *layout = new QHBoxLayout(strip);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(text);
    // Stretch 1 gives the bar all the width the label leaves free.
    layout->addWidget(busy, 1);
    strip->hide();
}

void setUpListGrid(ui::DataGrid &grid, const QColor &tint)
{
    grid.setFilterRowVisible(true);
    grid.setGroupByBoxVisible(false);
    grid.setHeaderHeight(23);
    grid.setAlternateRowColor(tint);
    grid.setEditable(false);
}

// The deletion receives the question as a callable, so it decides when to ask it.
void runDeletion(QWidget *parent, const ui::DataGrid &list, const Deletion &deletion)
{
    if (!ui::requireRow(parent, list, ui::noRecordMessage()))
        return;
    // A list that shows a row holds one: the deletion cannot find it empty.
    ui::runCommand(parent, [parent, &deletion] { deletion([parent] { return ui::Messages::confirmDelete(parent); }); });
}

} // namespace pelvo::app
