/*
 * Drives the movement and measurement list pages end to end against a fresh fleet database,
 * through their buttons, grid, dialogs and message boxes. Each test builds a fixture in init,
 * seeds rows with addFleet or addMovements and commits them, then opens a page with showPage,
 * which waits until the background read has finished. Queued message-box, file-dialog and
 * print-preview answers stand in for the user, and committed queries confirm what reached the
 * database. The page must be destroyed before the fixture in cleanup, because each page holds a
 * reference to the fixture's data module.
 */
#include "app/pages/measurement_page.h"
#include "app/pages/movement_page.h"
#include "db/fleet_module.h"
#include "tests/support/fleet_fixture.h"
#include "tests/support/widgets/form_test.h"
#include "tests/support/widgets/grid_driving.h"
#include "tests/support/widgets/pdf_readback.h"
#include "tests/support/widgets/spreadsheet_readback.h"
#include "ui/file_dialog.h"
#include "ui/grid/column_chooser.h"
#include "ui/grid/data_grid.h"
#include "ui/grid/grid_bands.h"
#include "ui/grid/group_by_box.h"
#include "ui/messages.h"
#include "ui/print/print_preview.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace pelvo;
using app::FleetListPage;
using pelvo::test::onNextDialog;
using ui::Messages;

namespace {

// Returns the captions in the same order as the columns given, so a list of chooser entries or
// shown columns can be compared with one QStringList.
QStringList captions(const QList<ui::GridColumn> &columns)
{
    QStringList texts;
    for (const ui::GridColumn &column : columns)
        texts << column.caption;
    return texts;
}

} // namespace

// The fleet-wide lists on a fresh fleet database: two vehicles, three tyres (two on the
// first vehicle, one in the warehouse) with their movements, and a slip of three lines
// for the first vehicle and one of one line for the second.
class TestListPages : public pelvo::test::FormTest {
    Q_OBJECT
    std::unique_ptr<test::FleetFixture> m_fleet;
    // Points into the fixture owned by m_fleet and is reset with it in init; it is never owned
    // here.
    db::FleetModule *m_dm = nullptr;
    // Empty temporary folder handed to each page as its program folder, so nothing is read from or
    // written to a real installation.
    QTemporaryDir m_programFolder;
    // Owned page; it is reset first in cleanup because it holds *m_dm.
    std::unique_ptr<FleetListPage> m_page;

    // Runs SQL inside the fixture's open transaction; the rows are not committed until
    // commitRetaining is called.
    void exec(const QString &sql) { m_fleet->exec(sql); }
    // Returns a single value from data that has already been committed, which is how the tests
    // check what a page actually saved or deleted.
    QVariant committed(const QString &sql) { return m_fleet->committed(sql); }

    void addFleet()
    {
        // Vehicle 1 carries tyres 1 and 2. Vehicle 2 has no tyres but has slip 2.
        exec("INSERT INTO ARAC (ID, PLAKA, MARKA) VALUES (1, '34 ABC 01', 'MAN')");
        exec("INSERT INTO ARAC (ID, PLAKA, MARKA) VALUES (2, '06 XYZ 02', 'FORD')");
        exec("INSERT INTO LASTIK (ID, SERI_NO, STOK_DURUM, DURUM, ARAC_ID, POZISYON) VALUES (1, 'S1', 1, 1, 1, 'ÖN "
             "SOL')");
        exec("INSERT INTO LASTIK (ID, SERI_NO, STOK_DURUM, DURUM, ARAC_ID, POZISYON) VALUES (2, 'S2', 1, 0, 1, 'ÖN "
             "SAĞ')");
        // Tyre 3 has no vehicle or position and stays in stock. It is measured on both slips,
        // which is why S3 appears twice in the measurement list.
        exec("INSERT INTO LASTIK (ID, SERI_NO, STOK_DURUM, DURUM) VALUES (3, 'S3', 0, 0)");
        // Only movement 1 has a cost, and movement 2 has no vehicle, so the movement list holds
        // one row with vehicle columns and one without.
        exec("INSERT INTO LASTIK_HAREKET (ID, LASTIK_ID, ARAC_ID, TARIH, POZISYON, MALIYET, HAREKET_ACIKLAMA) "
             "VALUES (1, 1, 1, '2024-03-01', 'ÖN SOL', 150.5, 'DEPODAN ARACA TAKILDI')");
        exec("INSERT INTO LASTIK_HAREKET (ID, LASTIK_ID, ARAC_ID, TARIH, POZISYON, HAREKET_ACIKLAMA) "
             "VALUES (2, 3, NULL, '2024-01-15', NULL, 'DEPOYA GİRDİ')");
        exec("INSERT INTO OLCUM_FIS (ID, ARAC_ID, TARIH, EVRAK_NO, PERSONEL) VALUES (1, 1, '2024-04-01', 'E1', 'ALİ')");
        exec(
            "INSERT INTO OLCUM_FIS (ID, ARAC_ID, TARIH, EVRAK_NO, PERSONEL) VALUES (2, 2, '2024-04-02', 'E2', 'VELİ')");
        const char *lines[] = {
            "(1, 1, 1, 1, 8.5, 7, 1000, 1100, 100, 50, 55, 5)",
            "(2, 1, 2, 1, 7.25, 7, 1000, 1100, 100, 50, 55, 5)",
            "(3, 1, 3, 1, 6, 7, 1000, 1100, 100, 50, 55, 5)",
            "(4, 2, 3, 2, 4, 8, 500, 800, 300, 20, 30, 10)",
        };
        for (const char *line : lines)
            exec(
                QString("INSERT INTO LASTIK_OLCUM (ID, OLCUM_FIS_ID, LASTIK_ID, ARAC_ID, DERINLIK, BASINC, KM, SON_KM, "
                        "FARK_KM, MOTOR_SAAT, SON_MOTOR_SAAT, FARK_MOTOR_SAAT) VALUES ") +
                line);
        // Commits while keeping the transaction open, so a page opened afterwards and the
        // committed checks both see the seed.
        m_dm->Transaction.commitRetaining();
    }

