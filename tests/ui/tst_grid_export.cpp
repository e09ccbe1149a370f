/*
 * Tests exporting a DataGrid to a spreadsheet. exportGrid writes the shown columns and the
 * filtered, sorted rows. It reports progress through a callback that can cancel, and on failure it
 * reports a Turkish reason and leaves no file behind. exportGridWithDialog gets the file name from
 * FileDialog and reports failures through Messages. xlsxNumberFormat translates display masks.
 * `initTestCase` inserts five tyres once, and each `init` builds a fresh grid over the reopened
 * dataset. Written files are read back through LibreOffice, and the tests that need it are skipped
 * when `soffice` is not found.
 */
#include "tests/support/fleet_rows.h"
#include "tests/support/small_file_system.h"
#include "tests/support/widgets/banded_tyre_columns.h"
#include "tests/support/widgets/form_test.h"
#include "tests/support/widgets/grid_driving.h"
#include "tests/support/widgets/spreadsheet_readback.h"
#include "ui/export/grid_export.h"
#include "ui/export/grid_export_dialog.h"
#include "ui/export/xlsx_number_format.h"
#include "ui/file_dialog.h"
#include "ui/grid/data_grid.h"
#include "ui/messages.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace pelvo;
using ui::Band;
using ui::DataGrid;
using ui::ExportResult;

class TestGridExport : public pelvo::test::FormTest {
    Q_OBJECT

    std::unique_ptr<FleetRows> m_fleet;
    // The single tyre dataset that every test's grid is bound to.
    std::unique_ptr<db::Dataset> m_tyres;
    std::unique_ptr<DataGrid> m_grid;
    QTemporaryDir m_dir;
    // Empty when LibreOffice is not on the PATH, which is the skip condition.
    QString m_soffice;

    // With asShown false the cells come back as raw values, for example "1234567.25". With true
    // they come back as formatted, for example "1,234,567.25".
    QList<QStringList> readBack(const QString &xlsx, bool asShown)
    {
        return readSpreadsheet(m_soffice, xlsx, m_dir.path(), asShown);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_soffice = QStandardPaths::findExecutable("soffice");
        m_fleet = std::make_unique<FleetRows>();
        m_fleet->tyre(1, QVariant(), "Şahin", "S1", 0, 2000.0, QDate(2024, 3, 5));
        m_fleet->tyre(2, QVariant(), "Çelik", "S2", 1, 30.0, QDate(2023, 12, 31));
        m_fleet->tyre(3, QVariant(), "Kırım Ğüöç", "S3", 2, 1234567.25, QDate(2025, 1, 1));
        // This row has no date and the next has no price; they cover empty cells in the date and
        // number columns.
        m_fleet->tyre(4, QVariant(), "Işık", "S4", 0, -5.5, QVariant());
        m_fleet->tyre(5, QVariant(), "Sağlam", "S5", 1, QVariant(), QDate(2024, 2, 29));
        m_tyres = m_fleet->dataset("SELECT * FROM LASTIK ORDER BY ID", "LASTIK", "GEN_LASTIK_ID");
        // Commits the inserted rows and keeps the transaction open for the datasets opened on it.
        m_fleet->transaction().commitRetaining();
    }

    void init()
    {
        clearAnswers();
        m_grid = std::make_unique<DataGrid>("Lastik listesi");
        m_grid->setColumns(bandedTyreColumns());
        m_grid->setDataset(m_tyres.get());
        // Reopening means each test starts from all five rows, whatever the previous test did.
        m_tyres->close();
        m_tyres->open();
        showGrid(*m_grid);
    }

    void cleanup()
    {
        // Checked while the grid still exists, before reset destroys it.
        verifyAnswersUsed();
        m_grid.reset();
    }

