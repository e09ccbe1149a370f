#include "app/pages/fleet_list_page.h"

#include "app/pages/page_parts.h"
#include "db/dataset.h"
#include "db/stepwise_opening.h"
#include "ui/command_bar.h"
#include "ui/commands.h"
#include "ui/export/grid_export_dialog.h"
#include "ui/grid/column_chooser.h"
#include "ui/grid/data_grid.h"
#include "ui/grid/grid_filter_start.h"
#include "ui/grid/grid_layout_store.h"
#include "ui/messages.h"
#include "ui/print/print_preview.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

namespace pelvo::app {

using namespace ui;

namespace {

const QColor kTint(238, 243, 250);

// Enough rows to fill a screen of the grid several times over.
constexpr int kFirstScreenRows = 200;

// Holding Shift while opening a list or closing the window leaves the layouts alone.
bool shiftHeld() { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier); }

} // namespace

FleetListPage::FleetListPage(db::Dataset &dataset, const QList<GridColumn> &columns,
                             const FleetListDefinition &definition, const QList<ListCommand> &commands,
                             const QString &programFolder, QWidget *parent)
    : QWidget(parent), m_dataset(dataset), m_layoutPath(programFolder + u"/Ayarlar/" + definition.layoutFile),
      m_grid(new DataGrid(definition.listName)), m_progress(new QWidget), m_progressText(new QLabel),
      m_opening(new db::StepwiseOpening(dataset, this))
{
    connect(m_opening, &db::StepwiseOpening::progressed, this, &FleetListPage::showProgress);
    connect(m_opening, &db::StepwiseOpening::finished, m_progress, &QWidget::hide);
    connect(m_opening, &db::StepwiseOpening::failed, this, &FleetListPage::readingFailed);
    buildProgressStrip();
    m_grid->setObjectName(definition.gridName);
    m_grid->setColumns(columns);
    setUpListGrid(*m_grid, kTint);
    m_grid->setDataset(&dataset);
    stackVertically(this, {buildBar(definition, commands), m_progress, m_grid});
}

CommandBar *FleetListPage::buildBar(const FleetListDefinition &definition, const QList<ListCommand> &commands)
{
    auto *bar = new CommandBar;
    bar->addTitle(definition.title);
    connect(bar->addButton(definition.filterName, QStringLiteral("Kayıt Arama/Filtreleme")), &QPushButton::clicked,
            this, &FleetListPage::startFilter);
    for (const ListCommand &command : commands)
        connect(bar->addButton(command.name, command.caption), &QPushButton::clicked, this, command.run);
    bar->addStretch();
    connect(bar->addButton(definition.chooserName, QStringLiteral("Kolon Gizle/Göster")), &QPushButton::clicked, this,
            &FleetListPage::chooseColumns);
    connect(bar->addButton(definition.exportName, QStringLiteral("Excel'e Aktar")), &QPushButton::clicked, this,
            &FleetListPage::exportList);
    connect(bar->addButton(QStringLiteral("printButton"), QStringLiteral("Yazdır")), &QPushButton::clicked, this,
            &FleetListPage::printList);
    return bar;
}

// While a long list arrives: a moving bar and how many rows are in so far.
void FleetListPage::buildProgressStrip()
{
    m_progress->setObjectName(QStringLiteral("readingProgress"));
    fillBusyStrip(m_progress, m_progressText);
}

FleetListPage::~FleetListPage() = default;

QPushButton *FleetListPage::button(const QString &objectName) const { return findChild<QPushButton *>(objectName); }

QString FleetListPage::layoutPath() const { return m_layoutPath; }

void FleetListPage::open()
{
    if (!shiftHeld())
        restoreGridLayout(*m_grid, m_layoutPath);
    reread();
}

void FleetListPage::reread()
{
    runCommand(this, [this] { m_opening->start(kFirstScreenRows); });
}

void FleetListPage::finishReading()
{
    runCommand(this, [this] { m_opening->finish(); });
}

bool FleetListPage::isReading() const { return m_opening->isRunning(); }

// The window is closing: the user learns that the arrangement will not be there next time.
void FleetListPage::storeLayout()
{
    if (!storeGridLayout(*m_grid, m_layoutPath))
        Messages::showFileError(this, m_layoutPath, QStringLiteral("Kolon düzeni kaydedilemedi."));
}

void FleetListPage::showProgress(int rowsHeld)
{
    m_progressText->setText(QStringLiteral("Kayıtlar okunuyor: %1").arg(QLocale().toString(rowsHeld)));
    m_progress->setVisible(m_dataset.isFetching());
}

void FleetListPage::readingFailed(const db::DbError &error)
{
    m_progress->hide();
    Messages::showError(this, error);
}

void FleetListPage::startFilter() { startGridFilter(*m_grid, QStringLiteral("PLAKA")); }

void FleetListPage::chooseColumns()
{
    ColumnChooser chooser(*m_grid, window());
    chooser.exec();
}

// The file holds every row of the list, so the rest of it is read first.
void FleetListPage::exportList()
{
    finishReading();
    exportGridWithDialog(this, *m_grid);
}

// The pages hold every row of the list, so the rest of it is read first.
void FleetListPage::printList()
{
    finishReading();
    PrintPreview::show(this, *m_grid);
}

} // namespace pelvo::app
