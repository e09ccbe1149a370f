/*
 * Tests the tyre inventory page on a fleet database fixture. Each test seeds tyres and movements
 * with raw SQL, opens the page on the warehouse sub-tab, and then drives sub-tabs, row clicks,
 * filters, buttons and dialogs. It checks both what the grids show and what `committed()` reads
 * back from the database. Answers to messages, forms, file dialogs and print previews are queued
 * before the click that raises them, and `cleanup` verifies that every queued answer was used. A
 * fresh fixture is built in `init` and torn down after the page in `cleanup`, so no test sees
 * another's rows.
 */
#include "app/pages/inventory_page.h"
#include "db/fleet_module.h"
#include "tests/support/fleet_fixture.h"
#include "tests/support/widgets/form_test.h"
#include "tests/support/widgets/grid_driving.h"
#include "tests/support/widgets/pdf_readback.h"
#include "tests/support/widgets/spreadsheet_readback.h"
#include "tests/support/widgets/typing.h"
#include "tyres/tyre_codes.h"
#include "ui/clickable_label.h"
#include "ui/file_dialog.h"
#include "ui/grid/data_grid.h"
#include "ui/grid/grid_bands.h"
#include "ui/messages.h"
#include "ui/print/print_preview.h"
#include "ui/property/property_grid.h"

#include <QDialog>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace pelvo;
using app::InventoryPage;
using pelvo::test::onNextDialog;
using pelvo::test::typeText;
using ui::Messages;

namespace {

// Takes the expected movement wording from the tyre code table by transition number, not from a
// literal, so the test follows whatever description the table holds.
QString transitionText(int number) { return QString::fromUtf8(tyres::findStockTransition(number)->description); }

} // namespace

// One tyre in every place: S1 and S2 in the warehouse (S2 with two movements), S3 on vehicle
// 1, S4 at retreading, S5 on warranty, S6 scrapped, S7 at regrooving, and S8 mounted on a
// vehicle whose row has been deleted.
class TestInventoryPage : public pelvo::test::FormTest {
    Q_OBJECT
    std::unique_ptr<test::FleetFixture> m_fleet;
    // Points into `m_fleet`. It is cleared in `cleanup` before the fixture it points into is
    // destroyed.
    db::FleetModule *m_dm = nullptr;
    // Built on `*m_dm`, so `cleanup` destroys it before the fixture that owns the module.
    std::unique_ptr<InventoryPage> m_page;

    // Statements run through the fixture. `addTyres` follows its inserts with a `commitRetaining`,
    // while `showingThePageStartsOnTheWarehouse` adds a row with no commit before re-reading the
    // list.
    void exec(const QString &sql) { m_fleet->exec(sql); }
    // Reads one value through the fixture's `committed()`. The tests use it to check what a
    // command stored, apart from what the page's dataset shows.
    QVariant committed(const QString &sql) { return m_fleet->committed(sql); }

    // Seeds eight tyres and two movements. For example, i = 2 gives ID 3, 'S3', STOK_DURUM 1,
    // DURUM 0 and ARAC_ID 1. i = 6 gives S7 with STOK_DURUM 5 and DURUM 5. i = 7 gives S8 with
    // STOK_DURUM 1 and ARAC_ID 99, which has no ARAC row.
    void addTyres()
    {
        exec("INSERT INTO ARAC (ID, PLAKA) VALUES (1, '34 ABC 01')");
        // The STOK_DURUM of each tyre in turn. 0 to 5 follow the order of the first six sub-tabs:
        // warehouse, in use, retreading, warranty, scrap and regrooving.
        const int places[] = {0, 0, 1, 2, 3, 4, 5, 1};
        for (int i = 0; i < 8; ++i)
            exec(QString("INSERT INTO LASTIK (ID, SERI_NO, STOK_DURUM, DURUM, ARAC_ID) VALUES (%1, 'S%1', %2, %3, %4)")
                     .arg(i + 1)
                     .arg(places[i])
                     .arg(places[i] == 5 ? 5 : 0)
                     .arg(i == 2   ? "1"
                          : i == 7 ? "99"
                                   : "NULL"));
        // Both movements belong to tyre 2, with different dates. `movementsFollowTheSelection`
        // expects YENI (June) before ESKI (May), so the movement grid lists the newest first.
        exec("INSERT INTO LASTIK_HAREKET (ID, LASTIK_ID, TARIH, HAREKET_ACIKLAMA) VALUES (1, 2, '2024-05-01', 'ESKI')");
        exec("INSERT INTO LASTIK_HAREKET (ID, LASTIK_ID, TARIH, HAREKET_ACIKLAMA) VALUES (2, 2, '2024-06-01', 'YENI')");
        // Committed, so that checks through `committed()` start from eight tyres and two
        // movements.
        m_dm->Transaction.commitRetaining();
    }