    void writesShownColumnsAndFilteredRowsAsRealValues()
    {
        if (m_soffice.isEmpty())
            QSKIP("LibreOffice (soffice) is not installed");
        // "ı" matches "Işık" and "Kırım" the Turkish way, not "Şahin", "Çelik" or "Sağlam".
        m_grid->setFilterText("MARKA", "ı");
        // Descending price puts Kırım (1234567.25) ahead of Işık (-5.5). Together with the header
        // row, that gives three rows.
        m_grid->sortBy("FIYAT", Qt::DescendingOrder);
        const QString file = m_dir.filePath("liste.xlsx");
        QCOMPARE(ui::exportGrid(*m_grid, file).status, ExportResult::Status::Written);

        const QList<QStringList> rows = readBack(file, false);
        QCOMPARE(rows.size(), 3);
        // The header follows the grid's shown column order. Dot No does not appear, so only shown
        // columns are written.
        QCOMPARE(rows[0], QStringList({"Garanti Bitiş Tarihi", "Lastik Marka", "Seri No", "Fiyatı", "Durumu"}));
        // Raw values: the number without grouping, the date as a date, the code as its text
        // and a code outside the list as nothing.
        QCOMPARE(rows[1], QStringList({"01/01/2025", "Kırım Ğüöç", "S3", "1234567.25", ""}));
        QCOMPARE(rows[2], QStringList({"", "Işık", "S4", "-5.5", "YENİ"}));
    }

    void groupedGridWritesEveryFilteredRowWithoutGroupRows()
    {
        if (m_soffice.isEmpty())
            QSKIP("LibreOffice (soffice) is not installed");
        // The grouping changes the row order, which is why the serials are sorted before being
        // compared.
        m_grid->setGroupColumn("DURUM");
        m_grid->setFilterText("SERI_NO", "S");
        // The two filters combine: among the "S…" serials, only Şahin (S1) and Sağlam (S5) contain
        // "a".
        m_grid->setFilterText("MARKA", "a");
        const QString file = m_dir.filePath("gruplu.xlsx");
        QCOMPARE(ui::exportGrid(*m_grid, file).status, ExportResult::Status::Written);
        const QList<QStringList> rows = readBack(file, false);
        QStringList serials;
        for (const QStringList &row : rows.mid(1))
            serials << row.value(2);
        serials.sort();
        QCOMPARE(serials, QStringList({"S1", "S5"}));
    }

