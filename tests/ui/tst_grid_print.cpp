/*
 * Tests printing a DataGrid. writeGridPdf renders the company title, grid title, column captions,
 * filtered and sorted rows, group rows, footer summaries and page footers into a PDF. readPdfPages
 * turns that PDF back into one text per page, and the checks search its lines for content in
 * order. Further tests cover portrait or landscape choice from column widths, cancelling from the
 * page callback, the export dialog choosing PDF or xlsx, and PrintPreview with a queued file or a
 * real dialog. Six tyres make up the main dataset and 130 spare rows, ids 1001 to 1130, fill
 * several pages.
 */
#include "platform/clock.h"
#include "tests/support/fleet_rows.h"
#include "tests/support/widgets/banded_tyre_columns.h"
#include "tests/support/widgets/form_test.h"
#include "tests/support/widgets/grid_driving.h"
#include "tests/support/widgets/pdf_readback.h"
#include "ui/export/grid_export_dialog.h"
#include "ui/file_dialog.h"
#include "ui/grid/data_grid.h"
#include "ui/grid/grid_proxy_model.h"
#include "ui/messages.h"
#include "ui/print/grid_pdf.h"
#include "ui/print/grid_print_content.h"
#include "ui/print/grid_printer.h"
#include "ui/print/print_preview.h"

#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace pelvo;
using ui::Band;
using ui::DataGrid;
using ui::ExportResult;

namespace {

// The first line of `text` at or after `from` that holds `needle`; -1: none.
int lineWith(const QStringList &lines, const QString &needle, int from = 0)
{
    // A substring match, so the first line that contains `needle` anywhere is the one returned.
    for (int i = from; i < lines.size(); ++i)
        if (lines[i].contains(needle))
            return i;
    return -1;
}

QByteArray fileStart(const QString &path)
{
    QFile file(path);
    // Four bytes are enough to tell "%PDF" apart from "PK\x03\x04", the zip signature that an xlsx
    // file starts with.
    return file.open(QIODevice::ReadOnly) ? file.read(4) : QByteArray();
}

} // namespace

class TestGridPrint : public pelvo::test::FormTest {
    Q_OBJECT

    std::unique_ptr<FleetRows> m_fleet;
    std::unique_ptr<db::Dataset> m_tyres;
    std::unique_ptr<db::Dataset> m_spares;
    std::unique_ptr<DataGrid> m_grid;
    QTemporaryDir m_dir;

    // Prints the grid into a PDF and reads its pages back.
    QStringList printed(const DataGrid &grid, const QString &name = "liste.pdf")
    {
        const QString file = m_dir.filePath(name);
        // A failed write is only logged here; the caller's checks on the returned pages decide the
        // outcome.
        const ExportResult result = ui::writeGridPdf(grid, file);
        if (result.status != ExportResult::Status::Written)
            qWarning() << "not written:" << result.error;
        return readPdfPages(file);
    }

