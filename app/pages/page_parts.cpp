#include "app/pages/page_parts.h"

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

void runDeletion(QWidget *parent, const ui::DataGrid &list, const Deletion &deletion)
{
    if (!ui::requireRow(parent, list, ui::noRecordMessage()))
        return;
    // A list that shows a row holds one: the deletion cannot find it empty.
    ui::runCommand(parent, [parent, &deletion] { deletion([parent] { return ui::Messages::confirmDelete(parent); }); });
}

} // namespace pelvo::app