    void numbersAndDatesCarryTheColumnsFormats()
    {
        if (m_soffice.isEmpty())
            QSKIP("LibreOffice (soffice) is not installed");
        m_grid->setFilterText("SERI_NO", "S3");
        const QString file = m_dir.filePath("bicim.xlsx");
        QCOMPARE(ui::exportGrid(*m_grid, file).status, ExportResult::Status::Written);
        // Read as shown, the cells carry the grid's formats: the date with dots and the price with
        // thousands grouping.
        const QList<QStringList> rows = readBack(file, true);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[1], QStringList({"01.01.2025", "Kırım Ğüöç", "S3", "1,234,567.25", ""}));
    }

    void cancellingRemovesThePartialFile()
    {
        const QString file = m_dir.filePath("iptal.xlsx");
        QList<int> totals;
        // The callback gets rows done and the total. Returning false cancels the export.
        const ExportResult result = ui::exportGrid(*m_grid, file, [&](int, int total) {
            totals << total;
            return false;
        });
        QCOMPARE(result.status, ExportResult::Status::Cancelled);
        // The first call already sees the full total of 5, and cancelling there stops any further
        // calls.
        QCOMPARE(totals, QList<int>({5}));
        // Cancelling deletes the partly written file.
        QVERIFY(!QFile::exists(file));
    }

    void progressReachesTheTotal()
    {
        const QString file = m_dir.filePath("ilerleme.xlsx");
        // The filter "a" leaves two rows: Şahin and Sağlam.
        m_grid->setFilterText("MARKA", "a");
        QList<int> done;
        QCOMPARE(ui::exportGrid(*m_grid, file,
                                [&](int rows, int total) {
                                    done << rows;
                                    // Returning true lets the export continue.
                                    return total == 2;
                                })
                     .status,
                 ExportResult::Status::Written);
        // The callback sees 0 before the first row and 2 when done.
        QCOMPARE(done, QList<int>({0, 2}));
        QVERIFY(QFile::exists(file));
    }

    // The reason reaches the user in Turkish, and no file is left.
    void unwritableFolderFailsWithoutAFile_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("error");
        QTest::newRow("missing folder") << "missing"
                                        << "Dosya yazılamadı: Böyle bir dosya ya da klasör yok";
        QTest::newRow("read-only folder") << "read-only"
                                          << "Dosya yazılamadı: Dosya sistemi salt okunur";
        QTest::newRow("full disk") << "full"
                                   << "Dosya yazılamadı: Diskte yer kalmadı";
    }

    void unwritableFolderFailsWithoutAFile()
    {
        QFETCH(QString, fault);
        QFETCH(QString, error);
        const QString folder = m_dir.filePath(fault);
        std::optional<test::SmallFileSystem> disk;
        // The "missing" folder is never created. The other cases get a small file system mounted
        // at the folder.
        if (fault != "missing") {
            QVERIFY(QDir().mkpath(folder));
            disk.emplace(folder, 4096); // one page: less than any workbook
            if (!disk->mounted())
                QSKIP("a file system of its own needs root to mount");
            if (fault == "read-only")
                QVERIFY(disk->makeReadOnly());
        }
        const QString file = folder + "/liste.xlsx";
        const ExportResult result = ui::exportGrid(*m_grid, file);
        QCOMPARE(result.status, ExportResult::Status::Failed);
        // The error is the "Dosya yazılamadı: " prefix followed by the system's reason in Turkish.
        QCOMPARE(result.error, error);
        QVERIFY(!QFile::exists(file));
    }

    void dialogWritesTheChosenFileSilently()
    {
        const QString file = m_dir.filePath("secilen.xlsx");
        ui::FileDialog::setNextFileName(file);
        // The grid serves as both the parent widget and the data source.
        ui::exportGridWithDialog(m_grid.get(), *m_grid);
        QVERIFY(QFile::exists(file));
        // A successful export shows no message box.
        QVERIFY(ui::Messages::answeredMessages().isEmpty());
        const QList<ui::FileDialog::Asked> asked = ui::FileDialog::answeredDialogs();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].mode, ui::FileDialog::Mode::Save);
        QCOMPARE(asked[0].nameFilter, QString("Microsoft Excel Belgesi (*.xlsx);;PDF Belgesi (*.pdf)"));
    }

    void dialogCancelWritesNothing()
    {
        const QStringList before = QDir(m_dir.path()).entryList(QDir::Files);
        // An empty name is a cancel, so the folder's file list must stay unchanged.
        ui::FileDialog::setNextFileName(QString());
        ui::exportGridWithDialog(m_grid.get(), *m_grid);
        QVERIFY(ui::Messages::answeredMessages().isEmpty());
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), before);
    }

    void dialogReportsAFailure()
    {
        // The folder "yok" does not exist, so the write fails.
        const QString file = m_dir.filePath("yok/liste.xlsx");
        ui::FileDialog::setNextFileName(file);
        // This queued Ok answers the error box, and cleanup fails the test if no box was shown.
        ui::Messages::setNextAnswer(ui::Messages::Answer::Ok);
        ui::exportGridWithDialog(m_grid.get(), *m_grid);
        const QList<ui::Messages::Shown> shown = ui::Messages::answeredMessages();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].icon, ui::Messages::Icon::Critical);
        QVERIFY(shown[0].text.contains("liste.xlsx"));
    }

    void numberFormats_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("format");
        // An empty mask maps to "General". A leading "," in the mask means thousands grouping,
        // giving "#,##0". Each ";" section is translated separately, and literal text is quoted.
        QTest::newRow("none") << ""
                              << "General";
        QTest::newRow("whole") << ",0"
                               << "#,##0";
        QTest::newRow("money") << ",0.00"
                               << "#,##0.00";
        QTest::newRow("signed sections") << ",0.00 ;-,0.00 "
                                         << "#,##0.00 ;-#,##0.00 ";
        QTest::newRow("whole signed") << ",0;-,0"
                                      << "#,##0;-#,##0";
        QTest::newRow("no grouping") << "0.0"
                                     << "0.0";
        QTest::newRow("literal text") << "Kayıt: ,0"
                                      << "\"Kayıt: \"#,##0";
    }

    void numberFormats()
    {
        QFETCH(QString, mask);
        QFETCH(QString, format);
        QCOMPARE(ui::xlsxNumberFormat(ui::DisplayMask(mask)), format);
    }
};

QTEST_MAIN(TestGridExport)
#include "tst_grid_export.moc"
