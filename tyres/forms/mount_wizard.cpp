/*
 * Shows the tyre-mounting wizard on a WizardFrame and leaves the steps' decisions to a
 * MountSession. Its pages are added in this order: position, new-tyre details, the warehouse list
 * (ChooseTyre mode only) and work data, all drawing on FleetModule datasets. Each forward step
 * accepts a value still being typed, copies the chosen position and, in ChooseTyre mode, the
 * source into the session. It then asks the session to move and turns the outcome into a warning,
 * finishing or showing the session's page. Back steps and stock tab changes go through the session
 * too, and cancelling closes it.
 */
#include "tyres/forms/mount_wizard.h"

#include "db/fleet_module.h"
#include "tyres/forms/position_picker.h"
#include "tyres/forms/work_data_rows.h"
#include "tyres/tyre_codes.h"
#include "ui/grid/data_grid.h"
#include "ui/grid/grid_bands.h"
#include "ui/messages.h"
#include "ui/property/property_grid.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabBar>
#include <QVBoxLayout>

namespace pelvo::tyres {

namespace {

using Kind = ui::PropertyEditorKind;
using Page = MountSession::Page;

const QString kNumberMask = QStringLiteral(",0");
const QString kMoneyMask = QStringLiteral(",0.00 ;-,0.00 ");

// Builds a row whose value is picked from the list dataset by its listField; the row keeps a
// pointer to that dataset, so the dataset must live as long as the grid.
ui::PropertyRow lookupRow(const QString &caption, const QString &field, db::Dataset &list, const QString &listField)
{
    return {.caption = caption, .field = field, .editor = Kind::Lookup, .lookup = &list, .lookupField = listField};
}

// Gives one choice per condition code with its text, in ascending code order, since QMap iterates
// by key.
QList<ui::PropertyChoice> conditionChoices()
{
    QList<ui::PropertyChoice> choices;
    const QMap<int, QString> texts = wizardConditionTexts();
    for (auto it = texts.begin(); it != texts.end(); ++it)
        choices.append({it.key(), it.value()});
    return choices;
}

// The heading sits above the body, and stretch factor 1 gives the body all the height the label
// does not need.
QWidget *headedPage(const QString &heading, QWidget *body)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(heading));
    layout->addWidget(body, 1);
    return page;
}

} // namespace

MountWizard::MountWizard(db::FleetModule &dm, MountSession::Mode mode, QWidget *parent)
    : WizardFrame(parent), m_session(dm, mode)
{
    const bool choose = mode == MountSession::Mode::ChooseTyre;
    setObjectName(choose ? QStringLiteral("Frm_Lastik_Takma") : QStringLiteral("Frm_Takili_Lastik"));
    setWindowTitle(QStringLiteral("Lastik Takma İşlemi"));
    setHeading(QStringLiteral("Lastik Takma İşlemi :"),
               QStringLiteral("Yeni lastik veya elimizdeki lastiklerin takma işlemlerinin yapıldığı ekrandır."));
    closeButton()->setObjectName(QStringLiteral("cxButton1"));
    backButton()->setObjectName(QStringLiteral("cxButton2"));
    nextButton()->setObjectName(QStringLiteral("cxButton3"));

    // The session is opened before the pages are built. Pages are added in Page order, with the
    // stock page only in ChooseTyre mode, and pageIndex depends on that order.
    m_session.open();
    addPage(buildPositionPage());
    addPage(buildNewTyrePage(dm));
    if (choose)
        addPage(buildStockPage(dm));
    addPage(buildWorkPage(dm));
    // The picker is filled only after buildPositionPage has created it.
    m_position->load(dm.Tbl_Lastik_Pozisyon);
    // Tab leads from a page's last entry to "İleri >>", then "<< Geri" and "Kapat": the
    // keyboard reaches the step forward first and the way out last.
    setTabOrder(m_workGrid, nextButton());
    setTabOrder(nextButton(), backButton());
    setTabOrder(backButton(), closeButton());
    // Wide enough for the five tabs of the warehouse list side by side.
    resize(660, 540);
}

MountWizard::~MountWizard() = default;