    // Every shown line of the grid (group rows by their text, data rows by `field`) stands on
    // its own line of `lines`, in the order shown.
    void verifyShownInOrder(const QStringList &lines, const QString &field)
    {
        // The search starts at the header line of the first shown column, so captions are not
        // mistaken for rows.
        int at = lineWith(lines, m_grid->shownColumns().constFirst().caption);
        QVERIFY(at >= 0);
        for (const QString &shown : columnTexts(*m_grid, field)) {
            // Group rows appear in the grid's texts with a "== " prefix, which the printed line
            // does not have.
            const QString expected = (shown.startsWith("== ") ? shown.mid(3) : shown).trimmed();
            // Each search starts just after the previous match, so two shown lines that fall on
            // one printed line fail the check.
            const int next = lineWith(lines, expected, at + 1);
            QVERIFY2(next > at, qPrintable("not after line " + QString::number(at) + ": " + expected));
            at = next;
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_fleet = std::make_unique<FleetRows>();
        m_fleet->tyre(1, QVariant(), "Şahin", "S1", 0, 2000.0, QDate(2024, 3, 5));
        m_fleet->tyre(2, QVariant(), "Çelik", "S2", 1, 30.0, QDate(2023, 12, 31));
        m_fleet->tyre(3, QVariant(), "Kırım Ğüöç", "S3", 2, 1234567.25, QDate(2025, 1, 1));
        m_fleet->tyre(4, QVariant(), "Işık", "S4", 0, -5.5, QVariant());
        m_fleet->tyre(5, QVariant(), "Sağlam", "S5", 1, QVariant(), QDate(2024, 2, 29));
        // Carries every Turkish special letter in both cases, for the filter and font checks.
        m_fleet->tyre(6, QVariant(), "ĞÜŞİÖÇğüşıöç", "S6", 0, 10.0, QDate(2024, 1, 2));
        // Enough rows for several pages.
        for (int i = 1; i <= 130; ++i)
            m_fleet->tyre(1000 + i, QVariant(), "Yedek", QString("Y%1").arg(i, 3, 10, QChar('0')), 0, double(i));
        // Ids below 1000 are the six main tyres, and ids above 1000 are the spares.
        m_tyres = m_fleet->dataset("SELECT * FROM LASTIK WHERE ID < 1000 ORDER BY ID", "LASTIK", "GEN_LASTIK_ID");
        m_spares = m_fleet->dataset("SELECT * FROM LASTIK WHERE ID > 1000 ORDER BY ID", "LASTIK", "GEN_LASTIK_ID");
        m_fleet->transaction().commitRetaining();
    }

    void init()
    {
        clearAnswers();
        // Printed at the top of every page. turkishLettersIntact replaces it with its own title.
        ui::setPrintedCompanyTitle("Örnek Taşımacılık A.Ş.");
        m_grid = std::make_unique<DataGrid>("Lastik listesi");
        m_grid->setColumns(bandedTyreColumns());
        m_grid->setDataset(m_tyres.get());
        m_tyres->close();
        m_tyres->open();
        showGrid(*m_grid);
    }

    void cleanup()
    {
        verifyAnswersUsed();
        m_grid.reset();
    }

    void printsCaptionsAndFilteredRowsInShownOrder()
    {
        // "ı" matches "Işık", "Kırım" and "ğüşıöç" the Turkish way, not "Şahin", "Çelik" or "Sağlam".
        m_grid->setFilterText("MARKA", "ı");
        m_grid->sortBy("FIYAT", Qt::DescendingOrder);
        const QStringList pages = printed(*m_grid);
        QCOMPARE(pages.size(), 1);
        const QStringList lines = pages[0].split('\n');

        QVERIFY(lineWith(lines, "Örnek Taşımacılık A.Ş.") >= 0);
        QVERIFY(lineWith(lines, "Lastik listesi") >= 0);
        // The captions must all be on one line, appearing left to right in the grid's shown order.
        const QString captions = lines.value(lineWith(lines, "Garanti Bitiş Tarihi"));
        int at = -1;
        for (const QString caption : {"Garanti Bitiş Tarihi", "Lastik Marka", "Seri No", "Fiyatı", "Durumu"}) {
            const int next = int(captions.indexOf(caption));
            QVERIFY2(next > at, qPrintable(caption));
            at = next;
        }
        QVERIFY(!pages[0].contains("Dot No"));

        verifyShownInOrder(lines, "MARKA");
        const int first = lineWith(lines, "Kırım Ğüöç");
        // The highest price, Kırım at 1234567.25, prints before the other two matches.
        QVERIFY(first >= 0 && first < lineWith(lines, "ĞÜŞİÖÇğüşıöç") && first < lineWith(lines, "Işık"));
        // A row's cells stand on its line as the grid shows them.
        for (const QString field : {"GARANTI_BITIS_TARIHI", "SERI_NO", "FIYAT"})
            QVERIFY2(lines[first].contains(columnTexts(*m_grid, field).constFirst()), qPrintable(field));
        for (const QString hidden : {"Şahin", "Çelik", "Sağlam"})
            QVERIFY2(!pages[0].contains(hidden), qPrintable(hidden));
    }

    void hiddenColumnIsLeftOut()
    {
        m_grid->setColumnVisible("SERI_NO", false);
        const QString page = printed(*m_grid).value(0);
        QVERIFY(page.contains("Lastik Marka"));
        QVERIFY(page.contains("Kırım Ğüöç"));
        QVERIFY(!page.contains("Seri No"));
        // No serial S1 to S6 may appear as a whole word once the column is hidden.
        QVERIFY(!page.contains(QRegularExpression("\\bS[1-6]\\b")));
    }

    void groupRowsAndFooterFigures_data()
    {
        QTest::addColumn<bool>("firstCollapsed");
        QTest::newRow("expanded") << false;
        QTest::newRow("first group collapsed") << true;
    }

    void groupRowsAndFooterFigures()
    {
        QFETCH(bool, firstCollapsed);
        // The count mask "Kayıt: ,0" formats the count of 6 as "Kayıt: 6". The sum uses grouping
        // with two decimals.
        m_grid->addFooterSummary({.field = "SERI_NO", .kind = ui::SummaryKind::Count, .mask = QString("Kayıt: ,0")});
        m_grid->addFooterSummary({.field = "FIYAT", .kind = ui::SummaryKind::Sum, .mask = QString(",0.00")});
        m_grid->setGroupColumn("DURUM");
        // All six main serials contain "S", so this filter keeps every row.
        m_grid->setFilterText("SERI_NO", "S");
        if (firstCollapsed)
            m_grid->proxyModel()->setGroupExpanded(0, false);
        const QStringList pages = printed(*m_grid);
        QCOMPARE(pages.size(), 1);
        const QStringList lines = pages[0].split('\n');

        verifyShownInOrder(lines, "MARKA");
        QVERIFY(lineWith(lines, "Durumu : YENİ") >= 0);
        QVERIFY(lineWith(lines, "Durumu : TAKILMIŞ") >= 0);
        // A collapsed group prints its group row alone, as the grid shows it.
        QCOMPARE(pages[0].contains("Işık"), !firstCollapsed);

        const QString count = m_grid->footerText("SERI_NO");
        const QString sum = m_grid->footerText("FIYAT");
        // The count is 6 in both rows, so rows inside a collapsed group still count toward the
        // footer.
        QCOMPARE(count, QString("Kayıt: 6"));
        const int figures = lineWith(lines, count);
        QVERIFY(figures >= 0);
        QVERIFY(lines[figures].contains(sum));
        // S3 is the only row with status 2, and the figures must print after it.
        QVERIFY(figures > lineWith(lines, "Kırım Ğüöç")); // the last group's one row
    }

    void turkishLettersIntact()
    {
        ui::setPrintedCompanyTitle("ĞÜŞİÖÇ Taşıma ğüşıöç");
        m_grid->setFilterText("MARKA", "ğüş");
        const QString page = printed(*m_grid).value(0);
        QVERIFY(page.contains("ĞÜŞİÖÇ Taşıma ğüşıöç"));
        QVERIFY(page.contains("ĞÜŞİÖÇğüşıöç"));
        QVERIFY(page.contains("Garanti Bitiş Tarihi"));
        QVERIFY(!page.contains("Şahin"));
    }

    void pageNumbersAndRowsOverSeveralPages()
    {
        // Fixes the date printed in the page footer for as long as `clock` is in scope.
        const platform::FixedClock clock(QDate(2026, 3, 14));
        m_grid->setDataset(m_spares.get());
        m_spares->close();
        m_spares->open();
        const QStringList pages = printed(*m_grid, "sayfalar.pdf");
        QVERIFY(pages.size() >= 3);
        int spare = 1;
        for (int page = 0; page < pages.size(); ++page) {
            const QStringList lines = pages[page].split('\n');
            QVERIFY(lineWith(lines, "Örnek Taşımacılık A.Ş.") >= 0);
            QVERIFY(lineWith(lines, "Garanti Bitiş Tarihi") >= 0);
            // The footer reads "Sayfa n / total", with the total being the number of pages read
            // back.
            const int foot = lineWith(lines, QString("Sayfa %1 / %2").arg(page + 1).arg(pages.size()));
            QVERIFY2(foot >= 0, qPrintable(QString::number(page + 1)));
            QVERIFY(lines[foot].contains("14.03.2026"));
            // The rows go on where the page before left off, each once.
            int rows = 0;
            for (const QString &line : lines) {
                const QRegularExpressionMatch match = QRegularExpression("\\bY(\\d{3})\\b").match(line);
                if (!match.hasMatch())
                    continue;
                // Serials must follow on without gaps or repeats across page breaks; spare
                // reaching 131 means all 130 were printed.
                QCOMPARE(match.captured(1).toInt(), spare++);
                ++rows;
            }
            QVERIFY(rows > 0);
        }
        QCOMPARE(spare, 131);
    }

    void pageTurnsWhenTheColumnsNeedIt_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QPageLayout::Orientation>("orientation");
        QTest::newRow("narrow") << 100 << QPageLayout::Portrait;
        QTest::newRow("wide") << 200 << QPageLayout::Landscape;
    }

