/*
 * Keeps a WheelDiagram in step with the vehicle selected in the vehicles grid and links it back to
 * the tyres grid. Analysis limits are read once from the program folder; when loading throws, the
 * defaults are drawn and the error is shown above the diagram. Dataset and grid signals only mark
 * the drawing stale. It is redrawn at once when visible, otherwise on the next show. Choosing a
 * wheel moves the tyres dataset to that tyre, clearing the grid's filter first if the filter hides
 * that row.
 */
#include "tyres/forms/wheel_diagram_panel.h"

#include "db/fleet_module.h"
#include "tyres/analysis_settings.h"
#include "tyres/forms/wheel_diagram.h"
#include "tyres/mounted_tyre_depths.h"
#include "ui/commands.h"
#include "ui/grid/data_grid.h"

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace pelvo::tyres {

WheelDiagramPanel::WheelDiagramPanel(db::FleetModule &dm, const ui::DataGrid &vehicles, ui::DataGrid &tyres,
                                     const QString &programFolder, QWidget *parent)
    : QWidget(parent), m_dm(dm), m_vehicles(vehicles), m_tyres(tyres), m_settingsProblem(new QLabel)
{
    // A default-constructed AnalysisSettings stays in use when load throws.
    AnalysisSettings limits;
    try {
        limits = AnalysisSettings::load(programFolder);
    } catch (const std::runtime_error &error) {
        m_settingsProblem->setText(QString::fromStdString(error.what()) +
                                   QStringLiteral(" Şema varsayılan sınırlarla çiziliyor."));
    }
    m_settingsProblem->setObjectName(QStringLiteral("analysisSettingsProblem"));
    m_settingsProblem->setWordWrap(true);
    // The problem label takes space only when the load failed and set its text.
    m_settingsProblem->setVisible(!m_settingsProblem->text().isEmpty());
    m_diagram = new WheelDiagram(limits);
    connect(m_diagram, &WheelDiagram::tyreChosen, this, &WheelDiagramPanel::selectTyre);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_settingsProblem);
    layout->addWidget(m_diagram, 1);

    db::Dataset *mounted = m_tyres.dataset();
    // Any change, insertion or removal of a row, or a reset of the tyres dataset, may change what
    // is mounted.
    for (auto signal : {&db::Dataset::rowChanged, &db::Dataset::rowInserted, &db::Dataset::rowRemoved})
        connect(mounted, signal, this, &WheelDiagramPanel::dataChanged);
    connect(mounted, &db::Dataset::reset, this, &WheelDiagramPanel::dataChanged);
    // A vehicle list filtered down to nothing has no selected vehicle to draw.
    connect(&m_vehicles, &ui::DataGrid::shownRowsChanged, this, &WheelDiagramPanel::dataChanged);
    // Depths change when a slip is saved or cancelled (its datasets are re-read) and when a
    // line is deleted from the measurement list.
    connect(&m_dm.Tbl_Olcum_Fis, &db::Dataset::reset, this, &WheelDiagramPanel::dataChanged);
    connect(&m_dm.Tbl_Olcum, &db::Dataset::reset, this, &WheelDiagramPanel::dataChanged);
    // Deleting from the report only removes rows, so rowRemoved is the signal listened to there.
    connect(&m_dm.Tbl_Olcum_Rapor, &db::Dataset::rowRemoved, this, &WheelDiagramPanel::dataChanged);
}

void WheelDiagramPanel::dataChanged()
{
    // The flag is set even when hidden, so that showEvent redraws once the panel appears.
    m_stale = true;
    if (isVisible())
        refresh();
}

void WheelDiagramPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_stale)
        refresh();
}

void WheelDiagramPanel::refresh()
{
    // Cleared first, so a redraw started by a signal during the read still marks the panel stale
    // again.
    m_stale = false;
    db::Dataset *vehicles = m_vehicles.dataset();
    // A vehicle counts as shown only if the dataset is active and non-empty and the grid's filter
    // leaves at least one row visible; otherwise the diagram is emptied.
    const bool vehicleShown =
        vehicles && vehicles->isActive() && vehicles->recordCount() > 0 && !m_vehicles.shownDatasetRows().empty();
    if (!vehicleShown) {
        m_diagram->showTyres({});
        return;
    }
    // The current row's ID selects whose mounted tyres and depths are read.
    const QVariant vehicleId = vehicles->currentValue(vehicles->fieldIndex(QStringLiteral("ID")));
    ui::runCommand(this, [&] { m_diagram->showTyres(readMountedTyreDepths(m_dm, vehicleId)); });
}

void WheelDiagramPanel::selectTyre(const QVariant &tyreId)
{
    db::Dataset *mounted = m_tyres.dataset();
    const int idField = mounted->fieldIndex(QStringLiteral("ID"));
    // A linear scan for the first row with this ID; an id that is not found changes nothing.
    for (int row = 0; row < mounted->recordCount(); ++row) {
        if (mounted->value(row, idField) != tyreId)
            continue;
        // A tyre the grid's filter hides could not be selected: the filter gives way.
        const std::vector<int> &shown = m_tyres.shownDatasetRows();
        // The filter is cleared only when it hides the tyre's row, so a visible tyre keeps the
        // current filter.
        if (std::find(shown.begin(), shown.end(), row) == shown.end())
            m_tyres.clearFilter();
        mounted->moveTo(row);
        return;
    }
}

} // namespace pelvo::tyres
