/*
 * Builds the tyre inventory page: seven sub-tab command bars sit above one tyre grid, and a
 * splitter puts a grid of that tyre's movements below. The table kSubTabs drives both parts. Each
 * entry gives its bar its buttons and gives loadTyres the location to read when that tab becomes
 * current. Tyre operations go through runCommand, most only after requireRow finds a row, and open
 * modal forms over the window.
 */
#include "app/pages/inventory_page.h"

#include "app/pages/list_columns.h"
#include "app/pages/page_parts.h"
#include "db/fleet_module.h"
#include "tyres/forms/stock_transition_form.h"
#include "tyres/forms/tyre_card.h"
#include "tyres/inventory_list.h"
#include "tyres/tyre_copy.h"
#include "tyres/tyre_deletion.h"
#include "ui/clickable_label.h"
#include "ui/command_bar.h"
#include "ui/commands.h"
#include "ui/export/grid_export_dialog.h"
#include "ui/grid/data_grid.h"
#include "ui/grid/grid_title_bar.h"
#include "ui/print/print_preview.h"

#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>

#include <vector>

namespace pelvo::app {

using namespace ui;

namespace {

// Row tints for setUpListGrid: the first for the tyre grid, the second for the movement grid.
const QColor kTyreTint(240, 251, 255);
const QColor kMovementTint(192, 220, 192);

QString text(const char16_t *s) { return QString::fromUtf16(s); }

// buildBar connects each kind to its own slot; only Transition also carries a number.
enum class Action { Edit, Delete, Copy, Transition };

// transition is read only for Action::Transition and is passed unchanged to the stock transition
// form; other buttons leave it at 0.
struct ButtonDefinition {
    const char16_t *name;
    const char16_t *caption;
    Action action;
    int transition = 0;
};

// A nullptr barTitle means the bar has no title; addsTyres gives the bar the add menu, and only
// the Warehouse entry sets it.
struct SubTabDefinition {
    const char16_t *name;
    const char16_t *caption;
    std::optional<tyres::Location> location; // none: every tyre
    const char16_t *barTitle;
    bool addsTyres;
    std::vector<ButtonDefinition> buttons;
};

// Indexed by InventoryPage::SubTab, so the entries must keep the enum's order: tabs are added in
// this order, and loadTyres and button() both look up by tab index. Besides these buttons, every
// bar also gets export and print buttons whose names are shared by all bars.
const SubTabDefinition kSubTabs[InventoryPage::SubTabCount] = {
    {u"cxTabSheet3",
     u"Depodaki Lastikler",
     tyres::Location::Warehouse,
     nullptr,
     true,
     {{u"copyTyreButton", u"Lastik Kopyala", Action::Copy},
      {u"cxButton6", u"Lastik Güncelle", Action::Edit},
      {u"cxButton7", u"Lastik Sil", Action::Delete},
      {u"cxButton8", u"Kaplamaya Gönder >>", Action::Transition, 1},
      {u"cxButton9", u"Garantiye Gönder >>", Action::Transition, 2},
      {u"cxButton10", u"Hurdaya Gönder >>", Action::Transition, 3},
      {u"cxButton40", u"Diş Açmaya Gönder >>", Action::Transition, 14}}},
    {u"cxTabSheet4",
     u"Kullanımdaki Lastikler",
     tyres::Location::OnVehicle,
     u"KULLANIMDAKİ LASTİKLER",
     false,
     {{u"cxButton21", u"Lastik Güncelle", Action::Edit}}},
    {u"cxTabSheet5",
     u"Kaplamaya Gidenler",
     tyres::Location::Retreading,
     nullptr,
     false,
     {{u"cxButton11", u"<< Depoya Al", Action::Transition, 4},
      {u"cxButton12", u"Hurdaya Gönder >>", Action::Transition, 6},
      {u"cxButton44", u"Diş Açmaya Gönder >>", Action::Transition, 17}}},
    {u"cxTabSheet6",
     u"Garantiye Gidenler",
     tyres::Location::Warranty,
     nullptr,
     false,
     {{u"cxButton13", u"<< Depoya Al", Action::Transition, 5},
      {u"cxButton18", u"Kaplamaya Gönder >>", Action::Transition, 7},
      {u"cxButton14", u"Hurdaya Gönder >>", Action::Transition, 8},
      {u"cxButton42", u"Diş Açmaya Gönder >>", Action::Transition, 15}}},
    {u"cxTabSheet7",
     u"Hurda Ayrılan Lastikler",
     tyres::Location::Scrap,
     nullptr,
     false,
     {{u"cxButton15", u"<< Depoya Al", Action::Transition, 9},
      {u"cxButton16", u"Kaplamaya Gönder >>", Action::Transition, 10},
      {u"cxButton17", u"Garantiye Gönder >>", Action::Transition, 11},
      {u"cxButton43", u"Diş Açmaya Gönder >>", Action::Transition, 16}}},
    {u"cxTabSheet10",
     u"Diş Açma",
     tyres::Location::Regrooving,
     nullptr,
     false,
     {{u"cxButton37", u"<< Depoya Al", Action::Transition, 12},
      {u"cxButton38", u"Hurdaya Gönder >>", Action::Transition, 13}}},
    {u"cxTabSheet8",
     u"Tüm Lastikler",
     std::nullopt,
     u"TÜM LASTİKLER",
     false,
     {{u"cxButton22", u"Lastik Güncelle", Action::Edit}}},
};

} // namespace

InventoryPage::InventoryPage(db::FleetModule &dm, QWidget *parent)
    : QWidget(parent), m_dm(dm), m_tyres(new DataGrid(QStringLiteral("Lastikler"))),
      m_movements(new DataGrid(QStringLiteral("Seçili lastiğin hareketleri"))), m_subTabs(new QTabWidget)
{
    // The strip does not grow vertically, so added height goes to the tyre grid instead.
    m_subTabs->setObjectName(QStringLiteral("cxPageControl2"));
    m_subTabs->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    for (int i = 0; i < SubTabCount; ++i) {
        CommandBar *bar = buildBar(i);
        bar->setObjectName(text(kSubTabs[i].name));
        m_subTabs->addTab(bar, text(kSubTabs[i].caption));
    }
    // Connected only once every tab exists, so building the strip loads nothing; from then on each
    // change of tab reloads the one list for the new tab's location.
    connect(m_subTabs, &QTabWidget::currentChanged, this, &InventoryPage::loadTyres);

    m_tyres->setObjectName(QStringLiteral("cxGrid5"));
    m_tyres->setColumns(inventoryTyreColumns());
    // A count summary under SERI_NO gives the number of tyres listed.
    m_tyres->addFooterSummary({QStringLiteral("SERI_NO"), SummaryKind::Count, DisplayMask(QStringLiteral(",0"))});
    setUpListGrid(*m_tyres, kTyreTint);
    // Every sub-tab shares this one dataset; only its contents change with the tab.
    m_tyres->setDataset(&m_dm.Tbl_Lastik_Envanter);

    auto *tyrePart = new QWidget;
    stackVertically(tyrePart, {m_subTabs, m_tyres});
    auto *splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(tyrePart);
    // Built only after m_tyres has its dataset, since the movement grid takes it as its master.
    splitter->addWidget(buildMovementPart());
    // Added height is shared 3 to 2: of 500 spare pixels the tyres get 300 and the movements 200.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    stackVertically(this, {splitter});
}

// Builds one sub-tab's bar from its kSubTabs entry: the title, the add menu, the entry's buttons
// from left to right, then export and print at the right end.
CommandBar *InventoryPage::buildBar(int subTab)
{
    const SubTabDefinition &definition = kSubTabs[subTab];
    auto *bar = new CommandBar;
    if (definition.barTitle)
        bar->addTitle(text(definition.barTitle));
    if (definition.addsTyres) {
        QPushButton *add = bar->addButton(QStringLiteral("addTyreButton"), QStringLiteral("Lastik Ekle"));
        // Parented to the add button, so Qt deletes the menu together with the bar.
        auto *menu = new QMenu(add);
        menu->setObjectName(QStringLiteral("addTyreMenu"));
        const std::pair<const char16_t *, tyres::TyreCardMode> kinds[] = {
            {u"Yeni Lastik", tyres::TyreCardMode::New},
            {u"Çıkma Lastik", tyres::TyreCardMode::Used},
            {u"Kaplama Lastik", tyres::TyreCardMode::Retreaded},
        };
        for (const auto &[caption, mode] : kinds)
            menu->addAction(text(caption), this, [this, mode = mode] { addTyre(mode); });
        add->setMenu(menu);
    }
    for (const ButtonDefinition &button : definition.buttons) {
        QPushButton *pushButton = bar->addButton(text(button.name), text(button.caption));
        switch (button.action) {
        case Action::Edit:
            connect(pushButton, &QPushButton::clicked, this, &InventoryPage::editTyre);
            break;
        case Action::Delete:
            connect(pushButton, &QPushButton::clicked, this, &InventoryPage::deleteTyre);
            break;
        case Action::Copy:
            connect(pushButton, &QPushButton::clicked, this, &InventoryPage::copyTyre);
            break;
        case Action::Transition:
            connect(pushButton, &QPushButton::clicked, this,
                    [this, number = button.transition] { startTransition(number); });
            break;
        }
    }
    // The stretch pushes export and print to the right end of every bar.
    bar->addStretch();
    connect(bar->addButton(QStringLiteral("cxButton27"), QStringLiteral("Excel'e Aktar")), &QPushButton::clicked, this,
            &InventoryPage::exportTyres);
    connect(bar->addButton(QStringLiteral("printButton"), QStringLiteral("Yazdır")), &QPushButton::clicked, this,
            [this] { PrintPreview::show(this, *m_tyres); });
    return bar;
}

QWidget *InventoryPage::buildMovementPart()
{
    auto *header = new GridTitleBar(QStringLiteral("SEÇİLİ LASTİĞE AİT HAREKETLER"), QStringLiteral("Label1"));
    connect(header->exportLink(), &ClickableLabel::clicked, this, &InventoryPage::exportMovements);
    connect(header->printLink(), &ClickableLabel::clicked, this, [this] { PrintPreview::show(this, *m_movements); });
    m_movements->setObjectName(QStringLiteral("cxGrid6"));
    m_movements->setColumns(inventoryMovementColumns());
    setUpListGrid(*m_movements, kMovementTint);
    m_movements->setDataset(&m_dm.Tbl_ELAstik_Hareket);
    // From here the movement grid follows the tyre grid's current row.
    m_movements->followMaster(*m_tyres);
    m_movements->sortBy(QStringLiteral("TARIH"), Qt::DescendingOrder);
    auto *part = new QWidget;
    stackVertically(part, {header, m_movements});
    return part;
}

// findChild searches the whole bar, so a name that every bar carries, such as cxButton27, resolves
// to the copy on the requested sub-tab.
QPushButton *InventoryPage::button(SubTab subTab, const QString &objectName) const
{
    return m_subTabs->widget(subTab)->findChild<QPushButton *>(objectName);
}

void InventoryPage::showWarehouseTyres()
{
    // setCurrentIndex emits currentChanged only when the index really changes, so when Warehouse
    // is already current the list is reloaded by hand; either way it is read once.
    if (m_subTabs->currentIndex() == Warehouse)
        loadTyres(Warehouse);
    else
        m_subTabs->setCurrentIndex(Warehouse);
}

// The one list is read again for the sub-tab shown, and the movements follow its first tyre.
void InventoryPage::loadTyres(int subTab)
{
    // The entry's location picks the tyres read; the AllTyres entry has none.
    runCommand(this, [this, subTab] { tyres::loadInventory(m_dm, kSubTabs[subTab].location); });
}

void InventoryPage::openTyreCard(tyres::TyreCardMode mode)
{
    // exec makes the card modal over the main window and returns only once it is closed.
    tyres::TyreCard card(m_dm, mode, window());
    card.exec();
}

void InventoryPage::addTyre(tyres::TyreCardMode mode)
{
    runCommand(this, [this, mode] { openTyreCard(mode); });
}

void InventoryPage::editTyre()
{
    // If the list shows no row, the card does not open and requireRow is handed noRecordMessage.
    if (requireRow(this, *m_tyres, noRecordMessage()))
        runCommand(this, [this] { openTyreCard(tyres::TyreCardMode::Edit); });
}

void InventoryPage::copyTyre()
{
    if (!requireRow(this, *m_tyres, noRecordMessage()))
        return;
    // The copy and the card run as one command: the card opens in ShowCurrent mode only after
    // copySelectedTyre has returned.
    runCommand(this, [this] {
        tyres::copySelectedTyre(m_dm);
        openTyreCard(tyres::TyreCardMode::ShowCurrent);
    });
}

void InventoryPage::deleteTyre()
{
    // The callback receives runDeletion's confirm and returns what deleteSelectedInventoryTyre
    // reports.
    runDeletion(this, *m_tyres,
                [this](const auto &confirm) { return tyres::deleteSelectedInventoryTyre(m_dm, confirm); });
}

void InventoryPage::startTransition(int number)
{
    if (!requireRow(this, *m_tyres, noRecordMessage()))
        return;
    // The number comes from the clicked button's table entry and picks the form's transition; like
    // the tyre card, the form is modal.
    runCommand(this, [this, number] {
        tyres::StockTransitionForm form(m_dm, number, window());
        form.exec();
    });
}

void InventoryPage::exportTyres() { exportGridWithDialog(this, *m_tyres); }

void InventoryPage::exportMovements() { exportGridWithDialog(this, *m_movements); }

} // namespace pelvo::app
