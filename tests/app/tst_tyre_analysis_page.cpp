/*
 * Tests the tyre analysis page of the main window on a small measured fleet under a fixed clock.
 * init builds the company window and writes three tyres and their readings. Each test then opens
 * the page through its toolbar button before reading anything from page(). The tests check
 * captions, computed figures, alerts, printing, the limits read from Analiz.ini, and the wear
 * chart. The helpers in the anonymous namespace turn what a grid or a chart series shows into
 * plain lists that can be compared.
 */
#include "app/pages/tyre_analysis_page.h"
#include "app/pages/tyre_wear_chart.h"
#include "platform/clock.h"
#include "tests/app/company_window.h"
#include "tests/support/measured_fleet.h"
#include "tests/support/widgets/form_test.h"
#include "tests/support/widgets/grid_driving.h"
#include "tests/support/widgets/pdf_readback.h"
#include "ui/grid/data_grid.h"
#include "ui/grid/grid_bands.h"
#include "ui/messages.h"
#include "ui/print/print_preview.h"

#include <QDir>
#include <QFile>
#include <QLineSeries>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace pelvo;
using ui::Messages;

namespace {

QStringList captions(const ui::DataGrid &grid)
{
    QStringList texts;
    for (const ui::GridColumn &column : grid.columns())
        texts << column.caption;
    return texts;
}

// The text `grid` shows in `field` on the row whose "Lastik Seri No" is `serial`.
QString cell(const ui::DataGrid &grid, const QString &serial, const QString &field)
{
    // Rows are found by serial, so the checks keep working whatever order the grid sorts its rows
    // in.
    const int row = int(columnTexts(grid, "SERI_NO").indexOf(serial));
    // A missing row yields a marker text rather than an empty one. Otherwise a missing serial
    // would pass the checks that expect an empty cell, such as AN-2's wear.
    return row < 0 ? QString("<no row %1>").arg(serial) : columnTexts(grid, field).value(row);
}

QList<QPointF> points(const QLineSeries *series) { return series->points(); }

} // namespace

// The main window on a small fleet: AN-1 measured twice (10.00 mm at 100,000 km, 8.80 mm at
// 112,000 km 60 days later) with a price of 1,200; AN-2 measured once at 2.50 mm; AN-3 in
// the warehouse, never measured, with a DOT code of the last century.
class TestTyreAnalysisPage : public test::FormTest {
    Q_OBJECT
    std::unique_ptr<test::CompanyWindow> m_window;
    std::unique_ptr<platform::FixedClock> m_clock;

    app::TyreAnalysisPage *page() const { return m_window->window->findChild<app::TyreAnalysisPage *>(); }

    void openFromToolBar()
    {
        QToolBar *toolBar = m_window->window->findChild<QToolBar *>();
        // The button is looked up under the toolbar itself, so the test proves that it sits on the
        // toolbar.
        QToolButton *button = toolBar->findChild<QToolButton *>("tyreAnalysisButton");
        QVERIFY(button);
        QCOMPARE(button->text(), "Lastik Analiz");
        // Placed right after "Ölçüm Listesi".
        const QList<QAction *> actions = toolBar->actions();
        int measurementList = -1, analysis = -1;
        // The index comes from the order of the toolbar's actions, mapped to their widgets, so the
        // next check tests the position a user sees.
        for (int i = 0; i < actions.size(); ++i) {
            QWidget *widget = toolBar->widgetForAction(actions[i]);
            if (widget && widget->objectName() == "dxBarLargeButton7")
                measurementList = i;
            if (widget == button)
                analysis = i;
        }
        QVERIFY(measurementList >= 0);
        QCOMPARE(analysis, measurementList + 1);
        QTest::mouseClick(button, Qt::LeftButton);
    }

private slots:
    void init()
    {
        clearAnswers();
        m_clock = std::make_unique<platform::FixedClock>(QDate(2026, 6, 14));
        m_window = std::make_unique<test::CompanyWindow>();
        MeasuredFleet fleet(m_window->fleet.Transaction);
        fleet.vehicle(1, "34 TA 01");
        // first keeps the Tyre defaults apart from its serial and price; the readings below
        // address it as tyre 1.
        MeasuredFleet::Tyre first;
        first.serial = "AN-1";
        first.price = 1200;
        fleet.tyre(first);
        MeasuredFleet::Tyre second;
        second.id = 2;
        second.serial = "AN-2";
        second.brand = "İKİNCİ";
        fleet.tyre(second);
        MeasuredFleet::Tyre third;
        third.id = 3;
        third.serial = "AN-3";
        // A null vehicle and location 0 put AN-3 in the warehouse with no plate, which is why its
        // alert row has an empty PLAKA.
        third.vehicle = QVariant();
        third.location = 0;
        third.dot = "DOT AB CD 239";
        fleet.tyre(third);
        // Two readings 60 days and 12,000 km apart give AN-1 its wear and projection. AN-2's
        // single reading gives it a depth only.
        fleet.readings(1, "A 2025-01-01 100000 10.00; A 2025-03-02 112000 8.80");
        fleet.reading(2, 1, QDate(2025, 3, 2), 112000, 2.50);
    }
    void cleanup()
    {
        // Unused or missing message answers are checked while the window still exists. The window
        // goes before the clock it was built under.
        verifyAnswersUsed();
        m_window.reset();
        m_clock.reset();
    }

