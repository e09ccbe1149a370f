/*
 * Builds the vehicle page. The left side holds the vehicle list and its commands; the right side
 * holds the mounted-tyre area above two history tabs. Grids are chained with followMaster: mounted
 * tyres and the vehicle history follow the vehicle list, and the tyre history follows the mounted
 * tyres. The tyre operation buttons come from a static table, and each checks the selections it
 * needs before opening its form through runCommand. showHistoryPage keeps only the visible history
 * dataset open, while open and reread open or reopen the datasets.
 */
#include "app/pages/vehicle_page.h"

#include "app/pages/list_columns.h"
#include "app/pages/page_parts.h"
#include "db/fleet_module.h"
#include "tyres/forms/mount_wizard.h"
#include "tyres/forms/mounted_tyre_area.h"
#include "tyres/forms/position_change_form.h"
#include "tyres/forms/replacement_wizard.h"
#include "tyres/tyre_deletion.h"
#include "ui/clickable_label.h"
#include "ui/command_bar.h"
#include "ui/commands.h"
#include "ui/design_metrics.h"
#include "ui/export/grid_export_dialog.h"
#include "ui/grid/data_grid.h"
#include "ui/grid/grid_title_bar.h"
#include "ui/print/print_preview.h"
#include "vehicles/forms/measurement_form.h"
#include "vehicles/forms/vehicle_card.h"
#include "vehicles/forms/vehicle_import_form.h"
#include "vehicles/vehicle_deletion.h"

#include <QComboBox>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>