    void openPage()
    {
        // The page is given the fixture's module, which is why it must not outlive `m_fleet`.
        m_page = std::make_unique<InventoryPage>(*m_dm);
        m_page->resize(1400, 800);
        m_page->show();
        // Waits until the window is exposed, so that later clicks on grid rows land on laid-out
        // views.
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
        // Every test starts from the list that this call loads.
        // `showingThePageStartsOnTheWarehouse` shows it also switches back to the warehouse tab
        // and re-reads.
        m_page->showWarehouseTyres();
    }

    // The SERI_NO texts of the rows the grid shows, in shown order. Filtered-out rows are
    // therefore absent.
    QStringList serials() { return columnTexts(*m_page->tyreGrid(), "SERI_NO"); }

    void selectTyre(const QString &serial)
    {
        // Looks the serial up among the shown rows only. If it is missing, QVERIFY2 fails the test
        // and returns from this helper, so the click is skipped.
        const int row = serials().indexOf(serial);
        QVERIFY2(row >= 0, qPrintable(serial));
        // A real mouse click on the middle band. The page's selection handling, and with it the
        // movement grid, runs as it would for a user.
        clickRow(m_page->tyreGrid()->view()->bandView(ui::Band::Middle), row);
    }

    QPushButton *button(InventoryPage::SubTab subTab, const char *name)
    {
        // The callers dereference the result at once, so a mistyped object name ends the whole run
        // here with the name printed.
        QPushButton *found = m_page->button(subTab, name);
        if (!found)
            qFatal("no button %s", name);
        return found;
    }

    QStringList buttonCaptions(int subTab)
    {
        // Collects captions in `findChildren` order. The data table compares them as an ordered
        // list.
        QStringList captions;
        for (const QPushButton *b : m_page->subTabs()->widget(subTab)->findChildren<QPushButton *>())
            captions << b->text();
        return captions;
    }

    // Works the stock transition form that `button` opens: a remark, then "Tamam".
    void moveThroughForm(QPushButton *opener, const QString &remark)
    {
        // Set only inside the dialog handler, so the QVERIFY below fails if clicking the opener
        // raised no dialog.
        bool worked = false;
        // The handler runs when the next dialog opens during `opener->click()`, so it must be
        // queued before the click.
        onNextDialog([&](QDialog &form) {
            auto *remarkEditor = form.findChild<QLineEdit *>("cxTextEdit1");
            remarkEditor->setText(remark);
            form.findChild<QPushButton *>("cxButton1")->click();
            worked = true;
        });
        opener->click();
        QVERIFY(worked);
    }

private slots:
    void init()
    {
        // Drops answers left from an earlier test. `cleanup` then checks that this test used every
        // answer it queued.
        clearAnswers();
        m_fleet = std::make_unique<test::FleetFixture>();
        m_dm = &m_fleet->dm();
    }

    void cleanup()
    {
        // The page first, then the module pointer, then the fixture: the reverse of the order they
        // were set up.
        m_page.reset();
        m_dm = nullptr;
        m_fleet.reset();
        verifyAnswersUsed();
    }

