/*
 * Builds the analysis page: three datasets over dm.Transaction, each shown in its own grid with
 * footer totals, laid out as tabs under a command bar and a busy strip. open runs analyse through
 * runCommand. analyse loads the settings, computes the fleet analysis for today's date, then fills
 * the three datasets, updating the strip as it goes. Row changes and resets of the tyre dataset
 * redraw the wear chart from m_analysis, whose tyres are read by that dataset's row number. The
 * bar's commands act on whichever tab is showing, picked through currentGrid at click time.
 */
#include "app/pages/tyre_analysis_page.h"

#include "app/pages/analysis_columns.h"
#include "app/pages/page_parts.h"
#include "app/pages/tyre_wear_chart.h"
#include "db/fleet_module.h"
#include "platform/clock.h"
#include "tyres/analysis_datasets.h"
#include "ui/command_bar.h"
#include "ui/commands.h"
#include "ui/export/grid_export_dialog.h"
#include "ui/grid/column_chooser.h"
#include "ui/grid/data_grid.h"
#include "ui/grid/grid_filter_start.h"
#include "ui/print/print_preview.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>

namespace pelvo::app {

using namespace ui;

namespace {

const QColor kTint(238, 243, 250);

// setUpListGrid turns the group-by box off, so it is switched back on after that call; swapping
// the two calls would hide it.
DataGrid *analysisGrid(const QString &listName, const QString &objectName, db::Dataset &dataset,
                       const QList<GridColumn> &columns)
{
    auto *grid = new DataGrid(listName);
    grid->setObjectName(objectName);
    grid->setColumns(columns);
    setUpListGrid(*grid, kTint);
    grid->setGroupByBoxVisible(true);
    grid->setDataset(&dataset);
    return grid;
}

// A Count summary on `field`, with the "Kayıt :" label carried in its display mask.
FooterSummary count(const char16_t *field)
{
    return {QString::fromUtf16(field), SummaryKind::Count, DisplayMask(QStringLiteral("Kayıt : ,0"))};
}

FooterSummary sum(const char16_t *field, const QString &mask)
{
    return {QString::fromUtf16(field), SummaryKind::Sum, DisplayMask(mask)};
}

} // namespace

// Members are built in declaration order: the three datasets come before the grids that take their
// addresses, so each grid is handed a constructed dataset.
TyreAnalysisPage::TyreAnalysisPage(db::FleetModule &dm, const QString &programFolder, QWidget *parent)
    : QWidget(parent), m_dm(dm), m_programFolder(programFolder),
      m_tyres(dm.Transaction, QStringLiteral("Tbl_Lastik_Analiz")),
      m_brands(dm.Transaction, QStringLiteral("Tbl_Marka_Analiz")),
      m_alerts(dm.Transaction, QStringLiteral("Tbl_Analiz_Uyari")), m_tabs(new QTabWidget),
      m_tyreGrid(
          analysisGrid(QStringLiteral("Lastikler"), QStringLiteral("tyreAnalysisGrid"), m_tyres, tyreLifeColumns())),
      m_brandGrid(analysisGrid(QStringLiteral("Marka, model ve ebat maliyetleri"), QStringLiteral("brandAnalysisGrid"),
                               m_brands, brandCostColumns())),
      m_alertGrid(
          analysisGrid(QStringLiteral("Uyarılar"), QStringLiteral("alertAnalysisGrid"), m_alerts, tyreAlertColumns())),
      m_chart(new TyreWearChart)
{
    // Tyres: row count, km measured and price summed. Brands: tyre count, km and total price
    // summed. Alerts: row count only.
    m_tyreGrid->addFooterSummary(count(u"SERI_NO"));
    m_tyreGrid->addFooterSummary(sum(u"OLCULEN_KM", QStringLiteral(",0")));
    m_tyreGrid->addFooterSummary(sum(u"FIYAT", QStringLiteral(",0.00")));
    m_brandGrid->addFooterSummary(sum(u"LASTIK_SAYISI", QStringLiteral(",0")));
    m_brandGrid->addFooterSummary(sum(u"OLCULEN_KM", QStringLiteral(",0")));
    m_brandGrid->addFooterSummary(sum(u"TOPLAM_FIYAT", QStringLiteral(",0.00")));
    m_alertGrid->addFooterSummary(count(u"SERI_NO"));

    m_tabs->setObjectName(QStringLiteral("analysisTabs"));
    m_tabs->addTab(buildTyreTab(), QStringLiteral("Lastikler"));
    m_tabs->addTab(m_brandGrid, QStringLiteral("Marka / Model / Ebat"));
    m_tabs->addTab(m_alertGrid, QStringLiteral("Uyarılar"));
    // The bar sits on top, then the strip (hidden until work runs), then the tabs taking the rest
    // of the height.
    stackVertically(this, {buildBar(), buildProgressStrip(), m_tabs});

    // Both a moved cursor and a refill redraw the chart, so after Yenile it does not keep showing
    // a tyre from the previous analysis.
    connect(&m_tyres, &db::Dataset::currentRowChanged, this, &TyreAnalysisPage::drawSelectedTyre);
    connect(&m_tyres, &db::Dataset::reset, this, &TyreAnalysisPage::drawSelectedTyre);
}

// The lists are child widgets, torn down after the datasets they show: they let go first.
TyreAnalysisPage::~TyreAnalysisPage()
{
    for (DataGrid *grid : {m_tyreGrid, m_brandGrid, m_alertGrid})
        grid->setDataset(nullptr);
}

QWidget *TyreAnalysisPage::buildBar()
{
    auto *bar = new CommandBar;
    bar->addTitle(QStringLiteral("LASTİK ANALİZ"));
    connect(bar->addButton(QStringLiteral("analysisFilter"), QStringLiteral("Kayıt Arama/Filtreleme")),
            &QPushButton::clicked, this, &TyreAnalysisPage::startFilter);
    connect(bar->addButton(QStringLiteral("analysisRefresh"), QStringLiteral("Yenile")), &QPushButton::clicked, this,
            &TyreAnalysisPage::open);
    bar->addStretch();
    connect(bar->addButton(QStringLiteral("analysisColumns"), QStringLiteral("Kolon Gizle/Göster")),
            &QPushButton::clicked, this, &TyreAnalysisPage::chooseColumns);
    connect(bar->addButton(QStringLiteral("analysisExport"), QStringLiteral("Excel'e Aktar")), &QPushButton::clicked,
            this, &TyreAnalysisPage::exportList);
    connect(bar->addButton(QStringLiteral("printButton"), QStringLiteral("Yazdır")), &QPushButton::clicked, this,
            [this] { PrintPreview::show(this, *currentGrid()); });
    return bar;
}

// While the analysis runs: what it is doing, and a moving bar.
QWidget *TyreAnalysisPage::buildProgressStrip()
{
    // Kept in members so that showProgress and the guard in analyse can show it and hide it.
    m_progress = new QWidget;
    m_progress->setObjectName(QStringLiteral("analysisProgress"));
    m_progressText = new QLabel;
    fillBusyStrip(m_progress, m_progressText);
    return m_progress;
}

QWidget *TyreAnalysisPage::buildTyreTab()
{
    auto *split = new QSplitter(Qt::Vertical);
    split->addWidget(m_tyreGrid);
    split->addWidget(m_chart);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    return split;
}

void TyreAnalysisPage::open()
{
    // Yenile is connected here too, so each press reloads the settings and recomputes everything.
    runCommand(this, [this] { analyse(); });
}

void TyreAnalysisPage::analyse()
{
    // Hidden on every way out, a failure included.
    struct HideProgress {
        QWidget *strip;
        ~HideProgress() { strip->hide(); }
    } hide{m_progress};
    showProgress(QStringLiteral("Ayarlar okunuyor"));
    // Read again at every run, so edited limits take effect at the next Yenile.
    m_settings = tyres::AnalysisSettings::load(m_programFolder);
    showProgress(QStringLiteral("Lastikler ve ölçümler okunuyor, hesaplanıyor"));
    m_analysis = tyres::analyseFleetTyres(m_dm.Transaction, m_settings, platform::Clock::today());
    // Builds a row-count callback for one list. For "Lastikler listeleniyor" at 1500 rows, the
    // strip reads "Lastikler listeleniyor: 1.500" under a Turkish default locale, because QLocale
    // groups the digits.
    const auto listed = [this](const QString &list) {
        return [this, list](int rows) { showProgress(list + u": " + QLocale().toString(rows)); };
    };
    // drawSelectedTyre indexes m_analysis.tyres and readingsOf by this dataset's row number, so it
    // relies on these rows following the analysis order.
    tyres::fillTyreLives(m_tyres, m_analysis, listed(QStringLiteral("Lastikler listeleniyor")));
    // No progress callback here, so the strip keeps its last text while the brand costs fill.
    tyres::fillBrandCosts(m_brands, m_analysis);
    tyres::fillTyreAlerts(m_alerts, m_analysis, listed(QStringLiteral("Uyarılar listeleniyor")));
}

// The work runs on the window's thread: the strip is painted now, and nothing the user does
// is taken until the work is done.
void TyreAnalysisPage::showProgress(const QString &text)
{
    m_progressText->setText(text);
    m_progress->show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

DataGrid *TyreAnalysisPage::currentGrid() const
{
    // Indexes follow the order of the tabs added in the constructor. Any other index, such as -1
    // when there is no tab, falls back to the tyre list.
    switch (m_tabs->currentIndex()) {
    case 1:
        return m_brandGrid;
    case 2:
        return m_alertGrid;
    default:
        return m_tyreGrid;
    }
}

void TyreAnalysisPage::startFilter()
{
    DataGrid *grid = currentGrid();
    // The filter starts on MARKA for the brand list and on SERI_NO for the two lists keyed by
    // tyre.
    startGridFilter(*grid, grid == m_brandGrid ? QStringLiteral("MARKA") : QStringLiteral("SERI_NO"));
}

void TyreAnalysisPage::chooseColumns()
{
    ColumnChooser chooser(*currentGrid(), window());
    chooser.exec();
}

void TyreAnalysisPage::exportList() { exportGridWithDialog(this, *currentGrid()); }

void TyreAnalysisPage::drawSelectedTyre()
{
    const int row = m_tyres.currentRow();
    // An inactive dataset, no current row (-1) or a row beyond the analysed tyres clears the chart
    // instead of indexing past the vector.
    if (!m_tyres.isActive() || row < 0 || size_t(row) >= m_analysis.tyres.size()) {
        m_chart->clear();
        return;
    }
    m_chart->showTyre(m_analysis.tyres[size_t(row)], m_analysis.readingsOf(size_t(row)), m_settings);
}

} // namespace pelvo::app
