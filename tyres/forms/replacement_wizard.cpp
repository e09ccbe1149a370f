/*
 * Builds the six pages of the tyre replacement wizard and passes every step to a
 * ReplacementSession, which decides the page order, whether forward or back is allowed, and the
 * writes. The choice page sets the replacement kind and where the removed tyre goes. The new-tyre
 * and work pages edit datasets through property grids, and the warehouse, other-vehicle and
 * same-vehicle pages pick the tyre to fit. forward and back ask the session to move, and
 * showSessionPage then shows the page the session reports, sets both buttons from it and moves the
 * focus.
 */
#include "tyres/forms/replacement_wizard.h"

#include "db/fleet_module.h"
#include "tyres/forms/tyre_summary.h"
#include "tyres/forms/work_data_rows.h"
#include "tyres/tyre_codes.h"
#include "ui/grid/data_grid.h"
#include "ui/grid/grid_bands.h"
#include "ui/messages.h"
#include "ui/property/edit_mask.h"
#include "ui/property/property_grid.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabBar>
#include <QVBoxLayout>

namespace pelvo::tyres {

namespace {

using Kind = ui::PropertyEditorKind;
using Page = ReplacementSession::Page;

const QString kNumberMask = QStringLiteral(",0");
const QString kMoneyMask = QStringLiteral(",0.00 ;-,0.00 ");

// Captions with Turkish letters are written as UTF-8 literals and turned into QString here.
QString tr8(const char *text) { return QString::fromUtf8(text); }

// A row edited through a lookup of `listField` in `list`. The row holds `list` by pointer, so the
// dataset has to outlive the grid.
ui::PropertyRow lookupRow(const char *caption, const char *field, db::Dataset &list, const char *listField)
{
    return {.caption = tr8(caption),
            .field = tr8(field),
            .editor = Kind::Lookup,
            .lookup = &list,
            .lookupField = tr8(listField)};
}

ui::PropertyRow numberRow(const char *caption, const char *field)
{
    return {.caption = tr8(caption), .field = tr8(field), .editor = Kind::WholeNumber, .mask = kNumberMask};
}

// The heading label sits above the body, and the body takes all the spare height.
QWidget *headedPage(const QString &name, const QString &heading, QWidget *body)
{
    auto *page = new QWidget;
    page->setObjectName(name);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(heading));
    layout->addWidget(body, 1);
    return page;
}

// A choice of captions as radio buttons in a titled frame, the first one chosen.
QGroupBox *radioGroup(const QString &name, const QString &title, const QStringList &captions, QButtonGroup *buttons)
{
    auto *group = new QGroupBox(title);
    group->setObjectName(name);
    auto *layout = new QVBoxLayout(group);
    for (int i = 0; i < captions.size(); ++i) {
        auto *radio = new QRadioButton(captions[i]);
        // Each button's id is its caption's index. The idClicked handlers cast that id straight to
        // RemovalDestination and ReplacementKind, so the captions must stay in those enums' order.
        buttons->addButton(radio, i);
        layout->addWidget(radio);
    }
    // Checking a button from code does not emit idClicked, so this first choice is not passed on
    // to the session.
    buttons->button(0)->setChecked(true);
    return group;
}

// Gives a read-only list over `tyres` with a filter row, no group-by box, columns filling the
// width and one footer summary.
ui::DataGrid *tyreList(const QString &name, const QString &listName, QList<ui::GridColumn> columns,
                       const ui::FooterSummary &footer, db::Dataset &tyres)
{
    auto *grid = new ui::DataGrid(listName);
    grid->setObjectName(name);
    grid->setColumns(columns);
    grid->setColumnsFillWidth(true);
    grid->setFilterRowVisible(true);
    grid->setGroupByBoxVisible(false);
    grid->setEditable(false);
    grid->addFooterSummary(footer);
    grid->setDataset(&tyres);
    // Only a row is chosen here: Tab leaves the list for the buttons instead of walking cells.
    grid->view()->setTabKeyNavigation(false);
    return grid;
}

QList<ui::GridColumn> tyreColumns()
{
    return {{.field = QStringLiteral("MARKA"), .caption = QStringLiteral("Marka")},
            {.field = QStringLiteral("EBAT"), .caption = QStringLiteral("Ebat")},
            {.field = QStringLiteral("DESEN"), .caption = QStringLiteral("Desen")},
            {.field = QStringLiteral("SERI_NO"), .caption = QStringLiteral("Seri No")},
            {.field = QStringLiteral("DOT_NO"), .caption = QStringLiteral("Dot No")}};
}

} // namespace

