/*
 * Holds the shared helpers that check a list has rows and run a command with its errors shown as
 * messages.
 */
#include "ui/commands.h"

#include "db/record_not_found.h"
#include "ui/grid/data_grid.h"
#include "ui/messages.h"

#include <exception>

namespace pelvo::ui {

QString noRecordMessage() { return QStringLiteral("Kayıt Bulunamadı !"); }

bool requireRow(QWidget *parent, const DataGrid &list, const QString &message)
{
    // The check uses the rows the grid shows, so a list whose filter hides every row counts as
    // empty.
    if (!list.shownDatasetRows().empty())
        return true;
    Messages::information(parent, message);
    return false;
}

void runCommand(QWidget *parent, const std::function<void()> &command)
{
    try {
        command();
    } catch (const db::RecordNotFound &notFound) {
        Messages::information(parent, notFound.message());
    } catch (const std::exception &error) {
        Messages::showError(parent, error);
    }
}

} // namespace pelvo::ui
