#include "app/pages/movement_page.h"

#include "app/pages/list_columns.h"
#include "db/fleet_module.h"
#include "tyres/movement_deletion.h"
#include "ui/commands.h"
#include "ui/grid/data_grid.h"
#include "ui/messages.h"

namespace pelvo::app {

using namespace ui;

namespace {

FleetListDefinition definition()
{
    return {
        .title = QStringLiteral("LASTİK HAREKET LİSTESİ"),
        .listName = QStringLiteral("Lastik hareketleri"),
        .gridName = QStringLiteral("movementListGrid"),
        .filterName = QStringLiteral("cxButton36"),
        .chooserName = QStringLiteral("cxButton35"),
        .exportName = QStringLiteral("cxButton34"),
        .layoutFile = QStringLiteral("Hareket"),
    };
}

} // namespace

MovementPage::MovementPage(db::FleetModule &dm, const QString &programFolder, QWidget *parent)
    : FleetListPage(dm.Tbl_LH, movementListColumns(), definition(),
                    {{QStringLiteral("cxButton50"), QStringLiteral("Kayıt Sil"), [this] { deleteMovement(); }}},
                    programFolder, parent),
      m_dm(dm)
{
}

// An empty list (or one whose filter hides every row) has nothing to delete: it says so
// instead of asking. The list is read again after a deletion, and after a failed one too,
// since the withdrawn delete has already left the rows held.
void MovementPage::deleteMovement()
{
    if (!requireRow(this, *grid(), noRecordMessage()))
        return;
    auto outcome = tyres::DeletionOutcome::Deleted;
    runCommand(this, [this, &outcome] {
        outcome = tyres::deleteSelectedMovement(
            m_dm, [this] { return Messages::warningQuestion(this, QStringLiteral("Kayıt Silinsin mi?")); });
    });
    if (outcome == tyres::DeletionOutcome::Deleted)
        reread();
}

} // namespace pelvo::app