QWidget *MountWizard::buildPositionPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("cxTabSheet1"));
    auto *layout = new QVBoxLayout(page);
    m_position = new PositionPicker;
    // m_source is created in both modes; in the other mode it stays empty, so focusPage finds no
    // checked button and focuses the picker.
    m_source = new QButtonGroup(this);
    if (m_session.mode() == MountSession::Mode::ChooseTyre) {
        auto *group = new QGroupBox(
            QStringLiteral(" Takılacak lastik, yeni bir lastik mi yoksa elinizde bulunan bir lastik mi ? "));
        group->setObjectName(QStringLiteral("cxRadioGroup1"));
        auto *choices = new QVBoxLayout(group);
        const QStringList captions = {QStringLiteral("Yeni Bir Lastik"), QStringLiteral("Elimde bulunan bir lastik")};
        // Button ids follow the caption order, 0 for a new tyre and 1 for one in hand, and forward
        // casts the checked id straight to MountSession::Source, so the two orders must match.
        for (int kind = 0; kind < captions.size(); ++kind) {
            auto *radio = new QRadioButton(captions[kind]);
            m_source->addButton(radio, kind);
            choices->addWidget(radio);
        }
        // The button whose id equals NewTyre's value starts checked, so a new tyre is the default.
        m_source->button(int(MountSession::Source::NewTyre))->setChecked(true);
        layout->addWidget(group);
    } else {
        layout->addWidget(new QLabel(QStringLiteral("Lastiğin takılacağı pozisyonu seçiniz :")));
    }
    layout->addWidget(m_position);
    layout->addStretch();
    return page;
}

QWidget *MountWizard::buildNewTyrePage(db::FleetModule &dm)
{
    m_tyreGrid = new ui::PropertyGrid;
    m_tyreGrid->setObjectName(QStringLiteral("cxDBVerticalGrid1"));
    m_tyreGrid->setCaptionWidth(150);
    // Only the AlreadyMounted mode gets a condition row, placed first and offering the codes from
    // wizardConditionTexts.
    if (m_session.mode() == MountSession::Mode::AlreadyMounted) {
        m_tyreGrid->addRow({.caption = QStringLiteral("Lastik Durumu"),
                            .field = QStringLiteral("DURUM"),
                            .editor = Kind::Choice,
                            .choices = conditionChoices()});
    }
    const QList<ui::PropertyRow> rows = {
        lookupRow(QStringLiteral("Lastik Marka"), QStringLiteral("MARKA"), dm.Tbl_Lastik_Marka,
                  QStringLiteral("LASTIK_MARKA")),
        lookupRow(QStringLiteral("Lastik Model"), QStringLiteral("MODEL"), dm.Tbl_Lastik_Model,
                  QStringLiteral("LASTIK_MODEL")),
        lookupRow(QStringLiteral("Lastik Ebat"), QStringLiteral("EBAT"), dm.Tbl_Lastik_Ebat,
                  QStringLiteral("LASTIK_EBAT")),
        lookupRow(QStringLiteral("Lastik Desen"), QStringLiteral("DESEN"), dm.Tbl_Lastik_Desen,
                  QStringLiteral("LASTIK_DESEN")),
        lookupRow(QStringLiteral("Lastik Tipi"), QStringLiteral("TIP"), dm.Tbl_Lastik_Tipi,
                  QStringLiteral("LASTIK_TIPI")),
        {.caption = QStringLiteral("Lastik Seri No"), .field = QStringLiteral("SERI_NO")},
        {.caption = QStringLiteral("Lastik Dot No"), .field = QStringLiteral("DOT_NO")},
        {.caption = QStringLiteral("Tahmini Ömür (Km)"),
         .field = QStringLiteral("TAHMINI_OMUR_KM"),
         .editor = Kind::WholeNumber,
         .mask = kNumberMask},
        {.caption = QStringLiteral("Garanti Bitiş Tarihi"),
         .field = QStringLiteral("GARANTI_BITIS_TARIHI"),
         .editor = Kind::Date},
        {.caption = QStringLiteral("Garanti Bitiş Km"),
         .field = QStringLiteral("GARANTI_BITIS_KM"),
         .editor = Kind::WholeNumber,
         .mask = kNumberMask},
        {.caption = QStringLiteral("Satınalma Tarihi"),
         .field = QStringLiteral("SATINALMA_TARIHI"),
         .editor = Kind::Date},
        {.caption = QStringLiteral("Satınalınan Firma"), .field = QStringLiteral("SATINALMA_FIRMA")},
        {.caption = QStringLiteral("Telefon No"), .field = QStringLiteral("FIRMA_TEL")},
        {.caption = QStringLiteral("Fiyat"),
         .field = QStringLiteral("FIYAT"),
         .editor = Kind::Money,
         .mask = kMoneyMask},
        {.caption = QStringLiteral("Açıklama"), .field = QStringLiteral("ACIKLAMA")},
        // Designed without a caption: the row shows the column's name.
        {.field = QStringLiteral("KM"), .editor = Kind::WholeNumber, .mask = kNumberMask},
        {.caption = QStringLiteral("Motor Saat"), .field = QStringLiteral("MOTOR_SAAT")},
        {.caption = QStringLiteral("Uyarı KM"),
         .field = QStringLiteral("UYARI_KM"),
         .editor = Kind::WholeNumber,
         .mask = kNumberMask},
        {.caption = QStringLiteral("Uyarı Motor Saat"), .field = QStringLiteral("UYARI_MOTOR_SAAT")},
    };
    for (const ui::PropertyRow &row : rows)
        m_tyreGrid->addRow(row);
    // Rows are added before the dataset is set; the stock list below is bound to the same
    // Tbl_Lastik_Kart dataset.
    m_tyreGrid->setDataset(&dm.Tbl_Lastik_Kart);
    QWidget *page = headedPage(QStringLiteral("Yeni Lastik Bilgilerini Giriş Yapınız:"), m_tyreGrid);
    page->setObjectName(QStringLiteral("cxTabSheet2"));
    return page;
}

