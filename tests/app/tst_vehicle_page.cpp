/*
 * Drives the vehicle page over a seeded fleet database with Qt Test, checking how a vehicle
 * selection cascades into its mounted tyres and the two history lists, which history table is
 * open, the messages each command gives, deletions and their committed effects, rereading rows
 * others committed, workbook import and spreadsheet export. Each test gets a fresh FleetFixture in
 * init, which cleanup tears down after the page, and cleanup also checks the queued message
 * answers. A test that needs rows calls addFleet before openPage, because the page opens over
 * whatever is already committed. Message answers, dialog handlers and file names are queued before
 * the click that uses them.
 */
#include "app/pages/vehicle_page.h"
#include "db/fleet_module.h"
#include "tests/support/fleet_fixture.h"
#include "tests/support/widgets/form_test.h"
#include "tests/support/widgets/grid_driving.h"
#include "tests/support/widgets/spreadsheet_readback.h"
#include "tests/support/workbook_files.h"
#include "ui/clickable_label.h"
#include "ui/file_dialog.h"
#include "ui/grid/data_grid.h"
#include "ui/grid/grid_bands.h"
#include "ui/messages.h"

#include <QDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace pelvo;
using app::VehiclePage;
using ui::Messages;

// Vehicle 1 carries tyres 10 and 11 (three movements each); tyre 12 is back in the
// warehouse, but its ARAC_ID still names vehicle 1 and its past movement there is kept.
// Vehicle 2 carries tyre 20; vehicle 3 carries nothing.
namespace {

// What each command says when its list holds no vehicle, or the vehicle no tyre.
QList<std::pair<const char *, QString>> messagesWithoutVehicle()
{
    // Commands that act on the selected row of the list they sit on answer noRecord; commands that
    // need a vehicle before they can do anything answer noVehicle.
    const QString noRecord = "Kayıt Bulunamadı !";
    const QString noVehicle = "Araç Kaydı Bulunamadı !";
    return {
        {"cxButton2", noRecord},
        {"cxButton3", noRecord},
        {"mountNewTyreButton", noVehicle},
        {"removeAndReplaceButton", noVehicle},
        {"tyresOnVehicleButton", noVehicle},
        {"changePositionButton", noVehicle},
        {"measureTyresButton", noVehicle},
        {"deleteTyreButton", noRecord},
    };
}

// With a vehicle selected but no tyre on it, only these four commands refuse; mountNewTyreButton
// and tyresOnVehicleButton open their forms instead, as preconditionMessages_data sets out.
QList<std::pair<const char *, QString>> messagesWithoutTyre()
{
    const QString noTyre = "Lastik Kaydı Bulunamadı !";
    return {
        {"removeAndReplaceButton", noTyre},
        {"changePositionButton", noTyre},
        {"measureTyresButton", noTyre},
        {"deleteTyreButton", "Kayıt Bulunamadı !"},
    };
}

} // namespace

class TestVehiclePage : public pelvo::test::FormTest {
    Q_OBJECT
    std::unique_ptr<test::FleetFixture> m_fleet;
    // Non-owning pointer into m_fleet; cleanup clears it before m_fleet is reset so it never
    // outlives the fixture.
    db::FleetModule *m_dm = nullptr;
    // Reset first in cleanup, because the page is built over *m_dm and must go before the module
    // does.
    std::unique_ptr<VehiclePage> m_page;
    // Program folder handed to each page; being a member, one temporary directory serves every
    // test in the run.
    QTemporaryDir m_programFolder;

    void exec(const QString &sql) { m_fleet->exec(sql); }
    // Converts the first value FleetFixture::committed returns to int; the tests pass COUNT(*)
    // queries, so a missing row gives 0.
    int committedCount(const QString &sql) { return m_fleet->committed(sql).toInt(); }