    // `count` movements of tyre 1 on vehicle 1, one a day from 2020-01-01 on.
    void addMovements(int count)
    {
        exec("INSERT INTO ARAC (ID, PLAKA) VALUES (1, '34 ABC 01')");
        exec("INSERT INTO LASTIK (ID, SERI_NO, STOK_DURUM, ARAC_ID) VALUES (1, 'S1', 1, 1)");
        m_dm->Transaction.executeImmediate(
            QString("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                    "INSERT INTO LASTIK_HAREKET (ID, LASTIK_ID, ARAC_ID, TARIH, HAREKET_ACIKLAMA) "
                    "VALUES (:I + 1, 1, 1, DATE '2020-01-01' + :I, 'HAREKET ' || :I); I = I + 1; END END")
                .arg(count));
        m_dm->Transaction.commitRetaining();
    }

    // Takes ownership of the page and replaces any earlier one. It opens the page only once the
    // window is exposed, because the read depends on the page being shown. It returns only after
    // every row has been read, so tests that need a read still in progress must call open again.
    void showPage(FleetListPage *page)
    {
        m_page.reset(page);
        m_page->resize(1400, 700);
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
        m_page->open();
        readToTheEnd();
    }
    void showMovements() { showPage(new app::MovementPage(*m_dm, m_programFolder.path())); }
    void showMeasurements() { showPage(new app::MeasurementPage(*m_dm, m_programFolder.path())); }

    // The rows arrive through the event loop, so this loop processes events until the page reports
    // that it has stopped reading. It has no timeout.
    void readToTheEnd()
    {
        while (m_page->isReading())
            QCoreApplication::processEvents();
    }

    ui::DataGrid &grid() { return *m_page->grid(); }

    // The lines of one slip share their sort keys (vehicle, date): their order among
    // themselves is the server's.
    QStringList sortedTexts(const QString &field)
    {
        // Sorting removes the server's unspecified order within a slip, so only the set of values
        // is compared.
        QStringList texts = columnTexts(grid(), field);
        texts.sort();
        return texts;
    }
    QPushButton *button(const QString &name) { return m_page->button(name); }

private slots:
    void init()
    {
        // Clears any queued message-box answers left by an earlier test before the new fixture is
        // built.
        clearAnswers();
        m_fleet = std::make_unique<test::FleetFixture>();
        m_dm = &m_fleet->dm();
    }

    void cleanup()
    {
        m_page.reset();
        m_fleet.reset();
        // Runs after the page and fixture are gone and checks that the answers the test queued
        // were used.
        verifyAnswersUsed();
    }

    void headerBars_data()
    {
        QTest::addColumn<bool>("measurements");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("buttons");
        // Each row gives the list kind, the expected title label and the button texts from left to
        // right.
        QTest::newRow("LASTİK HAREKET") << false << "LASTİK HAREKET LİSTESİ"
                                        << QStringList{"Kayıt Arama/Filtreleme", "Kayıt Sil", "Kolon Gizle/Göster",
                                                       "Excel'e Aktar", "Yazdır"};
        QTest::newRow("ÖLÇÜM LİSTESİ") << true << "LASTİK ÖLÇÜM LİSTESİ"
                                       << QStringList{"Kayıt Arama/Filtreleme", "Ölçüm Düzenle", "Ölçüm Sil",
                                                      "Kolon Gizle/Göster",     "Excel'e Aktar", "Yazdır"};
    }