    void subTabsAndTheirButtons_data()
    {
        // One row per sub-tab: its index, its tab caption, and its buttons' captions in order.
        QTest::addColumn<int>("subTab");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("buttons");
        const QString excel = "Excel'e Aktar";
        const QString print = "Yazdır";
        QTest::newRow("warehouse") << 0 << "Depodaki Lastikler"
                                   << QStringList({"Lastik Ekle", "Lastik Kopyala", "Lastik Güncelle", "Lastik Sil",
                                                   "Kaplamaya Gönder >>", "Garantiye Gönder >>", "Hurdaya Gönder >>",
                                                   "Diş Açmaya Gönder >>", excel, print});
        QTest::newRow("in use") << 1 << "Kullanımdaki Lastikler" << QStringList({"Lastik Güncelle", excel, print});
        QTest::newRow("retreading") << 2 << "Kaplamaya Gidenler"
                                    << QStringList(
                                           {"<< Depoya Al", "Hurdaya Gönder >>", "Diş Açmaya Gönder >>", excel, print});
        QTest::newRow("warranty") << 3 << "Garantiye Gidenler"
                                  << QStringList({"<< Depoya Al", "Kaplamaya Gönder >>", "Hurdaya Gönder >>",
                                                  "Diş Açmaya Gönder >>", excel, print});
        QTest::newRow("scrap") << 4 << "Hurda Ayrılan Lastikler"
                               << QStringList({"<< Depoya Al", "Kaplamaya Gönder >>", "Garantiye Gönder >>",
                                               "Diş Açmaya Gönder >>", excel, print});
        QTest::newRow("regrooving") << 5 << "Diş Açma"
                                    << QStringList({"<< Depoya Al", "Hurdaya Gönder >>", excel, print});
        QTest::newRow("all") << 6 << "Tüm Lastikler" << QStringList({"Lastik Güncelle", excel, print});
    }

    void subTabsAndTheirButtons()
    {
        QFETCH(int, subTab);
        QFETCH(QString, caption);
        QFETCH(QStringList, buttons);
        openPage();
        // Every row also checks that there are seven sub-tabs in all.
        QCOMPARE(m_page->subTabs()->count(), 7);
        QCOMPARE(m_page->subTabs()->tabText(subTab), caption);
        QCOMPARE(buttonCaptions(subTab), buttons);
    }

    void eachSubTabListsItsPlace_data()
    {
        QTest::addColumn<int>("subTab");
        // The expected serials and plates are paired index by index, so the two lists of a row
        // have the same length.
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("plates");
        QTest::newRow("warehouse") << 0 << QStringList({"S1", "S2"}) << QStringList({"", ""});
        // A tyre whose vehicle row is gone is listed with an empty plate.
        QTest::newRow("in use") << 1 << QStringList({"S3", "S8"}) << QStringList({"34 ABC 01", ""});
        QTest::newRow("retreading") << 2 << QStringList({"S4"}) << QStringList({""});
        QTest::newRow("warranty") << 3 << QStringList({"S5"}) << QStringList({""});
        QTest::newRow("scrap") << 4 << QStringList({"S6"}) << QStringList({""});
        QTest::newRow("regrooving") << 5 << QStringList({"S7"}) << QStringList({""});
        // Under "all", S8 also shows an empty plate, because vehicle 99 does not exist.
        QTest::newRow("all") << 6 << QStringList({"S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8"})
                             << QStringList({"", "", "34 ABC 01", "", "", "", "", ""});
    }