    void addFleet()
    {
        exec("INSERT INTO ARAC (ID, PLAKA, MARKA) VALUES (1, '34 ABC 01', 'MERCEDES')");
        exec("INSERT INTO ARAC (ID, PLAKA, MARKA) VALUES (2, '06 XY 99', 'FORD')");
        exec("INSERT INTO ARAC (ID, PLAKA, MARKA) VALUES (3, '35 BOS 35', 'FIAT')");
        exec("INSERT INTO LASTIK (ID, ARAC_ID, POZISYON, STOK_DURUM, SERI_NO) VALUES (10, 1, 'ÖN SOL', 1, 'S10')");
        exec("INSERT INTO LASTIK (ID, ARAC_ID, POZISYON, STOK_DURUM, SERI_NO) VALUES (11, 1, 'ÖN SAĞ', 1, 'S11')");
        // Tyre 12 has STOK_DURUM 0 and no POZISYON, yet ARAC_ID 1, so it must stay off vehicle 1's
        // tyre list while its movement still counts in the vehicle's history.
        exec("INSERT INTO LASTIK (ID, ARAC_ID, STOK_DURUM, SERI_NO) VALUES (12, 1, 0, 'S12')");
        exec("INSERT INTO LASTIK (ID, ARAC_ID, POZISYON, STOK_DURUM, SERI_NO) VALUES (20, 2, 'ARKA SOL', 1, 'S20')");
        // IDs and days advance together: tyre 10 gets H100 to H102 on days 01 to 03, tyre 11 gets
        // H103 to H105, tyre 12 gets H106 on day 07, and tyre 20 gets H107 on day 08.
        int id = 100;
        int day = 1;
        for (int tyre : {10, 10, 10, 11, 11, 11, 12, 20})
            exec(QString("INSERT INTO LASTIK_HAREKET (ID, LASTIK_ID, ARAC_ID, TARIH, HAREKET_ACIKLAMA) "
                         "VALUES (%1, %2, %3, '2024-01-%4', 'H%1')")
                     .arg(id++)
                     .arg(tyre)
                     .arg(tyre == 20 ? 2 : 1)
                     .arg(day++, 2, 10, QChar('0')));
        // Commits so the page, which reads through the same module, and the committed counts both
        // see the seeded rows.
        m_dm->Transaction.commitRetaining();
    }

    void openPage()
    {
        m_page = std::make_unique<VehiclePage>(*m_dm, m_programFolder.path());
        m_page->resize(1400, 800);
        m_page->show();
        // The page must be exposed before open(), so that row clicks and focus behave as they
        // would on screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
        m_page->open();
    }

    // Row 0 is vehicle 1, row 1 vehicle 2, row 2 vehicle 3, in the order the page lists them.
    void selectVehicle(int row) { clickRow(m_page->vehicleGrid()->view(), row); }

    QPushButton *button(const char *name)
    {
        // A missing button stops the whole run with qFatal instead of failing one test, so a
        // renamed button is hard to miss.
        QPushButton *found = m_page->button(name);
        if (!found)
            qFatal("no button %s", name);
        return found;
    }

private slots:
    void init()
    {
        // Clears answers left by an earlier test before the new fixture and page can ask anything.
        clearAnswers();
        m_fleet = std::make_unique<test::FleetFixture>();
        m_dm = &m_fleet->dm();
    }

    void cleanup()
    {
        m_page.reset();
        m_dm = nullptr;
        m_fleet.reset();
        // Runs last, after the page is gone, so a message raised while the page closes is still
        // checked.
        verifyAnswersUsed();
    }

    void showsTheVehiclesWithTheFirstOnesTyresAndHistory()
    {
        addFleet();
        openPage();
        QCOMPARE(columnTexts(*m_page->vehicleGrid(), "PLAKA"), QStringList({"34 ABC 01", "06 XY 99", "35 BOS 35"}));
        QCOMPARE(m_page->vehicleGrid()->footerText("PLAKA"), "3");
        // The warehouse tyre still naming the vehicle is not on it.
        QCOMPARE(columnTexts(*m_page->tyreGrid(), "SERI_NO"), QStringList({"S10", "S11"}));
        // The page opens on the selected-tyre history, with the first vehicle and its first tyre
        // current.
        QCOMPARE(m_page->historyPages()->currentIndex(), int(VehiclePage::SelectedTyreHistory));
        // The first tyre's history, newest first.
        QCOMPARE(columnTexts(*m_page->tyreHistoryGrid(), "HAREKET_ACIKLAMA"), QStringList({"H102", "H101", "H100"}));
        QCOMPARE(columnTexts(*m_page->tyreHistoryGrid(), "PLAKA"), QStringList(3, "34 ABC 01"));
        // The vehicle history table stays closed while its page is hidden.
        QVERIFY(!m_dm->Tbl_Lastik_Tarihce.isActive());
    }