ReplacementWizard::ReplacementWizard(db::FleetModule &dm, QWidget *parent)
    : WizardFrame(parent), m_dm(dm), m_session(dm)
{
    setObjectName(QStringLiteral("Frm_Lastik_Degistirme"));
    setWindowTitle(QStringLiteral("Lastik Değiştirme İşlemi"));
    setHeading(QStringLiteral("Lastik Değiştirme İşlemi :"),
               QStringLiteral("Yeni lastik, elimizdeki, diğer araçtaki veya aynı araçtaki lastiklerin değişiminin "
                              "yapıldığı ekrandır."));
    closeButton()->setObjectName(QStringLiteral("cxButton1"));
    backButton()->setObjectName(QStringLiteral("cxButton2"));
    nextButton()->setObjectName(QStringLiteral("cxButton3"));

    // The session is opened before any page is built. The work page then binds its grid to the
    // session's work dataset.
    m_session.open();
    // Added in the session's page order.
    addPage(buildChoicePage());
    addPage(buildNewTyrePage());
    addPage(buildWarehousePage());
    addPage(buildWorkPage());
    addPage(buildOtherVehiclesPage());
    addPage(buildSameVehiclePage());
    // WorkData is made the final page, even though OtherVehicles and SameVehicle come after it in
    // the page order.
    setFinalPage(int(Page::WorkData));
    // Tab leads from a page's last entry to "İleri >>", then "<< Geri" and "Kapat": the
    // keyboard reaches the step forward first and the way out last.
    setTabOrder(nextButton(), backButton());
    setTabOrder(backButton(), closeButton());
    resize(620, 560);
}

ReplacementWizard::~ReplacementWizard() = default;

QWidget *ReplacementWizard::buildChoicePage()
{
    m_destination = new QButtonGroup(this);
    m_destinationGroup =
        radioGroup(QStringLiteral("cxRadioGroup1"), QStringLiteral(" Çıkan Lastik Bilgisi "),
                   {QStringLiteral("Çıkan Lastiği Depoya Al"), QStringLiteral("Çıkan Lastiği Hurdaya Ayır"),
                    QStringLiteral("Çıkan Lastiği Kaplamaya Gönder"), QStringLiteral("Çıkan Lastiği Garantiye Gönder"),
                    QStringLiteral("Çıkan Lastiği Diş Açmaya Gönder")},
                   m_destination);
    m_removed = new TyreSummary({{QStringLiteral("Seri No"), QStringLiteral("SERI_NO")},
                                 {QStringLiteral("Dot No"), QStringLiteral("DOT_NO")},
                                 {QStringLiteral("Marka"), QStringLiteral("MARKA")},
                                 {QStringLiteral("Ebat"), QStringLiteral("EBAT")},
                                 {QStringLiteral("Desen"), QStringLiteral("DESEN")},
                                 {QStringLiteral("Model"), QStringLiteral("MODEL")},
                                 {QStringLiteral("Pozisyon"), QStringLiteral("POZISYON")}});
    m_removed->setObjectName(QStringLiteral("removedTyre"));
    // The removed tyre's summary is filled once, here, from Tbl_Arac_Lastik. It sits inside the
    // destination frame, below the radio buttons.
    m_removed->showRow(m_dm.Tbl_Arac_Lastik);
    m_destinationGroup->layout()->addWidget(m_removed);
    connect(m_destination, &QButtonGroup::idClicked, this,
            [this](int id) { m_session.setDestination(RemovalDestination(id)); });

    m_kind = new QButtonGroup(this);
    // Unlike the destination frame, this frame has no title.
    QGroupBox *kinds = radioGroup(QStringLiteral("cxRadioGroup2"), {},
                                  {QStringLiteral("Yeni Bir Lastik"), QStringLiteral("Elimde Bulunan Bir Lastik"),
                                   QStringLiteral("Farklı Bir Araçta Bulanan Bir Lastik"),
                                   QStringLiteral("Aynı Araçtaki Lastikle Yerini Değiştir")},
                                  m_kind);
    // A kind click goes through chooseKind, which also enables or disables the destination frame.
    connect(m_kind, &QButtonGroup::idClicked, this, &ReplacementWizard::chooseKind);

    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("cxTabSheet1"));
    auto *layout = new QHBoxLayout(page);
    // The two frames sit side by side at equal width, aligned to the top.
    layout->addWidget(kinds, 1, Qt::AlignTop);
    layout->addWidget(m_destinationGroup, 1, Qt::AlignTop);
    return page;
}