    void eachSubTabListsItsPlace()
    {
        QFETCH(int, subTab);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, plates);
        addTyres();
        openPage();
        m_page->subTabs()->setCurrentIndex(subTab);
        QStringList shown = serials();
        QCOMPARE(shown, expected);
        QCOMPARE(columnTexts(*m_page->tyreGrid(), "PLAKA"), plates);
        // The grid footer counts the shown serials. For example, "in use" lists S3 and S8, so the
        // footer reads "2".
        QCOMPARE(m_page->tyreGrid()->footerText("SERI_NO"), QString::number(expected.size()));
    }

    // The widths were designed for a narrower font than most desktops put in its place.
    void datesAreNotCut()
    {
        openPage();
        QWidget *view = m_page->movementGrid()->view();
        // A cell's text stands between the focus frame's margins, one pixel more each side.
        const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        // With a focus margin of 2 px, `margins` is 2 × (2 + 1) = 6. If the date's text is 70 px
        // wide, each column must be wider than 76 px. Both checks are strict.
        const int date = QFontMetrics(view->font()).horizontalAdvance("31.12.2024") + margins;
        QCOMPARE_GT(m_page->movementGrid()->columnWidth("TARIH"), date);
        QCOMPARE_GT(m_page->tyreGrid()->columnWidth("SATINALMA_TARIHI"), date);
    }

    // A condition outside the code list shows empty, not as its number.
    void conditionShowsAsText_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("text");
        // The condition code goes into DURUM; `text` is what the DURUM column must show.
        QTest::newRow("regrooved") << "5"
                                   << "DİŞ AÇMA";
        QTest::newRow("outside the list") << "7"
                                          << "";
    }

    void conditionShowsAsText()
    {
        QFETCH(QString, condition);
        QFETCH(QString, text);
        // STOK_DURUM 5 puts the tyre on the regrooving sub-tab, which is the tab the test opens.
        exec(QString("INSERT INTO LASTIK (ID, SERI_NO, STOK_DURUM, DURUM) VALUES (1, 'S1', 5, %1)").arg(condition));
        m_dm->Transaction.commitRetaining();
        openPage();
        m_page->subTabs()->setCurrentIndex(InventoryPage::Regrooving);
        QCOMPARE(columnTexts(*m_page->tyreGrid(), "DURUM"), QStringList({text}));
    }

    void showingThePageStartsOnTheWarehouse()
    {
        addTyres();
        openPage();
        // Leaves the warehouse tab first, so the later call has to switch back to it.
        m_page->subTabs()->setCurrentIndex(InventoryPage::Scrap);
        QCOMPARE(serials(), QStringList({"S6"}));
        m_page->showWarehouseTyres();
        QCOMPARE(m_page->subTabs()->currentIndex(), int(InventoryPage::Warehouse));
        QCOMPARE(serials(), QStringList({"S1", "S2"}));
        // Shown again while already on the warehouse, the list is read again.
        exec("INSERT INTO LASTIK (ID, SERI_NO, STOK_DURUM) VALUES (30, 'S30', 0)");
        m_page->showWarehouseTyres();
        QCOMPARE(serials(), QStringList({"S1", "S2", "S30"}));
    }

    void movementsFollowTheSelection()
    {
        addTyres();
        openPage();
        // Right after opening, no movements are listed. S1 is first in the warehouse list and has
        // no movements.
        QCOMPARE(m_page->movementGrid()->shownDatasetRows().size(), size_t(0)); // S1 has none
        selectTyre("S2");
        // Selecting S2 lists its two movements, newest first.
        QCOMPARE(columnTexts(*m_page->movementGrid(), "HAREKET_ACIKLAMA"), QStringList({"YENI", "ESKI"}));
        selectTyre("S1");
        QCOMPARE(m_page->movementGrid()->shownDatasetRows().size(), size_t(0));
    }

    void buttonsOnAnEmptyListReport_data()
    {
        QTest::addColumn<int>("subTab");
        QTest::addColumn<QString>("buttonName");
        // The buttons of each sub-tab that act on a selected tyre. Each button gets its own test
        // row.
        const QList<std::pair<int, QStringList>> buttons = {
            {0, {"copyTyreButton", "cxButton6", "cxButton7", "cxButton8", "cxButton9", "cxButton10", "cxButton40"}},
            {1, {"cxButton21"}},
            {2, {"cxButton11", "cxButton12", "cxButton44"}},
            {3, {"cxButton13", "cxButton18", "cxButton14", "cxButton42"}},
            {4, {"cxButton15", "cxButton16", "cxButton17", "cxButton43"}},
            {5, {"cxButton37", "cxButton38"}},
            {6, {"cxButton22"}},
        };
        for (const auto &[subTab, names] : buttons)
            for (const QString &name : names)
                QTest::addRow("%d %s", subTab, qPrintable(name)) << subTab << name;
    }

    void buttonsOnAnEmptyListReport()
    {
        QFETCH(int, subTab);
        QFETCH(QString, buttonName);
        openPage();
        m_page->subTabs()->setCurrentIndex(subTab);
        // The "no record" notice is answered with Ok. `cleanup` fails if the notice never came and
        // the answer was left unused.
        Messages::setNextAnswer(Messages::Answer::Ok);
        button(InventoryPage::SubTab(subTab), qPrintable(buttonName))->click();
        QCOMPARE(Messages::answeredMessages().size(), 1);
        QCOMPARE(Messages::answeredMessages()[0].caption, "Bilgi");
        QCOMPARE(Messages::answeredMessages()[0].text, "Kayıt Bulunamadı !");
        // On the empty database the click stored nothing: no tyre and no movement.
        QCOMPARE(committed("SELECT COUNT(*) FROM LASTIK").toInt(), 0);
        QCOMPARE(committed("SELECT COUNT(*) FROM LASTIK_HAREKET").toInt(), 0);
    }

    // The filter row hides every tyre while S2 (with two movements) is selected: nothing the
    // user cannot see is shown or acted on.
    void aFilterHidingEveryTyreLeavesNothingToActOn_data()
    {
        QTest::addColumn<QString>("buttonName");
        // The warehouse buttons whose action needs a selected tyre.
        for (const char *name :
             {"copyTyreButton", "cxButton6", "cxButton7", "cxButton8", "cxButton9", "cxButton10", "cxButton40"})
            QTest::newRow(name) << QString(name);
    }

    void aFilterHidingEveryTyreLeavesNothingToActOn()
    {
        QFETCH(QString, buttonName);
        addTyres();
        openPage();
        selectTyre("S2");
        // "YOK" matches no serial, so the grid shows no tyre and the movement grid empties with
        // it.
        m_page->tyreGrid()->setFilterText("SERI_NO", "YOK");
        QCOMPARE(serials(), QStringList());
        QCOMPARE(columnTexts(*m_page->movementGrid(), "HAREKET_ACIKLAMA"), QStringList());

        // Yes is queued so that a confirmation, had the command reached one, would let it go
        // ahead. Only the notice comes instead.
        Messages::setNextAnswer(Messages::Answer::Yes);
        button(InventoryPage::Warehouse, qPrintable(buttonName))->click();
        QCOMPARE(Messages::answeredMessages().size(), 1);
        QCOMPARE(Messages::answeredMessages()[0].caption, "Bilgi");
        QCOMPARE(Messages::answeredMessages()[0].text, "Kayıt Bulunamadı !");
        // All eight tyres remain. S2 is still in the warehouse (STOK_DURUM 0), and both movements
        // remain.
        QCOMPARE(committed("SELECT COUNT(*) FROM LASTIK").toInt(), 8);
        QCOMPARE(committed("SELECT STOK_DURUM FROM LASTIK WHERE ID = 2").toInt(), 0);
        QCOMPARE(committed("SELECT COUNT(*) FROM LASTIK_HAREKET").toInt(), 2);

        // Shown again, the selected tyre and its movements come back.
        m_page->tyreGrid()->clearFilter();
        // Once the filter is cleared, the module's inventory dataset is still on S2, the tyre
        // selected before filtering.
        QCOMPARE(m_dm->Tbl_Lastik_Envanter.fieldByName("SERI_NO").asString(), "S2");
        QCOMPARE(columnTexts(*m_page->movementGrid(), "HAREKET_ACIKLAMA"), QStringList({"YENI", "ESKI"}));
    }

    // A filter that hides the selected tyre but not every tyre moves the selection to the
    // first tyre left, and the commands act on that one.
    void aFilterHidingTheSelectedTyreSelectsTheFirstLeft()
    {
        addTyres();
        openPage();
        selectTyre("S2");
        // "S1" leaves only S1 shown. S1 has no movements, so the movement grid is empty.
        m_page->tyreGrid()->setFilterText("SERI_NO", "S1");
        QCOMPARE(serials(), QStringList({"S1"}));
        QCOMPARE(columnTexts(*m_page->movementGrid(), "HAREKET_ACIKLAMA"), QStringList());
        Messages::setNextAnswer(Messages::Answer::Yes);
        // The delete button, which is what the question asserted below shows. It acts on S1, not
        // on the hidden S2.
        button(InventoryPage::Warehouse, "cxButton7")->click();
        QCOMPARE(Messages::answeredMessages()[0].text, "Seçili kaydı silmek istiyor musunuz?");
        // S1 is gone. S2 and its two movements remain.
        QCOMPARE(committed("SELECT COUNT(*) FROM LASTIK WHERE ID = 1").toInt(), 0);
        QCOMPARE(committed("SELECT COUNT(*) FROM LASTIK WHERE ID = 2").toInt(), 1);
        QCOMPARE(committed("SELECT COUNT(*) FROM LASTIK_HAREKET").toInt(), 2);
    }

    void deletingATyreTakesItsMovements_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("confirmed") << true;
        QTest::newRow("declined") << false;
    }

    void deletingATyreTakesItsMovements()
    {
        QFETCH(bool, confirmed);
        addTyres();
        openPage();
        selectTyre("S2");
        // The delete question is answered Yes or No, as the row asks.
        Messages::setNextAnswer(confirmed ? Messages::Answer::Yes : Messages::Answer::No);
        button(InventoryPage::Warehouse, "cxButton7")->click();
        QCOMPARE(Messages::answeredMessages()[0].text, "Seçili kaydı silmek istiyor musunuz?");
        // Confirmed removes S2 together with both of its movements. Declined leaves the tyre and
        // its movements in place.
        QCOMPARE(committed("SELECT COUNT(*) FROM LASTIK WHERE ID = 2").toInt(), confirmed ? 0 : 1);
        QCOMPARE(committed("SELECT COUNT(*) FROM LASTIK_HAREKET").toInt(), confirmed ? 0 : 2);
        // The list shows the result at once, without a re-read in the test.
        QCOMPARE(serials(), confirmed ? QStringList({"S1"}) : QStringList({"S1", "S2"}));
    }

    void exportsWriteTheShownColumnsAndTheFilteredRows()
    {
        // The spreadsheet is read back through LibreOffice, so without `soffice` the test is
        // skipped.
        const QString soffice = QStandardPaths::findExecutable("soffice");
        if (soffice.isEmpty())
            QSKIP("LibreOffice (soffice) is not installed");
        addTyres();
        openPage();
        m_page->subTabs()->setCurrentIndex(InventoryPage::AllTyres);
        // On the all-tyres tab, only S3 has a plate containing "34". The file therefore holds the
        // header and one row.
        m_page->tyreGrid()->setFilterText("PLAKA", "34");
        QTemporaryDir dir;
        const QString tyreFile = dir.filePath("lastikler.xlsx");
        // The next file dialog returns this path instead of asking the user.
        ui::FileDialog::setNextFileName(tyreFile);
        button(InventoryPage::AllTyres, "cxButton27")->click();
        const QList<QStringList> tyreRows = readSpreadsheet(soffice, tyreFile, dir.path(), true);
        QCOMPARE(tyreRows.size(), 2);
        QCOMPARE(tyreRows[0].mid(0, 4), QStringList({"Lastik Seri No", "Dot No", "Araç  Plaka", "Lastik Marka"}));
        // The header has 21 columns. The first four are checked by caption.
        QCOMPARE(tyreRows[0].size(), 21);
        // S3 has no DOT number, so its second cell is empty. The plate comes third.
        QCOMPARE(tyreRows[1].mid(0, 3), QStringList({"S3", "", "34 ABC 01"}));

        m_page->tyreGrid()->clearFilter();
        selectTyre("S2");
        // "ESK" leaves only the ESKI movement of S2. Its date '2024-05-01' is written as
        // 01.05.2024.
        m_page->movementGrid()->setFilterText("HAREKET_ACIKLAMA", "ESK");
        const QString movementFile = dir.filePath("hareketler.xlsx");
        ui::FileDialog::setNextFileName(movementFile);
        // The movements' export link is a label and is clicked with the mouse.
        QTest::mouseClick(m_page->findChild<ui::ClickableLabel *>("Label1"), Qt::LeftButton);
        const QList<QStringList> movementRows = readSpreadsheet(soffice, movementFile, dir.path(), true);
        QCOMPARE(movementRows.size(), 2);
        QCOMPARE(movementRows[0].first(), "Tarih");
        QCOMPARE(movementRows[0].last(), "Hareket Açıklama");
        QCOMPARE(movementRows[1].first(), "01.05.2024");
        QCOMPARE(movementRows[1].last(), "ESKI");
    }

    // "Yazdır" beside each "Excel'e Aktar": the bar's prints the filtered tyres, the movements'
    // title bar's opens the preview of the selected tyre's movements.
    void printCommandsOpenThePreview()
    {
        addTyres();
        openPage();
        m_page->subTabs()->setCurrentIndex(InventoryPage::AllTyres);
        m_page->tyreGrid()->setFilterText("PLAKA", "34");
        // Only SERI_NO and PLAKA stay visible for the printout.
        for (const ui::GridColumn &column : m_page->tyreGrid()->columns())
            m_page->tyreGrid()->setColumnVisible(column.field, column.field == "SERI_NO" || column.field == "PLAKA");
        QTemporaryDir dir;
        const QString tyreFile = dir.filePath("lastikler.pdf");
        // The next preview is answered with this file, and its first page is read back below.
        ui::PrintPreview::setNextAnswer(tyreFile);
        button(InventoryPage::AllTyres, "printButton")->click();
        const QString tyrePage = readPdfPages(tyreFile).value(0);
        QVERIFY(tyrePage.contains("Lastik Seri No"));
        QVERIFY(tyrePage.contains("34 ABC 01"));
        // Word boundaries match only S1 or S2 as whole words. Those two tyres have no plate, so
        // the "34" filter drops them.
        QVERIFY(!tyrePage.contains(QRegularExpression("\\bS[12]\\b")));

        m_page->tyreGrid()->clearFilter();
        selectTyre("S2");
        int previewPages = 0;
        // Reads the page count of the preview the print link opens, then closes it with reject.
        pelvo::test::onNextDialog([&](QDialog &dialog) {
            if (auto *preview = dialog.findChild<QPrintPreviewWidget *>())
                previewPages = preview->pageCount();
            dialog.reject();
        });
        // The print link sits beside the export link in the same title bar.
        auto *header = m_page->findChild<ui::ClickableLabel *>("Label1")->parentWidget();
        QTest::mouseClick(header->findChild<ui::ClickableLabel *>("printLink"), Qt::LeftButton);
        // The two movements of S2 fit on one page.
        QCOMPARE(previewPages, 1);
    }

    // A user's round: a new tyre typed into the card, sent to retreading and taken back.
    void newTyreToRetreadingAndBack()
    {
        openPage();
        bool carded = false;
        // The new-tyre card: a serial is typed into its property grid, then the card is saved with
        // its button.
        onNextDialog([&](QDialog &card) {
            auto *grid = card.findChild<ui::PropertyGrid *>();
            auto *serial = qobject_cast<QLineEdit *>(grid->editor("SERI_NO"));
            serial->setFocus();
            typeText(serial, "YK-2024");
            // Return ends the edit in the property grid before the card's save button is clicked.
            QTest::keyClick(serial, Qt::Key_Return);
            card.findChild<QPushButton *>("cxButton1")->click();
            carded = true;
        });
        // The add button opens a menu; its first action is the one used here.
        QMenu *menu = button(InventoryPage::Warehouse, "addTyreButton")->menu();
        menu->actions().at(0)->trigger(); // "Yeni Lastik"
        QVERIFY(carded);
        // The database started empty, so the new tyre is the only one listed.
        QCOMPARE(serials(), QStringList({"YK-2024"}));
        const QString tyre = "SELECT %1 FROM LASTIK WHERE SERI_NO = 'YK-2024'";
        // A new tyre starts in the warehouse with condition 0.
        QCOMPARE(committed(tyre.arg("STOK_DURUM")).toInt(), 0);
        QCOMPARE(committed(tyre.arg("DURUM")).toInt(), 0);

        // After the form, the tyre leaves the warehouse list and its STOK_DURUM becomes 2, the
        // retreading place.
        moveThroughForm(button(InventoryPage::Warehouse, "cxButton8"), "Kaplamacıya");
        QCOMPARE(serials(), QStringList());
        QCOMPARE(committed(tyre.arg("STOK_DURUM")).toInt(), 2);

        m_page->subTabs()->setCurrentIndex(InventoryPage::Retreading);
        QCOMPARE(serials(), QStringList({"YK-2024"}));
        // The move wrote one movement with transition 1's description and the typed remark. The
        // plate is empty, as the tyre is on no vehicle.
        QCOMPARE(columnTexts(*m_page->movementGrid(), "HAREKET_ACIKLAMA"), QStringList({transitionText(1)}));
        QCOMPARE(columnTexts(*m_page->movementGrid(), "ACIKLAMA"), QStringList({"Kaplamacıya"}));
        QCOMPARE(columnTexts(*m_page->movementGrid(), "PLAKA"), QStringList({""}));

        // Taken back from retreading with the retreading tab's button, so the tyre leaves that
        // list.
        moveThroughForm(button(InventoryPage::Retreading, "cxButton11"), "Geri geldi");
        QCOMPARE(serials(), QStringList());
        m_page->showWarehouseTyres();
        QCOMPARE(serials(), QStringList({"YK-2024"}));
        // A tyre back from retreading keeps condition 2, shown as KAPLAMA.
        QCOMPARE(columnTexts(*m_page->tyreGrid(), "DURUM"), QStringList({"KAPLAMA"}));
        QCOMPARE(committed(tyre.arg("STOK_DURUM")).toInt(), 0);
        QCOMPARE(committed(tyre.arg("DURUM")).toInt(), 2);
        // Two movements, out and back: both are shown for the tyre and both were committed.
        QCOMPARE(columnTexts(*m_page->movementGrid(), "HAREKET_ACIKLAMA").size(), 2);
        QCOMPARE(committed("SELECT COUNT(*) FROM LASTIK_HAREKET").toInt(), 2);
    }
};

// Runs the tests with a full application, which the page's widgets and dialogs need.
QTEST_MAIN(TestInventoryPage)
#include "tst_inventory_page.moc"