    void selectionCascades()
    {
        addFleet();
        openPage();
        // Tyre rows are clicked in the middle band's view; row 1 is tyre 11, whose movements H103
        // to H105 show newest first.
        clickRow(m_page->tyreGrid()->view()->bandView(ui::Band::Middle), 1);
        QCOMPARE(columnTexts(*m_page->tyreHistoryGrid(), "HAREKET_ACIKLAMA"), QStringList({"H105", "H104", "H103"}));

        // Vehicle 2 carries only tyre 20, whose single movement is H107.
        selectVehicle(1);
        QCOMPARE(columnTexts(*m_page->tyreGrid(), "SERI_NO"), QStringList({"S20"}));
        QCOMPARE(columnTexts(*m_page->tyreHistoryGrid(), "HAREKET_ACIKLAMA"), QStringList({"H107"}));

        // A vehicle without tyres empties both dependent lists.
        selectVehicle(2);
        QCOMPARE(m_page->tyreGrid()->shownDatasetRows().size(), size_t(0));
        QCOMPARE(m_page->tyreHistoryGrid()->shownDatasetRows().size(), size_t(0));
    }

    void onlyTheShowingHistoryIsOpen()
    {
        addFleet();
        openPage();
        // Switching to the vehicle history opens Tbl_Lastik_Tarihce and closes
        // Tbl_ALastik_Hareket, so only the table behind the visible page is active.
        m_page->historyPages()->setCurrentIndex(VehiclePage::VehicleTyreHistory);
        QVERIFY(m_dm->Tbl_Lastik_Tarihce.isActive());
        QVERIFY(!m_dm->Tbl_ALastik_Hareket.isActive());
        // Every movement naming the vehicle, oldest first: the warehouse tyre's too.
        QCOMPARE(columnTexts(*m_page->vehicleHistoryGrid(), "HAREKET_ACIKLAMA"),
                 QStringList({"H100", "H101", "H102", "H103", "H104", "H105", "H106"}));

        selectVehicle(1);
        QCOMPARE(columnTexts(*m_page->vehicleHistoryGrid(), "HAREKET_ACIKLAMA"), QStringList({"H107"}));
        // Selecting another vehicle requeries the vehicle history without reopening the hidden
        // tyre history.
        QVERIFY(!m_dm->Tbl_ALastik_Hareket.isActive());

        m_page->historyPages()->setCurrentIndex(VehiclePage::SelectedTyreHistory);
        QVERIFY(m_dm->Tbl_ALastik_Hareket.isActive());
        QVERIFY(!m_dm->Tbl_Lastik_Tarihce.isActive());
        QCOMPARE(columnTexts(*m_page->tyreHistoryGrid(), "HAREKET_ACIKLAMA"), QStringList({"H107"}));
    }

    // Needs no rows: column visibility is set when the page is built.
    void vehicleHistoryHidesFourColumns()
    {
        openPage();
        for (const char *field : {"PLAKA", "AMARKA", "AMODEL", "ATIPI"})
            QVERIFY2(!m_page->vehicleHistoryGrid()->isColumnVisible(field), field);
        // Nineteen columns stay, the same nineteen headings the vehicle-history export writes.
        QCOMPARE(m_page->vehicleHistoryGrid()->shownColumns().size(), 19);
    }

    // Every command gets a row with no vehicle at all, and each tyre command a row with a tyreless
    // vehicle; an empty message means the command opens the form named in opens instead.
    void preconditionMessages_data()
    {
        QTest::addColumn<bool>("withVehicle");
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("opens"); // the form a command opens when nothing is missing
        for (const auto &[name, message] : messagesWithoutVehicle())
            QTest::addRow("no vehicle, %s", name) << false << QString(name) << message << QString();
        for (const auto &[name, message] : messagesWithoutTyre())
            QTest::addRow("vehicle without tyres, %s", name) << true << QString(name) << message << QString();
        QTest::newRow("vehicle without tyres, mountNewTyreButton")
            << true << "mountNewTyreButton" << QString() << "TFrm_Lastik_Takma";
        QTest::newRow("vehicle without tyres, tyresOnVehicleButton")
            << true << "tyresOnVehicleButton" << QString() << "TFrm_Takili_Lastik";
    }