QWidget *ReplacementWizard::buildNewTyrePage()
{
    m_tyreGrid = new ui::PropertyGrid;
    m_tyreGrid->setObjectName(QStringLiteral("cxDBVerticalGrid1"));
    m_tyreGrid->setCaptionWidth(150);
    const QList<ui::PropertyRow> rows = {
        lookupRow("Marka", "MARKA", m_dm.Tbl_Lastik_Marka, "LASTIK_MARKA"),
        lookupRow("Model", "MODEL", m_dm.Tbl_Lastik_Model, "LASTIK_MODEL"),
        lookupRow("Ebat", "EBAT", m_dm.Tbl_Lastik_Ebat, "LASTIK_EBAT"),
        lookupRow("Desen", "DESEN", m_dm.Tbl_Lastik_Desen, "LASTIK_DESEN"),
        lookupRow("Tipi", "TIP", m_dm.Tbl_Lastik_Tipi, "LASTIK_TIPI"),
        {.caption = QStringLiteral("Seri No"), .field = QStringLiteral("SERI_NO")},
        {.caption = QStringLiteral("Dot No"), .field = QStringLiteral("DOT_NO")},
        numberRow("Tahmini Ömür (Km)", "TAHMINI_OMUR_KM"),
        {.caption = QStringLiteral("Garanti Bitiş Tarihi"),
         .field = QStringLiteral("GARANTI_BITIS_TARIHI"),
         .editor = Kind::Date},
        numberRow("Garanti Bitiş Km", "GARANTI_BITIS_KM"),
        {.caption = QStringLiteral("Satınalma Tarihi"),
         .field = QStringLiteral("SATINALMA_TARIHI"),
         .editor = Kind::Date},
        {.caption = QStringLiteral("Satınalınan Firma"), .field = QStringLiteral("SATINALMA_FIRMA")},
        {.caption = QStringLiteral("Telefon No"),
         .field = QStringLiteral("FIRMA_TEL"),
         .editor = Kind::Masked,
         .mask = ui::EditMask::telephone()},
        {.caption = QStringLiteral("Fiyat"),
         .field = QStringLiteral("FIYAT"),
         .editor = Kind::Money,
         .mask = kMoneyMask},
        {.caption = QStringLiteral("Açıklama"), .field = QStringLiteral("ACIKLAMA")},
        // Designed without a caption: the row shows the column's name.
        {.field = QStringLiteral("KM"), .editor = Kind::WholeNumber, .mask = kNumberMask},
        numberRow("Motor Saat", "MOTOR_SAAT"),
        numberRow("Uyarı KM", "UYARI_KM"),
        numberRow("Uyarı Motor Saat", "UYARI_MOTOR_SAAT"),
    };
    // Rows are added in the list's order, which is the order they appear in the grid.
    for (const ui::PropertyRow &row : rows)
        m_tyreGrid->addRow(row);
    // Tbl_Lastik_Kart1 also feeds the warehouse list, the other-vehicle list and the second tyre
    // summary. Which rows it holds at any time is up to the session.
    m_tyreGrid->setDataset(&m_dm.Tbl_Lastik_Kart1);
    return headedPage(QStringLiteral("cxTabSheet2"), QStringLiteral("Yeni Lastik Bilgilerini Giriş Yapınız:"),
                      m_tyreGrid);
}

