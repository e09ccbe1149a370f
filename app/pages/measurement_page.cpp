/*
 * Sets up the measurement list as a FleetListPage over Tbl_Olcum_Rapor, with two commands of its
 * own, editing a slip and deleting a line. It also shows the group-by box and adds three footer
 * sums. Editing first checks for a current row; deletion goes through runDeletion with a
 * confirmation callback.
 */
#include "app/pages/measurement_page.h"

#include "app/pages/list_columns.h"
#include "app/pages/page_parts.h"
#include "db/fleet_module.h"
#include "ui/commands.h"
#include "ui/grid/data_grid.h"
#include "vehicles/forms/measurement_form.h"
#include "vehicles/measurement_line_deletion.h"

namespace pelvo::app {

using namespace ui;

namespace {

// The names and layout file that set this list apart from the movement list.
FleetListDefinition definition()
{
    return {
        .title = QStringLiteral("LASTİK ÖLÇÜM LİSTESİ"),
        .listName = QStringLiteral("Lastik ölçümleri"),
        .gridName = QStringLiteral("measurementListGrid"),
        .filterName = QStringLiteral("cxButton47"),
        .chooserName = QStringLiteral("cxButton46"),
        .exportName = QStringLiteral("cxButton45"),
        .layoutFile = QStringLiteral("Olcum"),
    };
}

} // namespace

MeasurementPage::MeasurementPage(db::FleetModule &dm, const QString &programFolder, QWidget *parent)
    : FleetListPage(dm.Tbl_Olcum_Rapor, measurementListColumns(), definition(),
                    {{QStringLiteral("cxButton48"), QStringLiteral("Ölçüm Düzenle"), [this] { editSlip(); }},
                     {QStringLiteral("cxButton49"), QStringLiteral("Ölçüm Sil"), [this] { deleteLine(); }}},
                    programFolder, parent),
      m_dm(dm)
{
    grid()->setGroupByBoxVisible(true);
    // Depth and both differences are summed with two decimals, the same mask their columns use.
    const DisplayMask sum(QStringLiteral(",0.00"));
    for (const char16_t *field : {u"DERINLIK", u"FARK_KM", u"FARK_MOTOR_SAAT"})
        grid()->addFooterSummary({QString::fromUtf16(field), SummaryKind::Sum, sum});
}

void MeasurementPage::editSlip()
{
    if (!requireRow(this, *grid(), noRecordMessage()))
        return;
    // The list shows the slip's new values at its next opening, as it shows every change.
    runCommand(this, [this] {
        // requireRow has already found a row, so the current row of Tbl_Olcum_Rapor supplies the
        // slip id the form opens on.
        const qint64 slip = m_dm.Tbl_Olcum_Rapor.fieldByName(QStringLiteral("OLCUM_FIS_ID")).asInteger();
        vehicles::MeasurementForm form(m_dm, slip, window());
        form.exec();
    });
}

void MeasurementPage::deleteLine()
{
    // The callback receives runDeletion's confirm and returns what deleteSelectedMeasurementLine
    // reports.
    runDeletion(this, *grid(),
                [this](const auto &confirm) { return vehicles::deleteSelectedMeasurementLine(m_dm, confirm); });
}

} // namespace pelvo::app