    void preconditionMessages()
    {
        QFETCH(bool, withVehicle);
        QFETCH(QString, buttonName);
        QFETCH(QString, message);
        QFETCH(QString, opens);
        if (withVehicle) {
            // Vehicle 3 alone, with no tyre, so commands that need only a vehicle get past their
            // check.
            exec("INSERT INTO ARAC (ID, PLAKA) VALUES (3, '35 BOS 35')");
            m_dm->Transaction.commitRetaining();
        }
        openPage();
        // An answer is queued only when a message is expected, so no answer is left unused for
        // cleanup.
        if (!message.isEmpty())
            Messages::setNextAnswer(Messages::Answer::Ok);
        QString opened;
        if (!opens.isEmpty()) {
            // Records which form came up and rejects it, so the click returns and nothing is
            // saved.
            test::onNextDialog([&opened](QDialog &form) {
                opened = form.objectName();
                form.reject();
            });
        }
        button(qPrintable(buttonName))->click();
        const auto shown = Messages::answeredMessages();
        if (message.isEmpty()) {
            QVERIFY(shown.isEmpty());
            QCOMPARE(opened, opens);
            return;
        }
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].caption, "Bilgi");
        QCOMPARE(shown[0].text, message);
        QCOMPARE(shown[0].icon, Messages::Icon::Information);
        // The refusal changed nothing: still one vehicle with a vehicle, none without.
        QCOMPARE(committedCount("SELECT COUNT(*) FROM ARAC"), withVehicle ? 1 : 0);
    }

    // The filter row of a list hides every row: the lists that depend on it show nothing, and
    // the commands that act on its selected row answer as if it were empty.
    void aFilterHidingEveryRowLeavesNothingToActOn_data()
    {
        // Rows name which list is filtered, the command clicked and the message expected.
        QTest::addColumn<QString>("filteredList");
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<QString>("message");
        for (const auto &[name, message] : messagesWithoutVehicle())
            QTest::addRow("vehicles hidden, %s", name) << "vehicles" << QString(name) << message;
        for (const auto &[name, message] : messagesWithoutTyre())
            QTest::addRow("tyres hidden, %s", name) << "tyres" << QString(name) << message;
    }

    void aFilterHidingEveryRowLeavesNothingToActOn()
    {
        QFETCH(QString, filteredList);
        QFETCH(QString, buttonName);
        QFETCH(QString, message);
        addFleet();
        openPage();
        if (filteredList == "vehicles") {
            // "YOK" matches none of the three plates, so the vehicle list shows nothing and the
            // tyre list follows it to empty.
            m_page->vehicleGrid()->setFilterText("PLAKA", "YOK");
            QCOMPARE(m_page->tyreGrid()->shownDatasetRows().size(), size_t(0));
        } else {
            m_page->tyreGrid()->setFilterText("SERI_NO", "YOK");
        }
        // The selected-tyre history empties whichever list was filtered.
        QCOMPARE(m_page->tyreHistoryGrid()->shownDatasetRows().size(), size_t(0));

        // Yes is queued so that a delete that wrongly went ahead would show in the counts below,
        // which all match addFleet's 3 vehicles, 4 tyres and 8 movements.
        Messages::setNextAnswer(Messages::Answer::Yes);
        button(qPrintable(buttonName))->click();
        QCOMPARE(Messages::answeredMessages().size(), 1);
        QCOMPARE(Messages::answeredMessages()[0].caption, "Bilgi");
        QCOMPARE(Messages::answeredMessages()[0].text, message);
        QCOMPARE(committedCount("SELECT COUNT(*) FROM ARAC"), 3);
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK"), 4);
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK_HAREKET"), 8);
    }

    // Through the cascade: hidden vehicles leave both histories empty; shown again, the
    // vehicle that was selected brings its tyres and history back.
    void detailsOfAHiddenRowShowNothing()
    {
        addFleet();
        openPage();
        // Vehicle 2 is selected before the filter hides it, so clearing the filter must bring back
        // that vehicle's tyre S20 and movement H107.
        selectVehicle(1);
        m_page->vehicleGrid()->setFilterText("PLAKA", "YOK");
        QCOMPARE(columnTexts(*m_page->tyreGrid(), "SERI_NO"), QStringList());
        QCOMPARE(columnTexts(*m_page->tyreHistoryGrid(), "HAREKET_ACIKLAMA"), QStringList());
        // The vehicle history, opened while the vehicle list is empty, shows nothing too.
        m_page->historyPages()->setCurrentIndex(VehiclePage::VehicleTyreHistory);
        QCOMPARE(columnTexts(*m_page->vehicleHistoryGrid(), "HAREKET_ACIKLAMA"), QStringList());

        // Clearing the filter brings the vehicle rows back; the vehicle history, still showing, is
        // requeried with them.
        m_page->vehicleGrid()->clearFilter();
        QCOMPARE(columnTexts(*m_page->tyreGrid(), "SERI_NO"), QStringList({"S20"}));
        QCOMPARE(columnTexts(*m_page->vehicleHistoryGrid(), "HAREKET_ACIKLAMA"), QStringList({"H107"}));
        m_page->historyPages()->setCurrentIndex(VehiclePage::SelectedTyreHistory);
        QCOMPARE(columnTexts(*m_page->tyreHistoryGrid(), "HAREKET_ACIKLAMA"), QStringList({"H107"}));
    }

    void deletingAVehicleTakesItsMountedTyresAndTheirMovements_data()
    {
        QTest::addColumn<int>("historyPage");
        QTest::newRow("tyre history showing") << int(VehiclePage::SelectedTyreHistory);
        QTest::newRow("vehicle history showing") << int(VehiclePage::VehicleTyreHistory);
    }

    // Deletes vehicle 1, current when the page opens, with either history page showing.
    void deletingAVehicleTakesItsMountedTyresAndTheirMovements()
    {
        QFETCH(int, historyPage);
        addFleet();
        openPage();
        m_page->historyPages()->setCurrentIndex(historyPage);
        Messages::setNextAnswer(Messages::Answer::Yes);
        button("cxButton3")->click();

        QCOMPARE(Messages::answeredMessages().size(), 1);
        QCOMPARE(Messages::answeredMessages()[0].text, "Seçili kaydı silmek istiyor musunuz?");
        QCOMPARE(Messages::answeredMessages()[0].caption, "Dikkat");
        // Of the 8 movements, the 6 of tyres 10 and 11 go with them; H106 of warehouse tyre 12 and
        // H107 of tyre 20 remain, hence 2 in all.
        QCOMPARE(committedCount("SELECT COUNT(*) FROM ARAC WHERE ID = 1"), 0);
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK WHERE ID IN (10, 11)"), 0);
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK_HAREKET WHERE LASTIK_ID IN (10, 11)"), 0);
        // The warehouse tyre keeps its movement naming the vehicle.
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK_HAREKET WHERE LASTIK_ID = 12 AND ARAC_ID = 1"), 1);
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK_HAREKET"), 2);
        // After the delete the list moves to vehicle 2, so the tyre list shows S20.
        QCOMPARE(columnTexts(*m_page->vehicleGrid(), "PLAKA"), QStringList({"06 XY 99", "35 BOS 35"}));
        QCOMPARE(columnTexts(*m_page->tyreGrid(), "SERI_NO"), QStringList({"S20"}));
    }

    // Answering No to the confirmation leaves the database and the shown list as they were.
    void declinedVehicleDeletionKeepsEverything()
    {
        addFleet();
        openPage();
        Messages::setNextAnswer(Messages::Answer::No);
        button("cxButton3")->click();
        QCOMPARE(committedCount("SELECT COUNT(*) FROM ARAC"), 3);
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK_HAREKET"), 8);
        QCOMPARE(m_page->vehicleGrid()->shownDatasetRows().size(), size_t(3));
    }

    void deletingATyreTakesItsMovements_data()
    {
        QTest::addColumn<int>("historyPage");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("tyre history, confirmed") << int(VehiclePage::SelectedTyreHistory) << true;
        QTest::newRow("vehicle history, confirmed") << int(VehiclePage::VehicleTyreHistory) << true;
        QTest::newRow("declined") << int(VehiclePage::SelectedTyreHistory) << false;
    }

    // Tyre 11 owns three movements, so a confirmed delete leaves 8 - 3 = 5 and only S10 on vehicle
    // 1.
    void deletingATyreTakesItsMovements()
    {
        QFETCH(int, historyPage);
        QFETCH(bool, confirmed);
        addFleet();
        openPage();
        m_page->historyPages()->setCurrentIndex(historyPage);
        clickRow(m_page->tyreGrid()->view()->bandView(ui::Band::Middle), 1); // tyre 11
        Messages::setNextAnswer(confirmed ? Messages::Answer::Yes : Messages::Answer::No);
        button("deleteTyreButton")->click();

        QCOMPARE(Messages::answeredMessages().size(), 1);
        QCOMPARE(Messages::answeredMessages()[0].caption, "Dikkat");
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK WHERE ID = 11"), confirmed ? 0 : 1);
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK_HAREKET WHERE LASTIK_ID = 11"), confirmed ? 0 : 3);
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK_HAREKET"), confirmed ? 5 : 8);
        QCOMPARE(columnTexts(*m_page->tyreGrid(), "SERI_NO"),
                 confirmed ? QStringList({"S10"}) : QStringList({"S10", "S11"}));
        // The history page that was showing is still the only one open.
        QCOMPARE(m_dm->Tbl_ALastik_Hareket.isActive(), historyPage == VehiclePage::SelectedTyreHistory);
        QCOMPARE(m_dm->Tbl_Lastik_Tarihce.isActive(), historyPage == VehiclePage::VehicleTyreHistory);
    }

    void rereadShowsWhatOthersCommitted()
    {
        addFleet();
        openPage();
        // A second connection to the same database file commits on its own, outside the page's
        // transaction.
        test::FleetFixture *fleet = m_fleet.get();
        // Another workstation mounts a tyre on vehicle 1 and adds a vehicle.
        db::Connection other;
        other.setDatabasePath(fleet->dm().Database.databasePath());
        other.connect();
        {
            db::Transaction work(other);
            work.executeImmediate("INSERT INTO ARAC (ID, PLAKA) VALUES (9, '01 YEN 01')");
            work.executeImmediate("INSERT INTO LASTIK (ID, ARAC_ID, POZISYON, STOK_DURUM, SERI_NO) "
                                  "VALUES (19, 1, 'ARKA SAĞ', 1, 'S19')");
            work.commit();
        }
        other.disconnect();
        // Until reread the page keeps showing what it read before the other commit.
        QCOMPARE(columnTexts(*m_page->tyreGrid(), "SERI_NO"), QStringList({"S10", "S11"}));

        // reread requeries the lists; vehicle 1 stays selected, so its new tyre S19 shows after
        // S10 and S11.
        m_page->reread();
        QCOMPARE(columnTexts(*m_page->vehicleGrid(), "PLAKA"),
                 QStringList({"34 ABC 01", "06 XY 99", "35 BOS 35", "01 YEN 01"}));
        QCOMPARE(columnTexts(*m_page->tyreGrid(), "SERI_NO"), QStringList({"S10", "S11", "S19"}));
    }

    void importedVehiclesJoinTheList()
    {
        addFleet();
        // Moves the generator past the three directly inserted IDs, so imported vehicles get IDs
        // above 3.
        exec("SET GENERATOR GEN_ARAC_ID TO 3");
        openPage();
        QTemporaryDir dir;
        const QString workbook = dir.filePath("yeni.xlsx");
        // One sheet holding a heading row and two plates, read as column 1, rows 2 to 3.
        test::writeXlsx(workbook, {{"Araçlar", {{"Plaka"}, {"01 İTH 01"}, {"01 İTH 02"}}}});
        bool imported = false;
        // The import form is modal, so it is filled and submitted from the dialog handler; the
        // file name and the Ok for the completion message are queued before the click that needs
        // them.
        test::onNextDialog([&](QDialog &form) {
            QCOMPARE(form.windowTitle(), "Excel'den Veri Al");
            form.findChild<QSpinBox *>("plateColumnEdit")->setValue(1);
            form.findChild<QSpinBox *>("firstRowEdit")->setValue(2);
            form.findChild<QSpinBox *>("lastRowEdit")->setValue(3);
            ui::FileDialog::setNextFileName(workbook);
            Messages::setNextAnswer(Messages::Answer::Ok);
            form.findChild<QPushButton *>("cxButton1")->click();
            imported = true;
            if (form.isVisible()) // the import failed: the message tells why
                form.reject();
        });
        button("cxButton51")->click();
        QVERIFY(imported);
        // value(0) yields an empty message when nothing was shown, so the comparison fails instead
        // of indexing past the end.
        QCOMPARE(Messages::answeredMessages().value(0).text, QString("Aktarım İşlemi Tamamlandı."));
        QCOMPARE(columnTexts(*m_page->vehicleGrid(), "PLAKA"),
                 QStringList({"34 ABC 01", "06 XY 99", "35 BOS 35", "01 İTH 01", "01 İTH 02"}));
    }

    void exportsWriteTheShownColumnsAndTheFilteredRows_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("historyPage");
        QTest::addColumn<QString>("filterField");
        QTest::addColumn<QString>("filterText");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<QStringList>("firstColumn");
        // Each row gives the export control, the history page to show, a filter, the expected
        // heading row and the first column of the data rows.
        QTest::newRow("vehicles") << "cxButton25" << 0 << "PLAKA"
                                  << "34" << QStringList({"Araç Plaka", "Marka", "Model", "Tipi"})
                                  << QStringList({"34 ABC 01"});
        // "11" on SERI_NO leaves only S11, whose position ÖN SAĞ is the first exported column.
        QTest::newRow("mounted tyres") << "cxButton26" << 0 << "SERI_NO"
                                       << "11"
                                       << QStringList({"Lastik Pozisyon", "Lastik Marka", "Tipi", "Desen", "Ebat",
                                                       "Lastik Seri No", "Dot No", "Açıklama", "Durumu"})
                                       << QStringList({"ÖN SAĞ"});
        // "H10" matches all three movements of tyre 10, written newest first as dates.
        QTest::newRow("tyre history") << "Label3" << 0 << "HAREKET_ACIKLAMA"
                                      << "H10"
                                      << QStringList({"Tarih", "Plaka", "Lastik Pozisyon", "Araç Marka", "İşlemi Yapan",
                                                      "Adı/Ünvanı", "Telefon No", "İş Emri No", "Maliyet", "Açıklama",
                                                      "Hareket Açıklama"})
                                      << QStringList({"03.01.2024", "02.01.2024", "01.01.2024"});
        // On the vehicle history, "H106" leaves the warehouse tyre's movement on day 07 alone.
        QTest::newRow("vehicle history") << "Label5" << 1 << "HAREKET_ACIKLAMA"
                                         << "H106"
                                         << QStringList({"Tarih", "Lastik Pozisyon", "Lastik Marka", "Lastik Model",
                                                         "Lastik Ebat", "Lastik Desen", "Lastik Tipi", "Lastik Seri No",
                                                         "Lastik Dot No", "Garanti Bitiş Tarihi", "Garanti Bitiş KM",
                                                         "Tahmini Ömür", "İşlemi Yapan", "Adı/Ünvanı", "Telefon No",
                                                         "İş Emri No", "Maliyet", "Açıklama", "Hareket Açıklama"})
                                         << QStringList({"07.01.2024"});
    }

    void exportsWriteTheShownColumnsAndTheFilteredRows()
    {
        QFETCH(QString, control);
        QFETCH(int, historyPage);
        QFETCH(QString, filterField);
        QFETCH(QString, filterText);
        QFETCH(QStringList, headings);
        QFETCH(QStringList, firstColumn);
        // The written workbook is read back by an external converter, so the test is skipped where
        // it cannot be found.
        const QString soffice = QStandardPaths::findExecutable("soffice");
        if (soffice.isEmpty())
            QSKIP("LibreOffice (soffice) is not installed");
        addFleet();
        openPage();
        m_page->historyPages()->setCurrentIndex(historyPage);
        // Maps each export control to the grid it writes, so the filter lands on that grid.
        const QMap<QString, ui::DataGrid *> grids = {{"cxButton25", m_page->vehicleGrid()},
                                                     {"cxButton26", m_page->tyreGrid()},
                                                     {"Label3", m_page->tyreHistoryGrid()},
                                                     {"Label5", m_page->vehicleHistoryGrid()}};
        grids[control]->setFilterText(filterField, filterText);

        QTemporaryDir dir;
        const QString file = dir.filePath("liste.xlsx");
        ui::FileDialog::setNextFileName(file);
        // The list exports are buttons; the history exports are clickable labels, clicked with the
        // mouse.
        if (QPushButton *pushButton = m_page->button(control)) {
            pushButton->click();
        } else {
            auto *link = m_page->findChild<ui::ClickableLabel *>(control);
            QVERIFY(link);
            QTest::mouseClick(link, Qt::LeftButton);
        }

        // The first row read back must be the headings; the loop collects column 0 of every later
        // row.
        const QList<QStringList> rows = readSpreadsheet(soffice, file, dir.path(), true);
        QVERIFY(!rows.isEmpty());
        QCOMPARE(rows[0], headings);
        QStringList first;
        for (qsizetype i = 1; i < rows.size(); ++i)
            first << rows[i].value(0);
        QCOMPARE(first, firstColumn);
    }
};

QTEST_MAIN(TestVehiclePage)
#include "tst_vehicle_page.moc"