    // Title and commands from left to right; the chooser, the export and the print at the right edge.
    void headerBars()
    {
        QFETCH(bool, measurements);
        QFETCH(QString, title);
        QFETCH(QStringList, buttons);
        measurements ? showMeasurements() : showMovements();
        // Sorts by x position, so the expected list follows the on-screen order rather than the
        // order in which the children were created.
        QList<QPushButton *> shown = m_page->findChildren<QPushButton *>();
        std::sort(shown.begin(), shown.end(), [](auto *a, auto *b) { return a->x() < b->x(); });
        QStringList texts;
        for (QPushButton *b : shown)
            texts << b->text();
        QCOMPARE(texts, buttons);
        // The last button must end within 20 pixels of the page's right edge.
        QVERIFY(shown.last()->geometry().right() > m_page->width() - 20);
        // The third button from the end is the column chooser. More than 100 pixels separate it
        // from the button before it, which shows that the last three stand apart at the right.
        QVERIFY(shown[shown.size() - 3]->x() - shown[shown.size() - 4]->geometry().right() > 100);
        const QList<QLabel *> labels = m_page->findChildren<QLabel *>();
        QVERIFY(std::any_of(labels.begin(), labels.end(), [&](QLabel *l) { return l->text() == title; }));
        // The group-by box is shown only on the measurement list.
        QCOMPARE(grid().groupByBox()->isVisible(), measurements);
    }

    void chooserListsTheColumnsInTableOrder_data()
    {
        QTest::addColumn<bool>("measurements");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QString>("hide");
        // The movement list holds 23 columns and the measurement list 27. The hide field is the
        // one that is unticked while the chooser is open.
        QTest::newRow("LASTİK HAREKET") << false << 23
                                        << QStringList{"Tarih", "Plaka", "Lastik Pozisyon", "Araç Marka",
                                                       "İşlemi Yapan"}
                                        << "MALIYET";
        QTest::newRow("ÖLÇÜM LİSTESİ") << true << 27
                                       << QStringList{"Tarih", "Plaka", "Lastik Pozisyon", "Araç Marka", "Personel"}
                                       << "PERSONEL";
    }

    // The chooser offers every column in the order the list holds them, and unticking one
    // hides it in the grid behind the chooser at once.
    void chooserListsTheColumnsInTableOrder()
    {
        QFETCH(bool, measurements);
        QFETCH(int, count);
        QFETCH(QStringList, first);
        QFETCH(QString, hide);
        measurements ? showMeasurements() : showMovements();
        QStringList offered;
        bool hiddenWhileOpen = false;
        // Runs when the chooser dialog opens. It checks the list while the dialog is still modal
        // and closes the dialog itself, so the click below returns.
        onNextDialog([&](QDialog &dialog) {
            QListWidget *list = static_cast<ui::ColumnChooser &>(dialog).checkList();
            for (int i = 0; i < list->count(); ++i)
                offered << list->item(i)->text();
            // Uses the grid's column index as the row in the check list, which only works because
            // the chooser keeps one entry per column in the same order.
            const int item = grid().columnIndex(hide);
            QCOMPARE(list->item(item)->checkState(), Qt::Checked);
            list->item(item)->setCheckState(Qt::Unchecked);
            // Read before the dialog closes, so this confirms the column disappears as soon as it
            // is unticked, not when the dialog is dismissed.
            hiddenWhileOpen = !grid().isColumnVisible(hide);
            dialog.close();
        });
        button(measurements ? "cxButton46" : "cxButton35")->click();
        QCOMPARE(offered.size(), count);
        QCOMPARE(offered.mid(0, first.size()), first);
        // The chooser must list every column, including the one just hidden, in the grid's column
        // order.
        QCOMPARE(offered, captions(grid().columns()));
        QVERIFY(hiddenWhileOpen);
    }