QWidget *ReplacementWizard::buildWarehousePage()
{
    m_warehouseTabs = new QTabBar;
    m_warehouseTabs->setObjectName(QStringLiteral("cxTabControl1"));
    // A tab's index is cast to WarehouseTab in showWarehouseTab, so these captions must stay in
    // that enum's order.
    for (const char *caption :
         {"Tüm Lastikler", "Yeni Lastikler", "Çıkma Lastikler", "Kamplama Lastikler", "Diş Açılan Lastikler"})
        m_warehouseTabs->addTab(tr8(caption));
    connect(m_warehouseTabs, &QTabBar::currentChanged, this, &ReplacementWizard::showWarehouseTab);

    // The condition texts' int keys are copied into qint64 keys, the key type valueTexts takes, so
    // DURUM values show as their texts.
    QHash<qint64, QString> conditions;
    const QMap<int, QString> texts = wizardConditionTexts();
    for (auto it = texts.begin(); it != texts.end(); ++it)
        conditions.insert(it.key(), it.value());
    QList<ui::GridColumn> columns = tyreColumns();
    columns.append({.field = QStringLiteral("DURUM"), .caption = QStringLiteral("Durumu"), .valueTexts = conditions});
    // The footer counts the MARKA column, which gives the number of listed tyres.
    m_warehouseGrid =
        tyreList(QStringLiteral("cxGrid1"), QStringLiteral("Depodaki lastikler"), columns,
                 {QStringLiteral("MARKA"), ui::SummaryKind::Count, ui::DisplayMask(QStringLiteral("Kayıt Sayısı: ,0"))},
                 m_dm.Tbl_Lastik_Kart1);

    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("cxTabSheet3"));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_warehouseTabs);
    layout->addWidget(new QLabel(QStringLiteral("Takılacak Lastiği Seçiniz.")));
    layout->addWidget(m_warehouseGrid, 1);
    return page;
}

QWidget *ReplacementWizard::buildWorkPage()
{
    m_workGrid = new ui::PropertyGrid;
    m_workGrid->setObjectName(QStringLiteral("cxDBVerticalGrid2"));
    m_workGrid->setCaptionWidth(170);
    // The vehicle wizards' work rows; here the date reads "İşlem Tarih" and the telephone
    // goes through its mask into the work record's TEL.
    QList<ui::PropertyRow> rows = workDataRows();
    for (ui::PropertyRow &row : rows) {
        // Only the caption changes; the field and editor stay those of workDataRows.
        if (row.field == QStringLiteral("TARIH"))
            row.caption = QStringLiteral("İşlem Tarih");
        // Assigning a new aggregate resets every member not named here to its default, so nothing
        // else of the original row is kept.
        if (row.field == QStringLiteral("FIRMA_TEL"))
            row = {.caption = row.caption,
                   .field = QStringLiteral("TEL"),
                   .editor = Kind::Masked,
                   .mask = ui::EditMask::telephone()};
    }
    for (const ui::PropertyRow &row : rows)
        m_workGrid->addRow(row);
    // Unlike the new-tyre grid, this grid edits the session's own work dataset, not a table of the
    // module.
    m_workGrid->setDataset(&m_session.work());
    return headedPage(QStringLiteral("cxTabSheet4"), QStringLiteral("İşlem Bilgilerini Giriş Yapınız:"), m_workGrid);
}