QWidget *MountWizard::buildStockPage(db::FleetModule &dm)
{
    m_stockTabs = new QTabBar;
    m_stockTabs->setObjectName(QStringLiteral("cxTabControl1"));
    // Tab indexes are passed to MountSession::StockTab by cast, so these captions must stay in
    // that enum's order.
    for (const char *caption :
         {"Tüm Lastikler", "Yeni Lastikler", "Çıkma Lastikler", "Kamplama Lastikler", "Diş Açılan Lastikler"})
        m_stockTabs->addTab(QString::fromUtf8(caption));
    connect(m_stockTabs, &QTabBar::currentChanged, this, &MountWizard::showStockTab);

    m_stockGrid = new ui::DataGrid(QStringLiteral("Depodaki lastikler"));
    m_stockGrid->setObjectName(QStringLiteral("cxGrid1"));
    // The condition texts are copied into the QHash<qint64, QString> form the column takes, so
    // DURUM codes show as words.
    QHash<qint64, QString> conditions;
    const QMap<int, QString> texts = wizardConditionTexts();
    for (auto it = texts.begin(); it != texts.end(); ++it)
        conditions.insert(it.key(), it.value());
    m_stockGrid->setColumns({
        {.field = QStringLiteral("SERI_NO"), .caption = QStringLiteral("Seri No")},
        {.field = QStringLiteral("DOT_NO"), .caption = QStringLiteral("Dot No")},
        {.field = QStringLiteral("MARKA"), .caption = QStringLiteral("Marka")},
        {.field = QStringLiteral("EBAT"), .caption = QStringLiteral("Ebat")},
        {.field = QStringLiteral("DESEN"), .caption = QStringLiteral("Desen")},
        {.field = QStringLiteral("DURUM"), .caption = QStringLiteral("Durumu"), .valueTexts = conditions},
    });
    m_stockGrid->setColumnsFillWidth(true);
    m_stockGrid->setFilterRowVisible(true);
    m_stockGrid->setGroupByBoxVisible(false);
    m_stockGrid->setEditable(false);
    m_stockGrid->addFooterSummary(
        {QStringLiteral("SERI_NO"), ui::SummaryKind::Count, ui::DisplayMask(QStringLiteral("Kayıt: ,0"))});
    m_stockGrid->setDataset(&dm.Tbl_Lastik_Kart);
    // Whole rows are picked here: Tab leaves the list for "İleri >>" instead of walking cells.
    m_stockGrid->view()->setTabKeyNavigation(false);

    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("cxTabSheet3"));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_stockTabs);
    layout->addWidget(new QLabel(QStringLiteral("Takılacak Lastiği Seçiniz.")));
    layout->addWidget(m_stockGrid, 1);
    return page;
}