    // The measurement list's columns stand band by band in their places, whatever order the
    // chooser lists them in.
    void measurementColumnsStandInTheirBands()
    {
        showMeasurements();
        // All 27 columns are shown by default, ordered by band rather than by the chooser's order:
        // the left band starts with date and plate, the middle holds the slip's personnel, and the
        // right holds depth and pressure.
        QCOMPARE(captions(grid().shownColumns()), QStringList({"Tarih",
                                                               "Plaka",
                                                               "Lastik Pozisyon",
                                                               "Araç Marka",
                                                               "Araç Model",
                                                               "Araç Tipi",
                                                               "Lastik Marka",
                                                               "Lastik Model",
                                                               "Lastik Ebat",
                                                               "Lastik Desen",
                                                               "Lastik Tipi",
                                                               "Lastik Seri No",
                                                               "Lastik Dot No",
                                                               "Garanti Bitiş Tarihi",
                                                               "Garanti Bitiş KM",
                                                               "Tahmini Ömür",
                                                               "Açıklama",
                                                               "Personel",
                                                               "Evrak No",
                                                               "Önceki KM",
                                                               "Son KM",
                                                               "KM",
                                                               "Önceki Motor Saat",
                                                               "Son Motor Saat",
                                                               "Motor Saat",
                                                               "Derinlik",
                                                               "Basınç"}));
        QCOMPARE(grid().view()->bandOf(grid().columnIndex("PERSONEL")), ui::Band::Middle);
        QCOMPARE(grid().view()->bandOf(grid().columnIndex("DERINLIK")), ui::Band::Right);
        QCOMPARE(grid().view()->bandOf(grid().columnIndex("PLAKA")), ui::Band::Left);
    }

    // Lines of a slip whose vehicle is gone keep their own values and show no vehicle.
    void measurementRowsJoinSlipVehicleAndTyre()
    {
        addFleet();
        // Deleting vehicle 2 leaves slip 2 and its line pointing at a vehicle that no longer
        // exists.
        exec("DELETE FROM ARAC WHERE ID = 2");
        showMeasurements();
        // The line of slip 2 still appears, with an empty plate, and comes last.
        QCOMPARE(columnTexts(grid(), "PLAKA"), QStringList({"34 ABC 01", "34 ABC 01", "34 ABC 01", ""}));
        QCOMPARE(columnTexts(grid(), "EVRAK_NO"), QStringList({"E1", "E1", "E1", "E2"}));
        QCOMPARE(sortedTexts("SERI_NO"), QStringList({"S1", "S2", "S3", "S3"}));
        // Depths are shown with two decimals, so 8.5 appears as 8.50 and 4 as 4.00.
        QCOMPARE(sortedTexts("DERINLIK"), QStringList({"4.00", "6.00", "7.25", "8.50"}));
        QCOMPARE(columnTexts(grid(), "TARIH").last(), "02.04.2024");
        QCOMPARE(columnTexts(grid(), "DERINLIK").last(), "4.00");
    }

    void footerSumsCoverTheFilteredRows_data()
    {
        QTest::addColumn<QString>("plate");
        QTest::addColumn<QStringList>("sums");
        // Sums are depth, km difference and engine-hour difference. Unfiltered: 8.5 + 7.25 + 6 + 4
        // = 25.75, 3 × 100 + 300 = 600, and 3 × 5 + 10 = 25.
        QTest::newRow("no filter") << "" << QStringList{"25.75", "600.00", "25.00"};
        QTest::newRow("34") << "34" << QStringList{"21.75", "300.00", "15.00"};
        QTest::newRow("06") << "06" << QStringList{"4.00", "300.00", "10.00"};
        QTest::newRow("nothing") << "99" << QStringList{"0.00", "0.00", "0.00"};
    }

    void footerSumsCoverTheFilteredRows()
    {
        QFETCH(QString, plate);
        QFETCH(QStringList, sums);
        addFleet();
        showMeasurements();
        // An empty filter text leaves every row shown.
        grid().setFilterText("PLAKA", plate);
        QCOMPARE(QStringList({grid().footerText("DERINLIK"), grid().footerText("FARK_KM"),
                              grid().footerText("FARK_MOTOR_SAAT")}),
                 sums);
    }

    void groupingByPlate()
    {
        addFleet();
        showMeasurements();
        grid().setGroupColumn("PLAKA");
        QStringList serials = columnTexts(grid(), "SERI_NO");
        // Groups are sorted by plate, so 06 comes before 34. A group caption row appears in the
        // serial column ahead of each group's lines.
        QCOMPARE(serials.mid(0, 3), QStringList({"== Plaka : 06 XYZ 02", "S3", "== Plaka : 34 ABC 01"}));
        // Vehicle 1's three lines share their sort keys, so they are compared only after sorting.
        serials = serials.mid(3);
        serials.sort();
        QCOMPARE(serials, QStringList({"S1", "S2", "S3"}));
        // Grouping leaves the footer sum at the full 25.75.
        QCOMPARE(grid().footerText("DERINLIK"), "25.75");
    }