QWidget *ReplacementWizard::buildOtherVehiclesPage()
{
    QList<ui::GridColumn> columns = tyreColumns();
    // Designed without a caption of its own: the field's name heads it.
    columns.prepend({.field = QStringLiteral("PLAKA"), .caption = QStringLiteral("PLAKA")});
    // This list reads the same Tbl_Lastik_Kart1 as the warehouse list; its footer counts PLAKA
    // instead.
    m_otherVehiclesGrid =
        tyreList(QStringLiteral("cxGrid2"), QStringLiteral("Diğer araçlardaki lastikler"), columns,
                 {QStringLiteral("PLAKA"), ui::SummaryKind::Count, ui::DisplayMask(QStringLiteral("Kayıt: ,0"))},
                 m_dm.Tbl_Lastik_Kart1);
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("cxTabSheet5"));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_otherVehiclesGrid);
    return page;
}

QWidget *ReplacementWizard::buildSameVehiclePage()
{
    const QList<TyreSummary::Line> tyreLines = {
        {QStringLiteral("Marka"), QStringLiteral("MARKA")},     {QStringLiteral("Model"), QStringLiteral("MODEL")},
        {QStringLiteral("Ebat"), QStringLiteral("EBAT")},       {QStringLiteral("Desen"), QStringLiteral("DESEN")},
        {QStringLiteral("Seri No"), QStringLiteral("SERI_NO")}, {QStringLiteral("Dot No"), QStringLiteral("DOT_NO")}};
    // The first summary leads with the position. The second leaves it out, because the combo above
    // it shows that position.
    m_firstTyre =
        new TyreSummary(QList<TyreSummary::Line>{{QStringLiteral("Pozisyon"), QStringLiteral("POZISYON")}} + tyreLines);
    m_firstTyre->setObjectName(QStringLiteral("firstTyre"));
    m_positions = new QComboBox;
    m_positions->setObjectName(QStringLiteral("cxComboBox1"));
    m_positions->setPlaceholderText(QStringLiteral("Değiştirilecek Lastiği Seçiniz..."));
    // currentTextChanged also fires while the combo is cleared or refilled, which is why forward
    // blocks its signals during the refill.
    connect(m_positions, &QComboBox::currentTextChanged, this, &ReplacementWizard::choosePosition);
    m_secondTyre = new TyreSummary(tyreLines);
    m_secondTyre->setObjectName(QStringLiteral("secondTyre"));

    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("cxTabSheet6"));
    auto *layout = new QHBoxLayout(page);
    auto *first = new QVBoxLayout;
    first->addWidget(new QLabel(QStringLiteral("1. Lastik :")));
    first->addWidget(m_firstTyre);
    first->addStretch();
    auto *second = new QVBoxLayout;
    second->addWidget(new QLabel(QStringLiteral("2. Lastik :")));
    second->addWidget(m_positions);
    second->addWidget(m_secondTyre);
    second->addStretch();
    layout->addLayout(first, 1);
    layout->addLayout(second, 1);
    return page;
}

void ReplacementWizard::chooseKind(int kind)
{
    // The session checks the kind and, through destinationEnabled, says whether a removal
    // destination applies.
    m_session.setKind(ReplacementKind(kind));
    // A swap takes no destination; the one chosen stays for when it is offered again.
    m_destinationGroup->setEnabled(m_session.destinationEnabled());
}

void ReplacementWizard::showWarehouseTab(int tab)
{
    // Errors are shown here instead of thrown, because this runs from a tab-bar signal. The Next
    // button is set from the session in either case.
    try {
        m_session.showWarehouseTab(WarehouseTab(tab));
    } catch (const std::exception &error) {
        ui::Messages::showError(this, error);
    }
    nextButton()->setEnabled(m_session.canGoForward());
}

void ReplacementWizard::choosePosition(const QString &position)
{
    // With no item chosen, for example the placeholder state after a refill, nothing is passed to
    // the session.
    if (m_positions->currentIndex() < 0)
        return;
    m_session.choosePosition(position);
    // The second summary is read after choosePosition, so it shows Tbl_Lastik_Kart1 as the session
    // left it.
    m_secondTyre->showRow(m_dm.Tbl_Lastik_Kart1);
    nextButton()->setEnabled(m_session.canGoForward());
}