    void theToolBarButtonOpensThePageWithItsThreeLists()
    {
        openFromToolBar();
        app::TyreAnalysisPage *analysis = page();
        QVERIFY(analysis);
        QVERIFY(analysis->isVisible());
        QTabWidget *tabs = analysis->tabs();
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->tabText(0), "Lastikler");
        QCOMPARE(tabs->tabText(1), "Marka / Model / Ebat");
        QCOMPARE(tabs->tabText(2), "Uyarılar");
        const QStringList tyreCaptions = captions(*analysis->tyreGrid());
        for (const char *caption : {"Lastik Seri No", "Son Derinlik", "Aşınma (mm/1000 km)", "Ölçülen Km",
                                    "1000 Km Maliyeti", "Uyarı Derinliğine Kalan Km", "Yasal Sınıra Kalan Km"})
            QVERIFY2(tyreCaptions.contains(caption), caption);
        QVERIFY(captions(*analysis->alertGrid()).contains("Lastik Seri No"));
        QVERIFY(captions(*analysis->alertGrid()).contains("Uyarı"));
    }

    void theTyresListShowsEachTyresFigures()
    {
        openFromToolBar();
        const ui::DataGrid &grid = *page()->tyreGrid();
        QCOMPARE(columnTexts(grid, "SERI_NO"), QStringList({"AN-1", "AN-2", "AN-3"}));
        QCOMPARE(cell(grid, "AN-1", "PLAKA"), "34 TA 01");
        // AN-1 traced: (10.00 - 8.80) mm over 12 thousand km is 0.100 mm per 1000 km, and 1,200 /
        // 12 gives 100.00 per 1000 km. To the 3.0 mm warning depth, 5.8 mm at that rate is 58,000
        // km. To the 1.6 mm legal limit, 7.2 mm is 72,000 km.
        QCOMPARE(cell(grid, "AN-1", "SON_DERINLIK"), "8.80");
        QCOMPARE(cell(grid, "AN-1", "ASINMA"), "0.100");
        QCOMPARE(cell(grid, "AN-1", "OLCULEN_KM"), "12,000");
        QCOMPARE(cell(grid, "AN-1", "KM_MALIYETI"), "100.00");
        QCOMPARE(cell(grid, "AN-1", "UYARI_KALAN_KM"), "58,000");
        QCOMPARE(cell(grid, "AN-1", "YASAL_KALAN_KM"), "72,000");
        // 12,000 km in 60 days is 200 km a day, so 72,000 km takes 360 days from 2025-03-02, which
        // lands on 25.02.2026.
        QCOMPARE(cell(grid, "AN-1", "YASAL_TARIHI"), "25.02.2026");
        // One reading: no wear and no projection, shown empty rather than 0.
        QCOMPARE(cell(grid, "AN-2", "SON_DERINLIK"), "2.50");
        QCOMPARE(cell(grid, "AN-2", "ASINMA"), "");
        QCOMPARE(cell(grid, "AN-2", "YASAL_KALAN_KM"), "");
        QCOMPARE(cell(grid, "AN-3", "SON_DERINLIK"), "");
        QCOMPARE(grid.footerText("SERI_NO"), "Kayıt : 3");

        const ui::DataGrid &brands = *page()->brandGrid();
        // AN-1 and AN-3 share the default brand. The group's cost per 1000 km is AN-1's 100.00,
        // and the single-reading İKİNCİ shows none.
        QCOMPARE(columnTexts(brands, "MARKA"), QStringList({"MARKA", "İKİNCİ"}));
        QCOMPARE(columnTexts(brands, "LASTIK_SAYISI"), QStringList({"2", "1"}));
        QCOMPARE(columnTexts(brands, "KM_MALIYETI"), QStringList({"100.00", ""}));
    }

    void theAlertsListNamesEachTyreAndWhatIsWrong()
    {
        openFromToolBar();
        page()->tabs()->setCurrentIndex(2);
        const ui::DataGrid &alerts = *page()->alertGrid();
        // AN-2's 2.50 mm is at or under the 3.0 mm warning depth. AN-3 is listed for its DOT code.
        // AN-1 is above every limit and has no alert.
        QCOMPARE(columnTexts(alerts, "SERI_NO"), QStringList({"AN-2", "AN-3"}));
        QCOMPARE(columnTexts(alerts, "UYARI"), QStringList({"Diş derinliği uyarı sınırında veya altında: 2.50 mm",
                                                            "DOT No okunamadı: DOT AB CD 239"}));
        QCOMPARE(columnTexts(alerts, "PLAKA"), QStringList({"34 TA 01", ""}));
    }

    // "Yazdır" prints the list of the sub-tab shown.
    void printsTheShownList()
    {
        openFromToolBar();
        page()->tabs()->setCurrentIndex(2);
        QTemporaryDir dir;
        const QString file = dir.filePath("uyarilar.pdf");
        // The preview's answer is the PDF path, so printing writes a file whose text can be read
        // back.
        ui::PrintPreview::setNextAnswer(file);
        QTest::mouseClick(page()->findChild<QPushButton *>("printButton"), Qt::LeftButton);
        QCOMPARE(ui::PrintPreview::answeredPreviews(), QStringList({"Uyarılar"}));
        const QString text = readPdfPages(file).join('\n');
        QVERIFY2(text.contains("AN-2") && text.contains("AN-3") && text.contains("DOT No okunamadı"), qPrintable(text));
        // AN-1 being absent shows that only the alerts tab was printed, not the tyre list.
        QVERIFY(!text.contains("AN-1"));
    }

    // The limits come from the program's Analiz.ini at each opening.
    void theLimitsOfTheSettingsFileJudge()
    {
        QVERIFY(QDir().mkpath(m_window->install.settingsFolder()));
        QFile ini(m_window->install.settingsFolder() + "/Analiz.ini");
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // The file is written before the page opens because the limits are read at each opening.
        // With a 2 mm warning depth, AN-2's 2.50 mm no longer alerts, and AN-1 has 6.8 mm, or
        // 68,000 km, to go.
        ini.write("[ANALIZ]\r\nUYARI_DERINLIK_MM=2\r\n");
        ini.close();
        openFromToolBar();
        QCOMPARE(columnTexts(*page()->alertGrid(), "SERI_NO"), QStringList({"AN-3"}));
        QCOMPARE(cell(*page()->tyreGrid(), "AN-1", "UYARI_KALAN_KM"), "68,000");
    }

    void aBadSettingsFileIsNamedAndNothingIsShown()
    {
        QVERIFY(QDir().mkpath(m_window->install.settingsFolder()));
        QFile ini(m_window->install.settingsFolder() + "/Analiz.ini");
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // A value that is not a number must produce exactly one message, naming both the file and
        // the key, and leave the tyre list empty.
        ini.write("[ANALIZ]\r\nYASAL_SINIR_MM=bir\r\n");
        ini.close();
        Messages::setNextAnswer(Messages::Answer::Ok);
        openFromToolBar();
        QCOMPARE(Messages::answeredMessages().size(), 1);
        const QString text = Messages::answeredMessages()[0].text;
        QVERIFY2(text.contains("Analiz.ini") && text.contains("YASAL_SINIR_MM"), qPrintable(text));
        QCOMPARE(columnTexts(*page()->tyreGrid(), "SERI_NO"), QStringList());
    }

    void selectingATyreDrawsItsDepthsProjectionAndLimits()
    {
        openFromToolBar();
        app::TyreAnalysisPage *analysis = page();
        ui::DataGrid &grid = *analysis->tyreGrid();
        // The grid is shown first so that the clicks land on real rows.
        showGrid(grid);
        const app::TyreWearChart &chart = *analysis->chart();

        // Sorted by serial, row 1 is AN-2. Its single reading is drawn at 0 km and gives no
        // projection.
        clickRow(grid.view()->bandView(ui::Band::Middle), 1);
        QCOMPARE(points(chart.measuredDepths()), QList<QPointF>({{0, 2.5}}));
        QVERIFY(points(chart.projection()).isEmpty());

        clickRow(grid.view()->bandView(ui::Band::Middle), 0);
        QCOMPARE(points(chart.measuredDepths()), QList<QPointF>({{0, 10.0}, {12000, 8.8}}));
        // The chart's x axis is km since the first reading. The projection runs from 12,000 km at
        // 8.8 mm to 12,000 + 72,000 = 84,000 km, where the depth reaches the 1.6 mm legal minimum.
        // Both limit lines span that same range.
        QCOMPARE(points(chart.projection()), QList<QPointF>({{12000, 8.8}, {84000, 1.6}}));
        QCOMPARE(points(chart.warningDepth()), QList<QPointF>({{0, 3.0}, {84000, 3.0}}));
        QCOMPARE(points(chart.legalMinimum()), QList<QPointF>({{0, 1.6}, {84000, 1.6}}));

        // Sorted the other way, the row clicked is still the tyre drawn.
        grid.sortBy("SERI_NO", Qt::DescendingOrder);
        // After the descending sort, row 0 is AN-3, which has no readings. This shows the chart
        // follows the row's tyre rather than its index.
        clickRow(grid.view()->bandView(ui::Band::Middle), 0);
        QVERIFY(points(chart.measuredDepths()).isEmpty());
        QCOMPARE(columnTexts(grid, "SERI_NO").value(0), "AN-3");
    }
};

QTEST_MAIN(TestTyreAnalysisPage)
#include "tst_tyre_analysis_page.moc"