namespace pelvo::app {

using namespace ui;

namespace {

const QColor kTint(238, 243, 250);

// Turns the UTF-16 literals of kTyreCommands into QStrings for the buttons.
QString text(const char16_t *s) { return QString::fromUtf16(s); }

QString noVehicle() { return QStringLiteral("Araç Kaydı Bulunamadı !"); }
QString noTyre() { return QStringLiteral("Lastik Kaydı Bulunamadı !"); }

void openMountWizard(db::FleetModule &dm, QWidget *window)
{
    // The same wizard opens in ChooseTyre mode here and in AlreadyMounted mode below.
    tyres::MountWizard wizard(dm, tyres::MountSession::Mode::ChooseTyre, window);
    wizard.exec();
}

void openMountedTyreWizard(db::FleetModule &dm, QWidget *window)
{
    tyres::MountWizard wizard(dm, tyres::MountSession::Mode::AlreadyMounted, window);
    wizard.exec();
}

void openPositionChange(db::FleetModule &dm, QWidget *window)
{
    tyres::PositionChangeForm form(dm, window);
    form.exec();
}

void openReplacementWizard(db::FleetModule &dm, QWidget *window)
{
    tyres::ReplacementWizard wizard(dm, window);
    wizard.exec();
}

// The tyre operations that open a wizard or a slip: what each needs selected before it
// starts, and the form it opens.
struct TyreCommand {
    // The button's object name, which the button lookup can find.
    const char16_t *name;
    const char16_t *caption;
    // When set, the mounted-tyre list must also show a row. A vehicle row is required for every
    // command.
    bool needsTyre;
    // Called with the module and the top-level window. vehicles::measureMountedTyres fits this
    // signature directly.
    void (*open)(db::FleetModule &dm, QWidget *window);
};

// The buttons are added in this order. The array has static storage, so the click lambdas may hold
// its entries by reference.
const TyreCommand kTyreCommands[] = {
    {u"mountNewTyreButton", u"Yeni Lastik Takma", false, openMountWizard},
    {u"removeAndReplaceButton", u"Sökme/Takma", true, openReplacementWizard},
    {u"tyresOnVehicleButton", u"Araç Üzerindeki Lastikler", false, openMountedTyreWizard},
    {u"changePositionButton", u"Pozisyon Değiştir", true, openPositionChange},
    {u"measureTyresButton", u"Lastik Ölçüm", true, vehicles::measureMountedTyres},
};

} // namespace

// All four grids exist before the sides are built, because buildTyreSide links them through
// followMaster and the mounted-tyre area takes both m_vehicles and m_tyres.
VehiclePage::VehiclePage(db::FleetModule &dm, const QString &programFolder, QWidget *parent)
    : QWidget(parent), m_dm(dm), m_programFolder(programFolder), m_vehicles(new DataGrid(QStringLiteral("Araçlar"))),
      m_tyres(new DataGrid(QStringLiteral("Araçtaki lastikler"))),
      m_tyreHistory(new DataGrid(QStringLiteral("Seçili lastiğin tarihçesi"))),
      m_vehicleHistory(new DataGrid(QStringLiteral("Seçili aracın lastik tarihçesi")))
{
    auto *splitter = new QSplitter(Qt::Horizontal);
    splitter->setObjectName(QStringLiteral("cxSplitter1"));
    splitter->addWidget(buildVehicleSide());
    splitter->addWidget(buildTyreSide());
    // Only the tyre side takes extra width when the window widens; the vehicle side keeps its
    // size.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({designPixels(371), designPixels(900)});
    stackVertically(this, {splitter});
}

QWidget *VehiclePage::buildVehicleSide()
{
    auto *bar = new CommandBar;
    connect(bar->addButton(QStringLiteral("cxButton1"), QStringLiteral("Araç Ekle")), &QPushButton::clicked, this,
            &VehiclePage::addVehicle);
    connect(bar->addButton(QStringLiteral("cxButton2"), QStringLiteral("Araç Güncelle")), &QPushButton::clicked, this,
            &VehiclePage::editVehicle);
    connect(bar->addButton(QStringLiteral("cxButton3"), QStringLiteral("Araç Sil")), &QPushButton::clicked, this,
            &VehiclePage::deleteVehicle);
    connect(bar->addButton(QStringLiteral("cxButton51"), QStringLiteral("Excel'den Aktar")), &QPushButton::clicked,
            this, &VehiclePage::importVehicles);
    bar->addStretch();
    connect(bar->addButton(QStringLiteral("cxButton25"), QStringLiteral("Excel'e Aktar")), &QPushButton::clicked, this,
            &VehiclePage::exportVehicles);
    connect(bar->addButton(QStringLiteral("printVehiclesButton"), QStringLiteral("Yazdır")), &QPushButton::clicked,
            this, [this] { PrintPreview::show(this, *m_vehicles); });

    m_vehicles->setObjectName(QStringLiteral("cxGrid1"));
    m_vehicles->setColumns(vehicleListColumns());
    m_vehicles->setColumnsFillWidth(true);
    // The footer counts the vehicles shown, by PLAKA.
    m_vehicles->addFooterSummary({QStringLiteral("PLAKA"), SummaryKind::Count, DisplayMask(QStringLiteral(",0"))});
    setUpListGrid(*m_vehicles, kTint);
    m_vehicles->setDataset(&m_dm.Tbl_Arac_Liste);

    auto *side = new QWidget;
    stackVertically(side, {bar, m_vehicles});
    return side;
}

QWidget *VehiclePage::buildTyreSide()
{
    auto *bar = new CommandBar;
    // The tyre commands come first; the area's view choice is appended after them on the same bar.
    addTyreCommands(*bar);

    m_tyres->setObjectName(QStringLiteral("cxGrid2"));
    m_tyres->setColumns(mountedTyreColumns());
    setUpListGrid(*m_tyres, kTint);
    m_tyres->setDataset(&m_dm.Tbl_Arac_Lastik);
    // Only the tyres of the vehicle selected in m_vehicles are listed.
    m_tyres->followMaster(*m_vehicles);
    // m_tyres is handed to the area rather than placed in a layout here, together with m_vehicles
    // for the selected vehicle.
    auto *tyreArea = new tyres::MountedTyreArea(m_dm, *m_vehicles, *m_tyres, m_programFolder);
    bar->addWidget(tyreArea->viewChoice());
    auto *tyrePart = new QWidget;
    stackVertically(tyrePart, {bar, tyreArea});

    m_tyreHistory->setObjectName(QStringLiteral("cxGrid3"));
    m_tyreHistory->setColumns(selectedTyreHistoryColumns());
    setUpListGrid(*m_tyreHistory, kTint);
    m_tyreHistory->setDataset(&m_dm.Tbl_ALastik_Hareket);
    // Newest movement first.
    m_tyreHistory->sortBy(QStringLiteral("TARIH"), Qt::DescendingOrder);
    // This history follows the selected mounted tyre, not the vehicle.
    m_tyreHistory->followMaster(*m_tyres);

    m_vehicleHistory->setObjectName(QStringLiteral("cxGrid4"));
    m_vehicleHistory->setColumns(vehicleTyreHistoryColumns());
    setUpListGrid(*m_vehicleHistory, kTint);
    m_vehicleHistory->setDataset(&m_dm.Tbl_Lastik_Tarihce);
    m_vehicleHistory->followMaster(*m_vehicles);

    m_historyPages = new QTabWidget;
    m_historyPages->setObjectName(QStringLiteral("cxPageControl3"));
    m_historyPages->addTab(buildHistoryPage(m_tyreHistory, QStringLiteral("SEÇİLİ LASTİĞE AİT TARİHÇE"),
                                            QStringLiteral("Label3"), &VehiclePage::exportTyreHistory),
                           QStringLiteral("Seçili Lastiğe Ait Tarihçe Bilgisi"));
    m_historyPages->addTab(buildHistoryPage(m_vehicleHistory, QStringLiteral("SEÇİLİ ARACA AİT LASTİK TARİHÇE"),
                                            QStringLiteral("Label5"), &VehiclePage::exportVehicleHistory),
                           QStringLiteral("Seçili Araca Ait Lastik Tarihçe Bilgisi"));
    // Switching tabs opens the history that is now showing and closes the other.
    connect(m_historyPages, &QTabWidget::currentChanged, this, &VehiclePage::showHistoryPage);

    auto *splitter = new QSplitter(Qt::Vertical);
    splitter->setObjectName(QStringLiteral("cxSplitter2"));
    splitter->addWidget(tyrePart);
    splitter->addWidget(m_historyPages);
    splitter->setStretchFactor(1, 1);
    // The first pane gets the design height plus the bar's own height, so the bar does not shrink
    // the tyre area. The history tabs get 400 and, through stretch 1, any extra height.
    splitter->setSizes({designPixels(268) + bar->sizeHint().height(), 400});
    return splitter;
}

QWidget *VehiclePage::buildHistoryPage(DataGrid *grid, const QString &title, const QString &linkName,
                                       void (VehiclePage::*exportHistory)())
{
    auto *header = new GridTitleBar(title, linkName);
    // A member-function pointer, so each page exports its own grid; the print link captures the
    // grid directly.
    connect(header->exportLink(), &ClickableLabel::clicked, this, exportHistory);
    connect(header->printLink(), &ClickableLabel::clicked, this, [this, grid] { PrintPreview::show(this, *grid); });
    auto *page = new QWidget;
    stackVertically(page, {header, grid});
    return page;
}

void VehiclePage::addTyreCommands(CommandBar &bar)
{
    for (const TyreCommand &command : kTyreCommands) {
        connect(bar.addButton(text(command.name), text(command.caption)), &QPushButton::clicked, this,
                [this, &command] {
                    // The vehicle is checked first, so when both lists are empty the user sees the
                    // vehicle message.
                    if (!requireRow(this, *m_vehicles, noVehicle()))
                        return;
                    if (command.needsTyre && !requireRow(this, *m_tyres, noTyre()))
                        return;
                    // The form is given the top-level window as its parent, not this page.
                    runCommand(this, [this, &command] { command.open(m_dm, window()); });
                });
    }
    connect(bar.addButton(QStringLiteral("deleteTyreButton"), QStringLiteral("Lastik Sil")), &QPushButton::clicked,
            this, &VehiclePage::deleteTyre);
    connect(bar.addButton(QStringLiteral("cxButton26"), QStringLiteral("Excel'e Aktar")), &QPushButton::clicked, this,
            &VehiclePage::exportMountedTyres);
    connect(bar.addButton(QStringLiteral("printTyresButton"), QStringLiteral("Yazdır")), &QPushButton::clicked, this,
            [this] { PrintPreview::show(this, *m_tyres); });
}

// Searches every descendant by object name, for example "measureTyresButton" from kTyreCommands.
// Returns null when nothing matches.
QPushButton *VehiclePage::button(const QString &objectName) const { return findChild<QPushButton *>(objectName); }

void VehiclePage::open()
{
    runCommand(this, [this] {
        // The vehicle list opens before its details. Tbl_Lastik_Tarihce stays closed because the
        // tyre history tab (index 0) shows first.
        m_dm.Tbl_Arac_Liste.open();
        m_dm.Tbl_Arac_Lastik.open();
        m_dm.Tbl_ALastik_Hareket.open();
    });
}

// Reopening the vehicle list re-reads its open details through their master links: the
// mounted tyres and the history that is showing; the other history stays closed.
void VehiclePage::reread()
{
    runCommand(this, [this] {
        m_dm.Tbl_Arac_Liste.close();
        m_dm.Tbl_Arac_Liste.open();
    });
}

void VehiclePage::showHistoryPage()
{
    // SelectedTyreHistory is 0, matching the first tab added in buildTyreSide.
    const bool tyreHistory = m_historyPages->currentIndex() == SelectedTyreHistory;
    db::Dataset &showing = tyreHistory ? m_dm.Tbl_ALastik_Hareket : m_dm.Tbl_Lastik_Tarihce;
    db::Dataset &hidden = tyreHistory ? m_dm.Tbl_Lastik_Tarihce : m_dm.Tbl_ALastik_Hareket;
    runCommand(this, [&] {
        // A history that is already open is left as it is, not reopened.
        if (!showing.isActive())
            showing.open();
        hidden.close();
    });
}

void VehiclePage::openVehicleCard(vehicles::VehicleCardMode mode)
{
    runCommand(this, [this, mode] {
        vehicles::VehicleCard card(m_dm, mode, window());
        card.exec();
    });
}

void VehiclePage::addVehicle() { openVehicleCard(vehicles::VehicleCardMode::Add); }

void VehiclePage::editVehicle()
{
    // Editing needs a selected vehicle; adding a vehicle does not.
    if (requireRow(this, *m_vehicles, noRecordMessage()))
        openVehicleCard(vehicles::VehicleCardMode::Edit);
}

void VehiclePage::deleteVehicle()
{
    // Acts on the vehicle list's selection. The confirmation callable is passed on to
    // vehicles::deleteSelectedVehicle, which decides when to ask.
    runDeletion(this, *m_vehicles,
                [this](const auto &confirm) { return vehicles::deleteSelectedVehicle(m_dm, confirm); });
}

void VehiclePage::importVehicles()
{
    vehicles::VehicleImportForm form(m_dm, window());
    form.exec();
}

void VehiclePage::deleteTyre()
{
    // Acts on the mounted-tyre list's selection, not on the vehicle.
    runDeletion(this, *m_tyres,
                [this](const auto &confirm) { return tyres::deleteSelectedVehicleTyre(m_dm, confirm); });
}

void VehiclePage::exportVehicles() { exportGridWithDialog(this, *m_vehicles); }

void VehiclePage::exportMountedTyres() { exportGridWithDialog(this, *m_tyres); }

void VehiclePage::exportTyreHistory() { exportGridWithDialog(this, *m_tyreHistory); }

void VehiclePage::exportVehicleHistory() { exportGridWithDialog(this, *m_vehicleHistory); }

} // namespace pelvo::app