QWidget *MountWizard::buildWorkPage(db::FleetModule &dm)
{
    m_workGrid = new ui::PropertyGrid;
    m_workGrid->setObjectName(QStringLiteral("cxDBVerticalGrid2"));
    m_workGrid->setCaptionWidth(170);
    for (const ui::PropertyRow &row : workDataRows())
        m_workGrid->addRow(row);
    m_workGrid->setDataset(&dm.Tbl_Lastik_Hareket);
    QWidget *page = headedPage(QStringLiteral("İşlem Bilgilerini Giriş Yapınız:"), m_workGrid);
    page->setObjectName(QStringLiteral("cxTabSheet4"));
    return page;
}

// Position, NewTyre and StockList use their enumerator value as index, while WorkData is always
// the last page: with three pages in the other mode it is index 2, and with four it is index 3.
int MountWizard::pageIndex(Page page) const
{
    if (page == Page::WorkData)
        return pageCount() - 1;
    return int(page);
}

// Brings the frame in line with the session after each move or failed step: the page, whether back
// and next are enabled, the stock tab and the focus.
void MountWizard::showSessionPage()
{
    const Page page = m_session.page();
    showPage(pageIndex(page));
    backButton()->setEnabled(m_session.canGoBack());
    nextButton()->setEnabled(m_session.canGoForward());
    if (page == Page::StockList) {
        // Entering the list shows its first tab, which the session has just read.
        const QSignalBlocker quiet(m_stockTabs);
        // With signals blocked, setting the index does not reach showStockTab, so the tab is not
        // read a second time.
        m_stockTabs->setCurrentIndex(int(m_session.stockTab()));
    }
    focusPage();
}

void MountWizard::focusPage()
{
    switch (m_session.page()) {
    case Page::Position:
        // Only ChooseTyre mode has source buttons; when none is checked, the picker takes focus.
        if (QAbstractButton *kind = m_source->checkedButton())
            kind->setFocus();
        else
            m_position->setFocus();
        break;
    case Page::NewTyre:
        m_tyreGrid->focusFirstEditor();
        break;
    case Page::StockList:
        m_stockGrid->view()->setFocus();
        break;
    case Page::WorkData:
        m_workGrid->focusFirstEditor();
        break;
    }
}

void MountWizard::showEvent(QShowEvent *event)
{
    WizardFrame::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored; skipping them keeps focus where the user left it.
    if (!event->spontaneous())
        focusPage();
}

void MountWizard::showStockTab(int tab)
{
    // A failed read is shown here rather than thrown out of a slot, and the next button is updated
    // from the session either way.
    try {
        m_session.showStockTab(MountSession::StockTab(tab));
    } catch (const std::exception &error) {
        ui::Messages::showError(this, error);
    }
    nextButton()->setEnabled(m_session.canGoForward());
}

// The int argument is ignored; the current page comes from the session.
bool MountWizard::forward(int)
{
    // A value typed but not yet accepted belongs to the step it was typed on.
    if (m_session.page() == Page::NewTyre && !m_tyreGrid->acceptPendingValue())
        return false;
    if (m_session.page() == Page::WorkData && !m_workGrid->acceptPendingValue())
        return false;
    // Position and source are copied from the widgets on every step, so the session judges the
    // current choices even after back steps.
    m_session.setPosition(m_position->position());
    if (m_session.mode() == MountSession::Mode::ChooseTyre)
        m_session.setSource(MountSession::Source(m_source->checkedId()));

    MountSession::Outcome outcome;
    try {
        outcome = m_session.forward();
    } catch (...) {
        // A failed step has put the run back where it can go on from (see MountSession).
        showSessionPage();
        throw;
    }
    switch (outcome) {
    // A missing or occupied position is shown as an information message and focus returns to the
    // picker; NotAllowed stays on the page without a message.
    case MountSession::Outcome::PositionNotChosen:
    case MountSession::Outcome::PositionInUse:
        ui::Messages::warning(this, refusalText(outcome), ui::Messages::Icon::Information);
        m_position->setFocus();
        return false;
    case MountSession::Outcome::NotAllowed:
        return false;
    case MountSession::Outcome::Finished:
        // finish is called before returning true, and the session's page is not shown again
        // afterwards.
        finish();
        return true;
    case MountSession::Outcome::Taken:
        break;
    }
    showSessionPage();
    return true;
}

bool MountWizard::back(int)
{
    // Only a taken back step changes the page; any other outcome leaves the frame as it is.
    if (m_session.back() != MountSession::Outcome::Taken)
        return false;
    showSessionPage();
    return true;
}

// Closes the session opened in the constructor.
void MountWizard::cancelled() { m_session.close(); }

} // namespace pelvo::tyres