    void pageTurnsWhenTheColumnsNeedIt()
    {
        QFETCH(int, width);
        QFETCH(QPageLayout::Orientation, orientation);
        // Five columns: 500 screen pixels fit a portrait A4 page, 1000 do not.
        for (const ui::GridColumn &column : m_grid->shownColumns())
            m_grid->setColumnWidth(column.field, width);
        QPdfWriter writer(m_dir.filePath("yon.pdf"));
        // choosePageLayout sets the orientation on the writer, which is then read back.
        ui::choosePageLayout(ui::GridPrintContent(*m_grid), writer);
        QCOMPARE(writer.pageLayout().orientation(), orientation);
    }

    void cancellingLeavesNoFileAndKeepsAnOldOne_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::newRow("new file") << false;
        QTest::newRow("file of that name") << true;
    }

    void cancellingLeavesNoFileAndKeepsAnOldOne()
    {
        QFETCH(bool, existing);
        const QString path = m_dir.filePath("iptal.pdf");
        // Removes any file left by the previous data row, so "new file" really starts without one.
        QFile::remove(path);
        if (existing) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("eski");
        }
        m_grid->setDataset(m_spares.get());
        m_spares->close();
        m_spares->open();
        QList<int> done;
        int pages = 0;
        const ExportResult result = ui::writeGridPdf(*m_grid, path, [&](int page, int total) {
            done << page;
            pages = total;
            // Continues after page 0 and cancels at page 1, so the callback sees pages 0 and 1
            // only.
            return page < 1;
        });
        QCOMPARE(result.status, ExportResult::Status::Cancelled);
        QVERIFY(pages >= 3);
        QCOMPARE(done, QList<int>({0, 1}));
        // After a cancel, a new file does not exist and an existing file keeps its old bytes,
        // checked by fileStart.
        QCOMPARE(QFile::exists(path), existing);
        if (existing)
            QCOMPARE(fileStart(path), QByteArray("eski"));
    }

    void exportDialogChoosesPdf_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("pdf");
        const QString excel = "Microsoft Excel Belgesi (*.xlsx)";
        const QString pdf = "PDF Belgesi (*.pdf)";
        // A typed extension decides over the chosen filter. With no extension, the filter decides,
        // and with no filter the result is xlsx.
        QTest::newRow("PDF by its filter") << "secim" << pdf << "secim.pdf" << true;
        QTest::newRow("PDF by the typed extension") << "secim.pdf" << excel << "secim.pdf" << true;
        QTest::newRow("extension over filter") << "secim.xlsx" << pdf << "secim.xlsx" << false;
        QTest::newRow("spreadsheet by default") << "secim" << QString() << "secim.xlsx" << false;
    }

    void exportDialogChoosesPdf()
    {
        QFETCH(QString, typed);
        QFETCH(QString, filter);
        QFETCH(QString, written);
        QFETCH(bool, pdf);
        QTemporaryDir dir;
        // The second argument is the filter reported as selected in the answered dialog.
        ui::FileDialog::setNextFileName(dir.filePath(typed), filter);
        ui::exportGridWithDialog(m_grid.get(), *m_grid);
        QVERIFY(ui::Messages::answeredMessages().isEmpty());
        // A fresh temporary folder, so the only file in it must be the one written.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({written}));
        QCOMPARE(fileStart(dir.filePath(written)), pdf ? QByteArray("%PDF") : QByteArray("PK\x03\x04"));
        if (pdf)
            QVERIFY(readPdfPages(dir.filePath(written)).value(0).contains("Kırım Ğüöç"));
        const QList<ui::FileDialog::Asked> asked = ui::FileDialog::answeredDialogs();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].nameFilter, QString("Microsoft Excel Belgesi (*.xlsx);;PDF Belgesi (*.pdf)"));
    }

    void previewAnsweredWithAFilePrintsTheGridThere()
    {
        m_grid->setFilterText("SERI_NO", "S4");
        const QString path = m_dir.filePath("onizleme.pdf");
        ui::PrintPreview::setNextAnswer(path);
        ui::PrintPreview::show(m_grid.get(), *m_grid);
        // The record holds the title of each grid that was previewed.
        QCOMPARE(ui::PrintPreview::answeredPreviews(), QStringList({"Lastik listesi"}));
        const QString page = readPdfPages(path).value(0);
        QVERIFY(page.contains("Işık"));
        QVERIFY(!page.contains("Şahin"));
    }

    // A short list, so that its pages are made before a progress dialog would show.
    void previewShowsThePages()
    {
        // Stays -1 if no print preview dialog was shown.
        int shownPages = -1;
        pelvo::test::onNextDialog([&](QDialog &dialog) {
            if (qobject_cast<QPrintPreviewDialog *>(&dialog))
                shownPages = dialog.findChild<QPrintPreviewWidget *>()->pageCount();
            dialog.reject();
        });
        ui::PrintPreview::show(m_grid.get(), *m_grid);
        QCOMPARE(shownPages, 1);
    }
};

QTEST_MAIN(TestGridPrint)
#include "tst_grid_print.moc"