    // Every opening reads the list afresh: a movement written by another workstation shows.
    void openingRereads()
    {
        addFleet();
        showMovements();
        // Movements appear in date order: 2024-01-15 comes before 2024-03-01.
        QCOMPARE(columnTexts(grid(), "HAREKET_ACIKLAMA"), QStringList({"DEPOYA GİRDİ", "DEPODAN ARACA TAKILDI"}));
        {
            // A separate connection commits its insert and disconnects inside this block. Its
            // objects are destroyed before the page reads again.
            db::Connection other;
            other.setDatabasePath(m_dm->Database.databasePath());
            other.connect();
            db::Transaction work(other);
            work.executeImmediate("INSERT INTO LASTIK_HAREKET (ID, LASTIK_ID, TARIH, HAREKET_ACIKLAMA) "
                                  "VALUES (9, 2, '2024-12-01', 'YENİ HAREKET')");
            work.commit();
            other.disconnect();
        }
        // The page's dataset has not picked up the other connection's row, so nothing refreshes it
        // until the page is opened again.
        QCOMPARE(m_dm->Tbl_LH.recordCount(), 2);
        m_page->open();
        readToTheEnd();
        // The new movement, dated 2024-12-01, sorts after both seeded ones.
        QCOMPARE(columnTexts(grid(), "HAREKET_ACIKLAMA").last(), "YENİ HAREKET");
    }

    // "Kayıt Arama/Filtreleme" drops the filter and puts the keyboard into the plate's cell.
    void filterStartsOnThePlate_data()
    {
        QTest::addColumn<bool>("measurements");
        QTest::newRow("LASTİK HAREKET") << false;
        QTest::newRow("ÖLÇÜM LİSTESİ") << true;
    }

    void filterStartsOnThePlate()
    {
        QFETCH(bool, measurements);
        addFleet();
        measurements ? showMeasurements() : showMovements();
        const int all = int(grid().shownDatasetRows().size());
        // Filtering on S3 reduces the number of shown rows, so the check below can prove the
        // button cleared the filter.
        grid().setFilterText("SERI_NO", "S3");
        QVERIFY(int(grid().shownDatasetRows().size()) < all);
        // The filter button differs by page: cxButton47 on the measurement list and cxButton36 on
        // the movement list.
        QTest::mouseClick(button(measurements ? "cxButton47" : "cxButton36"), Qt::LeftButton);
        QCOMPARE(int(grid().shownDatasetRows().size()), all);
        QCOMPARE(grid().filterText("SERI_NO"), "");
        QCOMPARE(m_page->focusWidget(), grid().filterEditor("PLAKA"));
        // Typing goes to whichever widget has focus, so the plate filter receives the text only
        // because focus was placed in it.
        QTest::keyClicks(m_page->focusWidget(), "06");
        QCOMPARE(grid().filterText("PLAKA"), "06");
    }

    void emptyListsSayKayitBulunamadi_data()
    {
        QTest::addColumn<bool>("measurements");
        QTest::addColumn<QString>("command");
        // When set, rows exist but a plate filter matching nothing hides all of them.
        QTest::addColumn<bool>("withRows"); // rows held, but the filter hides them all
        QTest::newRow("Kayıt Sil, empty") << false << "cxButton50" << false;
        QTest::newRow("Kayıt Sil, filtered") << false << "cxButton50" << true;
        QTest::newRow("Ölçüm Sil, empty") << true << "cxButton49" << false;
        QTest::newRow("Ölçüm Sil, filtered") << true << "cxButton49" << true;
        QTest::newRow("Ölçüm Düzenle, empty") << true << "cxButton48" << false;
    }

    // Nothing is asked when there is nothing to act on, and nothing changes.
    void emptyListsSayKayitBulunamadi()
    {
        QFETCH(bool, measurements);
        QFETCH(QString, command);
        QFETCH(bool, withRows);
        if (withRows)
            addFleet();
        measurements ? showMeasurements() : showMovements();
        if (withRows)
            grid().setFilterText("PLAKA", "YOK");
        // Exactly one answer is queued. The single message shown must be the information box, and
        // no confirmation may come before it.
        Messages::setNextAnswer(Messages::Answer::Ok);
        QTest::mouseClick(button(command), Qt::LeftButton);
        QCOMPARE(Messages::answeredMessages().size(), 1);
        QCOMPARE(Messages::answeredMessages()[0].caption, "Bilgi");
        QCOMPARE(Messages::answeredMessages()[0].text, "Kayıt Bulunamadı !");
        // The counts match the seed: 2 movements and 4 lines, or none on an empty database, so
        // nothing was deleted.
        QCOMPARE(committed("SELECT COUNT(*) FROM LASTIK_HAREKET").toInt(), withRows ? 2 : 0);
        QCOMPARE(committed("SELECT COUNT(*) FROM LASTIK_OLCUM").toInt(), withRows ? 4 : 0);
    }