void ReplacementWizard::showSessionPage()
{
    const Page page = m_session.page();
    // int(page) is a page index only because the pages were added in the session's page order.
    showPage(int(page));
    backButton()->setEnabled(m_session.canGoBack());
    nextButton()->setEnabled(m_session.canGoForward());
    if (page == Page::WarehouseList) {
        // Entering the list shows its first tab, which the session has just read.
        const QSignalBlocker quiet(m_warehouseTabs);
        // With the tab bar's signals blocked, setting the tab does not call showWarehouseTab, so
        // the list is not read a second time.
        m_warehouseTabs->setCurrentIndex(int(m_session.warehouseTab()));
    }
    focusPage();
}

void ReplacementWizard::focusPage()
{
    switch (m_session.page()) {
    case Page::Choice:
        // A button is always checked here, because radioGroup checks the first one and the group
        // is exclusive.
        m_kind->checkedButton()->setFocus();
        break;
    case Page::NewTyre:
        m_tyreGrid->focusFirstEditor();
        break;
    case Page::WarehouseList:
        // Only a list's view takes the focus, so arrow keys move between its rows straight away.
        m_warehouseGrid->view()->setFocus();
        break;
    case Page::WorkData:
        m_workGrid->focusFirstEditor();
        break;
    case Page::OtherVehicles:
        m_otherVehiclesGrid->view()->setFocus();
        break;
    case Page::SameVehicle:
        m_positions->setFocus();
        break;
    }
}

void ReplacementWizard::showEvent(QShowEvent *event)
{
    WizardFrame::showEvent(event);
    // A spontaneous show comes from the window system, such as restoring a minimized window. Only
    // the show caused by the program itself moves the focus.
    if (!event->spontaneous())
        focusPage();
}

bool ReplacementWizard::forward(int)
{
    // A value typed but not yet accepted belongs to the step it was typed on.
    if (m_session.page() == Page::NewTyre && !m_tyreGrid->acceptPendingValue())
        return false;
    if (m_session.page() == Page::WorkData && !m_workGrid->acceptPendingValue())
        return false;

    // The page and step count from before the call tell whether a failed forward left the session
    // somewhere else.
    const Page before = m_session.page();
    const int stepsBefore = m_session.steps();
    ReplacementSession::Outcome outcome;
    try {
        outcome = m_session.forward();
    } catch (const MoveCommittedError &) {
        // Stored, only the lists were not re-read: the run is over all the same.
        finish();
        // The run is finished first and the error is then rethrown, so it still reaches forward's
        // caller.
        throw;
    } catch (...) {
        // The session is back where the failed part found it.
        if (m_session.page() != before || m_session.steps() != stepsBefore)
            showSessionPage();
        throw;
    }
    switch (outcome) {
    case ReplacementSession::Outcome::NotAllowed:
        // A refused step leaves the page, the buttons and the focus unchanged.
        return false;
    case ReplacementSession::Outcome::Finished:
        finish();
        return true;
    case ReplacementSession::Outcome::Taken:
        break;
    }
    // Each entry to the swap page from the choice page refills it. The first summary comes from
    // Tbl_Arac_Lastik, the combo gets the session's positions with none chosen, and the second
    // summary is emptied. With the combo's signals blocked, choosePosition does not run during the
    // refill.
    if (before == Page::Choice && m_session.page() == Page::SameVehicle) {
        m_firstTyre->showRow(m_dm.Tbl_Arac_Lastik);
        const QSignalBlocker quiet(m_positions);
        m_positions->clear();
        m_positions->addItems(m_session.positions());
        m_positions->setCurrentIndex(-1);
        m_secondTyre->clear();
    }
    showSessionPage();
    return true;
}

bool ReplacementWizard::back(int)
{
    // A back step the session does not take (any outcome other than Taken) changes nothing on
    // screen.
    if (m_session.back() != ReplacementSession::Outcome::Taken)
        return false;
    showSessionPage();
    return true;
}

// Closing the session belongs to cancelling only. forward's finished paths call finish() instead.
void ReplacementWizard::cancelled() { m_session.close(); }

} // namespace pelvo::tyres
