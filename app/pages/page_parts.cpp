#include "app/pages/page_parts.h"

#include "tyres/tyre_deletion.h"
#include "ui/commands.h"
#include "ui/grid/data_grid.h"
#include "ui/messages.h"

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

void setUpListGrid(ui::DataGrid &grid, const QColor &tint)
{
    grid.setFilterRowVisible(true);
    grid.setGroupByBoxVisible(false);
    grid.setHeaderHeight(23);
    grid.setAlternateRowColor(tint);
    grid.setEditable(false);
}

void runDeletion(QWidget *parent, const Deletion &deletion)
{
    ui::runCommand(parent, [parent, &deletion] {
        if (deletion([parent] { return ui::Messages::confirmDelete(parent); }) == tyres::DeletionOutcome::NoRecord)
            ui::Messages::information(parent, ui::noRecordMessage());
    });
}

} // namespace pelvo::app