    void deleteMovement_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Evet") << true;
        QTest::newRow("Hayır") << false;
    }

    // Deleting the only movement of a tyre takes it out of the history and leaves the tyre
    // where it is; the list is read again.
    void deleteMovement()
    {
        QFETCH(bool, yes);
        addFleet();
        showMovements();
        // Row 1 in date order is movement 1, the only movement of tyre 1. The check below confirms
        // the dataset follows the clicked row.
        clickRow(grid().view(), 1);
        QCOMPARE(m_dm->Tbl_LH.fieldByName("ID").asInteger(), 1);
        Messages::setNextAnswer(yes ? Messages::Answer::Yes : Messages::Answer::No);
        QTest::mouseClick(button("cxButton50"), Qt::LeftButton);

        const Messages::Shown asked = Messages::answeredMessages().value(0);
        QCOMPARE(asked.caption, "Uyarı");
        QCOMPARE(asked.text, "Kayıt Silinsin mi?");
        QCOMPARE(asked.icon, Messages::Icon::Warning);
        QCOMPARE(asked.buttons, Messages::Buttons::YesNo);
        // Movement 2, which belongs to tyre 3, survives in both cases.
        QCOMPARE(committed("SELECT COUNT(*) FROM LASTIK_HAREKET WHERE LASTIK_ID = 1").toInt(), yes ? 0 : 1);
        QCOMPARE(committed("SELECT COUNT(*) FROM LASTIK_HAREKET").toInt(), yes ? 1 : 2);
        // The tyre row itself is left alone whatever the answer: it remains in stock (1), on
        // vehicle 1, at ÖN SOL, with state 1.
        QCOMPARE(committed("SELECT STOK_DURUM || '|' || ARAC_ID || '|' || POZISYON || '|' || DURUM FROM LASTIK "
                           "WHERE ID = 1")
                     .toString(),
                 "1|1|ÖN SOL|1");
        const QStringList left =
            yes ? QStringList{"DEPOYA GİRDİ"} : QStringList{"DEPOYA GİRDİ", "DEPODAN ARACA TAKILDI"};
        // The grid is read again after a confirmed delete, so only the warehouse movement remains
        // in the list.
        QCOMPARE(columnTexts(grid(), "HAREKET_ACIKLAMA"), left);
    }

    void deleteMeasurementLine_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Evet") << true;
        QTest::newRow("Hayır") << false;
    }

    // "Ölçüm Sil" on one line of a three-line slip leaves the slip with two.
    void deleteMeasurementLine()
    {
        QFETCH(bool, yes);
        addFleet();
        showMeasurements();
        QVERIFY(m_dm->Tbl_Olcum_Rapor.locate("ID", 2));
        QCOMPARE(grid().view()->currentIndex().row(), m_dm->Tbl_Olcum_Rapor.currentRow());
        Messages::setNextAnswer(yes ? Messages::Answer::Yes : Messages::Answer::No);
        QTest::mouseClick(button("cxButton49"), Qt::LeftButton);

        const Messages::Shown asked = Messages::answeredMessages().value(0);
        QCOMPARE(asked.caption, "Dikkat");
        QCOMPARE(asked.text, "Seçili kaydı silmek istiyor musunuz?");
        QCOMPARE(committed("SELECT COUNT(*) FROM LASTIK_OLCUM WHERE OLCUM_FIS_ID = 1").toInt(), yes ? 2 : 3);
        QCOMPARE(committed("SELECT COUNT(*) FROM LASTIK_OLCUM WHERE ID = 2").toInt(), yes ? 0 : 1);
        // Deleting a line never removes its slip, even when answered Yes.
        QCOMPARE(committed("SELECT COUNT(*) FROM OLCUM_FIS").toInt(), 2);
        const QStringList left = yes ? QStringList{"S1", "S3", "S3"} : QStringList{"S1", "S2", "S3", "S3"};
        QCOMPARE(sortedTexts("SERI_NO"), left);
    }

    // "Ölçüm Düzenle" opens the selected line's slip in the measurement form; what is kept
    // there shows at the list's next opening.
    void editSlipOfTheSelectedLine()
    {
        addFleet();
        showMeasurements();
        QVERIFY(m_dm->Tbl_Olcum_Rapor.locate("ID", 4));
        QString title;
        int lines = 0;
        // Runs when the measurement form opens. It edits the line's depth through the module's
        // tables and then clicks the form's cxButton2. The committed check below shows the change
        // was saved.
        onNextDialog([&](QDialog &form) {
            title = form.windowTitle();
            QCOMPARE(m_dm->Tbl_Olcum_Fis.fieldByName("ID").asInteger(), 2);
            lines = m_dm->Tbl_Olcum.recordCount();
            m_dm->Tbl_Olcum.edit();
            m_dm->Tbl_Olcum.fieldByName("DERINLIK").setAsFloat(3.5);
            m_dm->Tbl_Olcum.post();
            QTest::mouseClick(form.findChild<QPushButton *>("cxButton2"), Qt::LeftButton);
        });
        QTest::mouseClick(button("cxButton48"), Qt::LeftButton);
        QCOMPARE(title, "Lastik Ölçüm");
        QCOMPARE(lines, 1);
        QCOMPARE(committed("SELECT DERINLIK FROM LASTIK_OLCUM WHERE ID = 4").toDouble(), 3.5);
        // The list keeps the old 4.00 until it is opened again. After that it shows 3.50.
        QCOMPARE(columnTexts(grid(), "DERINLIK").last(), "4.00");
        m_page->open();
        readToTheEnd();
        QCOMPARE(columnTexts(grid(), "DERINLIK").last(), "3.50");
    }

    // A delete the server refuses is withdrawn whole, and the list shows the line again.
    void refusedLineDeletionKeepsTheLine()
    {
        addFleet();
        // The exception is committed before the trigger is created, because the trigger refers to
        // it by name.
        exec("CREATE EXCEPTION OLCUM_KILITLI 'Ölçüm kilitli'");
        m_dm->Transaction.commitRetaining();
        exec("CREATE TRIGGER OLCUM_SILINMEZ FOR LASTIK_OLCUM BEFORE DELETE AS BEGIN "
             "IF (OLD.ID = 2) THEN EXCEPTION OLCUM_KILITLI; END");
        m_dm->Transaction.commitRetaining();
        showMeasurements();
        QVERIFY(m_dm->Tbl_Olcum_Rapor.locate("ID", 2));
        // Two answers are queued in order: Yes for the delete confirmation, then Ok for the error
        // box that carries the server's message.
        Messages::setNextAnswer(Messages::Answer::Yes);
        Messages::setNextAnswer(Messages::Answer::Ok);
        QTest::mouseClick(button("cxButton49"), Qt::LeftButton);
        QCOMPARE(Messages::answeredMessages().size(), 2);
        QVERIFY(Messages::answeredMessages()[1].text.contains("Ölçüm kilitli"));
        QCOMPARE(committed("SELECT COUNT(*) FROM LASTIK_OLCUM").toInt(), 4);
        QCOMPARE(sortedTexts("SERI_NO"), QStringList({"S1", "S2", "S3", "S3"}));
        QCOMPARE(m_dm->Tbl_Olcum_Rapor.fieldByName("ID").asInteger(), 2);
    }

    // A long list shows its first rows before the last is read, says how far it has come,
    // and keeps the row the user picked meanwhile.
    void longListArrivesInSteps()
    {
        const int total = 3000;
        addMovements(total);
        // Opens without showPage, because showPage would wait for the whole read. These checks
        // need the read still running.
        m_page.reset(new app::MovementPage(*m_dm, m_programFolder.path()));
        m_page->resize(1000, 600);
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
        m_page->open();

        QVERIFY(m_page->isReading());
        const int first = m_dm->Tbl_LH.recordCount();
        // The first batch holds some rows but not all 3000, and the grid already shows exactly
        // those.
        QVERIFY(first > 0 && first < total);
        QCOMPARE(int(grid().shownDatasetRows().size()), first);
        QVERIFY(m_page->progress()->isVisible());
        QVERIFY(m_page->progressText()->text().startsWith("Kayıtlar okunuyor: "));
        // Clicking row 3 during the read sets the dataset's current row. The checks after the read
        // show it stays there.
        clickRow(grid().view(), 3);
        QCOMPARE(m_dm->Tbl_LH.currentRow(), 3);
        // The user reads further down while the rest arrives: the view stays where it is.
        QScrollBar *scroll = grid().view()->verticalScrollBar();
        // Scrolls to the bottom of the rows loaded so far. The value must be past row 3, and it
        // must stay the same while more rows arrive.
        scroll->setValue(scroll->maximum());
        const int scrolled = scroll->value();
        QVERIFY(scrolled > 3);

        readToTheEnd();
        QCOMPARE(scroll->value(), scrolled);
        QCOMPARE(m_dm->Tbl_LH.recordCount(), total);
        QCOMPARE(int(grid().shownDatasetRows().size()), total);
        QCOMPARE(m_dm->Tbl_LH.currentRow(), 3);
        QCOMPARE(grid().view()->currentIndex().row(), 3);
        QVERIFY(!m_page->progress()->isVisible());
        QCOMPARE(columnTexts(grid(), "HAREKET_ACIKLAMA").last(), QString("HAREKET %1").arg(total - 1));
    }

    // A filter typed while the rows arrive applies to the rows that come after it too.
    void filterWhileArriving()
    {
        addMovements(3000);
        showPage(new app::MovementPage(*m_dm, m_programFolder.path()));
        // showPage has already read everything, so opening again starts a fresh read that is still
        // running when the filter is set.
        m_page->open();
        QVERIFY(m_page->isReading());
        grid().setFilterText("HAREKET_ACIKLAMA", "HAREKET 29");
        readToTheEnd();
        // 29, 290–299 and 2900–2999
        QCOMPARE(int(grid().shownDatasetRows().size()), 1 + 10 + 100);
    }

    // The export holds every row of the list, also those not read yet when it was asked for.
    void exportWritesTheWholeList()
    {
        // The spreadsheet is read back through LibreOffice, so the test is skipped when soffice is
        // not on the path.
        const QString soffice = QStandardPaths::findExecutable("soffice");
        if (soffice.isEmpty())
            QSKIP("LibreOffice (soffice) is not installed");
        addMovements(1500);
        showPage(new app::MovementPage(*m_dm, m_programFolder.path()));
        // Starts a fresh read, so the export is requested while rows are still arriving.
        m_page->open();
        QVERIFY(m_page->isReading());
        // Hiding the cost column drops it from the export: 23 columns minus one leaves the 22
        // header cells checked below.
        grid().setColumnVisible("MALIYET", false);
        QTemporaryDir dir;
        const QString file = dir.filePath("hareketler.xlsx");
        // The next save dialog answers with this path, so the export runs without any user input.
        ui::FileDialog::setNextFileName(file);
        QTest::mouseClick(button("cxButton34"), Qt::LeftButton);
        const QList<QStringList> rows = readSpreadsheet(soffice, file, dir.path(), true);
        // One header row plus all 1500 movements.
        QCOMPARE(rows.size(), 1501);
        QCOMPARE(rows[0].mid(0, 4), QStringList({"Tarih", "Plaka", "Lastik Pozisyon", "Araç Marka"}));
        QVERIFY(!rows[0].contains("Maliyet"));
        QCOMPARE(rows[0].size(), 22);
        // The last row is 1499 days after 2020-01-01. Since 2020 to 2023 account for 1461 days,
        // the date lands 38 days into 2024, on 8 February.
        QCOMPARE(rows[1500].first(), "08.02.2024");
    }

    // The print holds every row of the list too, also those not read yet when it was asked for.
    void printHoldsTheWholeList()
    {
        addMovements(300);
        showPage(new app::MovementPage(*m_dm, m_programFolder.path()));
        m_page->open();
        QVERIFY(m_page->isReading());
        // Leaves only the date and description columns visible. The PDF text then holds one
        // 'HAREKET n' per row.
        for (const ui::GridColumn &column : grid().columns())
            grid().setColumnVisible(column.field, column.field == "TARIH" || column.field == "HAREKET_ACIKLAMA");
        QTemporaryDir dir;
        const QString file = dir.filePath("hareketler.pdf");
        // The next print preview answers with this file, and the preview's title is recorded for
        // the check below.
        ui::PrintPreview::setNextAnswer(file);
        QTest::mouseClick(button("printButton"), Qt::LeftButton);
        QCOMPARE(ui::PrintPreview::answeredPreviews(), QStringList({"Lastik hareketleri"}));
        const QStringList pages = readPdfPages(file);
        QVERIFY(pages.size() > 1);
        QVERIFY(pages.constFirst().contains("Lastik hareketleri"));
        // Each of the 300 rows is printed exactly once across all pages, including rows not yet
        // read when the print was requested.
        QCOMPARE(pages.join('\n').count(QRegularExpression("HAREKET \\d+")), 300);
        // The last page's footer numbers it as N of N, where N is the page count.
        QVERIFY(pages.constLast().contains(QString("Sayfa %1 / %1").arg(pages.size())));
    }
};

QTEST_MAIN(TestListPages)
#include "tst_list_pages.moc"
