/*
 * Tests the vehicle page's mounted-tyre area: a wheel diagram of the selected vehicle's tyres,
 * shown beside or instead of the tyre list. The tests check each wheel's colour from its latest
 * tread depth, the list of positions no wheel stands for, and that picking a wheel selects its
 * tyre in the list. They also check that the diagram follows the vehicle and refresh, that the
 * view choice is remembered, and that limits come from the analysis settings file. init builds a
 * fresh company window with the fleet from addFleet for each test. The helpers look widgets up
 * through findChild on every call, so they always reach the current window.
 */
#include "app/pages/vehicle_page.h"
#include "tests/app/company_window.h"
#include "tests/support/widgets/form_test.h"
#include "tests/support/widgets/grid_driving.h"
#include "tyres/analysis_settings.h"
#include "tyres/forms/mounted_tyre_area.h"
#include "tyres/forms/wheel_button.h"
#include "tyres/forms/wheel_diagram.h"
#include "tyres/forms/wheel_diagram_panel.h"
#include "ui/grid/data_grid.h"
#include "ui/grid/grid_bands.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTest>

using namespace pelvo;
using tyres::TreadState;
using tyres::WheelButton;

// Registers TreadState so it can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(TreadState)

// Vehicle 1 ("34 ABC 01") carries tyres 10–14, measured on two slips; vehicle 2 carries
// tyre 20. The limits are the defaults: warning at 3.0 mm, legal minimum 1.6 mm.
//   10 ÖN SOL        8.00 (an older slip said 9.00)
//   11 ÖN SAĞ        3.00
//   12 ARKA SOL DIŞ  1.60
//   13 ARKA SOL İÇ   never measured
//   14 KASA ALTI     a position no wheel stands for
//   20 ÖN SOL        2.50 (vehicle 2)
class TestWheelDiagram : public test::FormTest {
    Q_OBJECT
    std::unique_ptr<test::CompanyWindow> m_company;

    // Looked up on each call rather than cached, because init replaces m_company before every
    // test.
    app::VehiclePage *page() const { return m_company->window->findChild<app::VehiclePage *>(); }
    tyres::MountedTyreArea *area() const { return page()->findChild<tyres::MountedTyreArea *>(); }
    tyres::WheelDiagram *diagram() const { return area()->diagramPanel()->diagram(); }
    // Returns null for a tyre without a wheel; listsAPositionItCannotPlace relies on this for tyre
    // 14.
    WheelButton *wheel(int tyre) const { return diagram()->wheelOf(tyre); }

    // Runs in the fleet transaction; the page sees the change only after commitRetaining and a
    // reread.
    void exec(const QString &sql)
    {
        db::Statement statement(m_company->fleet.Transaction, sql);
        statement.execute();
    }

    void addFleet()
    {
        exec("INSERT INTO ARAC (ID, PLAKA) VALUES (1, '34 ABC 01')");
        exec("INSERT INTO ARAC (ID, PLAKA) VALUES (2, '06 XYZ 02')");
        // Every tyre gets serial S followed by its id and stock state 1, and all but tyre 20
        // belong to vehicle 1.
        const QList<std::pair<int, QString>> tyres{{10, "ÖN SOL"},      {11, "ÖN SAĞ"},    {12, "ARKA SOL DIŞ"},
                                                   {13, "ARKA SOL İÇ"}, {14, "KASA ALTI"}, {20, "ÖN SOL"}};
        for (const auto &[id, position] : tyres)
            exec(QString("INSERT INTO LASTIK (ID, ARAC_ID, POZISYON, STOK_DURUM, SERI_NO) VALUES (%1, %2, '%3', 1, "
                         "'S%1')")
                     .arg(id)
                     .arg(id == 20 ? 2 : 1)
                     .arg(position));
        // Slip 2 is dated after slip 1, so tyre 10's latest depth is 8.0, not 9.0.
        exec("INSERT INTO OLCUM_FIS (ID, ARAC_ID, TARIH) VALUES (1, 1, '2024-01-10')");
        exec("INSERT INTO OLCUM_FIS (ID, ARAC_ID, TARIH) VALUES (2, 1, '2024-06-10')");
        exec("INSERT INTO OLCUM_FIS (ID, ARAC_ID, TARIH) VALUES (3, 2, '2024-06-10')");
        const QList<std::tuple<int, int, const char *>> lines{{1, 10, "9.0"}, {2, 10, "8.0"}, {2, 11, "3.0"},
                                                              {2, 12, "1.6"}, {2, 14, "5.0"}, {3, 20, "2.5"}};
        // Measurement ids count up from 100; followsTheListsRefresh adds id 200, clear of these.
        int id = 100;
        for (const auto &[slip, tyre, depth] : lines)
            exec(QString("INSERT INTO LASTIK_OLCUM (ID, OLCUM_FIS_ID, LASTIK_ID, DERINLIK) VALUES (%1, %2, %3, %4)")
                     .arg(id++)
                     .arg(slip)
                     .arg(tyre)
                     .arg(depth));
        // Commits so the page's own reads see the rows; init then rereads the page.
        m_company->fleet.Transaction.commitRetaining();
    }

    // Picks a view the way a user does: the keyboard on the choice in the tyre bar.
    void chooseView(const QString &caption)
    {
        // A failed QVERIFY here returns from this helper only, so the calling test goes on.
        QComboBox *choice = area()->viewChoice();
        const int target = choice->findText(caption);
        QVERIFY(target >= 0);
        // Steps one item at a time, as repeated arrow keys would, until the wanted caption is
        // current.
        while (choice->currentIndex() != target)
            QTest::keyClick(choice, choice->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    }

    QVariant selectedTyre() const
    {
        // Reads the dataset's current record, so it works even when the grid is hidden.
        db::Dataset *tyres = page()->tyreGrid()->dataset();
        return tyres->currentValue(tyres->fieldIndex("ID"));
    }

    QString selectedSerial() const
    {
        ui::DataGrid *grid = page()->tyreGrid();
        // QStringList::value yields an empty string when the view has no current row (row -1).
        return columnTexts(*grid, "SERI_NO").value(grid->view()->currentIndex().row());
    }

    QStringList drawnSerials() const
    {
        QStringList serials;
        for (WheelButton *button : diagram()->wheels())
            serials << button->text().section('\n', 0, 0);
        return serials;
    }

private slots:
    void init()
    {
        // Prepared message answers are cleared before the window is built; cleanup checks they
        // were all used.
        clearAnswers();
        m_company = std::make_unique<test::CompanyWindow>();
        m_company->window->resize(1400, 900);
        addFleet();
        // Loads the rows addFleet committed.
        page()->reread();
    }

    void cleanup()
    {
        m_company.reset();
        verifyAnswersUsed();
    }

    // Chosen once, the diagram stands beside the list, and the next run opens with it.
    void showsTheDiagramBesideTheListAndRemembersIt()
    {
        // The diagram starts hidden: the default view is the list alone.
        QVERIFY(!area()->diagramPanel()->isVisible());
        chooseView("Liste ve Şema");
        QVERIFY(area()->diagramPanel()->isVisible());
        QVERIFY(page()->tyreGrid()->isVisible());
        // Tyre 14 is not drawn, and tyre 20 belongs to the other vehicle.
        QCOMPARE(drawnSerials(), QStringList({"S10", "S11", "S12", "S13"}));

        chooseView("Şema");
        QVERIFY(!page()->tyreGrid()->isVisible());
        QVERIFY(area()->diagramPanel()->isVisible());

        // A second window on the same catalog, fleet and program folder shows whether the view
        // choice was stored.
        app::MainWindow second(m_company->catalog, m_company->fleet, m_company->install.programFolder());
        auto *secondArea = second.findChild<tyres::MountedTyreArea *>();
        QCOMPARE(secondArea->viewChoice()->currentText(), QString("Şema"));
        second.show();
        QVERIFY(!second.findChild<app::VehiclePage *>()->tyreGrid()->isVisible());
        QVERIFY(secondArea->diagramPanel()->isVisible());
    }

    void coloursEachWheelByItsLastDepth_data()
    {
        QTest::addColumn<int>("tyre");
        QTest::addColumn<TreadState>("state");
        QTest::addColumn<QString>("name");
        // 8.00 is above the 3.0 warning depth. 3.00 equal to it already counts as Warning, and
        // 1.60 equal to the legal minimum counts as Critical.
        QTest::newRow("above the warning depth") << 10 << TreadState::Good << "ÖN SOL: S10, 8.00 mm";
        QTest::newRow("at the warning depth") << 11 << TreadState::Warning << "ÖN SAĞ: S11, 3.00 mm";
        QTest::newRow("at the legal minimum") << 12 << TreadState::Critical << "ARKA SOL DIŞ: S12, 1.60 mm";
        QTest::newRow("never measured") << 13 << TreadState::Unmeasured << "ARKA SOL İÇ: S13, ölçülmedi";
    }

    void coloursEachWheelByItsLastDepth()
    {
        QFETCH(int, tyre);
        QFETCH(TreadState, state);
        QFETCH(QString, name);
        chooseView("Liste ve Şema");
        WheelButton *button = wheel(tyre);
        QVERIFY(button);
        QCOMPARE(button->state(), state);
        QCOMPARE(button->accessibleName(), name);
        QCOMPARE(button->accessibleDescription(), tyres::treadStateText(state));
        QVERIFY(button->toolTip().contains(QString("S%1").arg(tyre)));
        // What the screen shows: the tyre's body in its state's colour.
        const QImage drawn = button->grab().toImage();
        // Samples one pixel near the top of the grabbed wheel; it must match treadColor exactly.
        QCOMPARE(drawn.pixelColor(drawn.width() / 2, 12), tyres::treadColor(state));
    }

    void listsAPositionItCannotPlace()
    {
        chooseView("Liste ve Şema");
        QListWidget *unplaced = diagram()->unplacedList();
        QVERIFY(unplaced->isVisible());
        QCOMPARE(unplaced->count(), 1);
        // The position and the serial are joined by a dash.
        QCOMPARE(unplaced->item(0)->text(), QString("KASA ALTI — S14"));
        QVERIFY(!wheel(14));
        // Clicks the centre of the item's rectangle on the viewport, where the list takes mouse
        // input.
        QTest::mouseClick(unplaced->viewport(), Qt::LeftButton, {},
                          unplaced->visualItemRect(unplaced->item(0)).center());
        QCOMPARE(selectedTyre().toInt(), 14);
    }

    void choosingAWheelSelectsItsTyre_data()
    {
        QTest::addColumn<QString>("view");
        // Any other value is the key pressed on the focused wheel.
        QTest::addColumn<int>("key"); // 0: a mouse click
        QTest::newRow("a click beside the list") << "Liste ve Şema" << 0;
        QTest::newRow("Enter on the focused wheel") << "Liste ve Şema" << int(Qt::Key_Return);
        QTest::newRow("Space on the focused wheel") << "Liste ve Şema" << int(Qt::Key_Space);
        QTest::newRow("a click with the list hidden") << "Şema" << 0;
    }

    void choosingAWheelSelectsItsTyre()
    {
        QFETCH(QString, view);
        QFETCH(int, key);
        chooseView(view);
        // Before any choice, tyre 10 is the current record.
        QCOMPARE(selectedTyre().toInt(), 10);
        WheelButton *button = wheel(12);
        // The wheel must take Tab focus, so keyboard users can reach it.
        QVERIFY(button->focusPolicy() & Qt::TabFocus);
        if (key == 0) {
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            button->setFocus();
            QTest::keyClick(button, Qt::Key(key));
        }
        QCOMPARE(selectedTyre().toInt(), 12);
        // In the diagram-only view the grid is hidden, so the row is checked only when it is
        // shown.
        if (page()->tyreGrid()->isVisible())
            QCOMPARE(selectedSerial(), QString("S12"));
    }

    // A list filtered so that it hides the tyre: the wheel still selects it, and it shows.
    void aWheelSelectsATyreTheListFilterHides()
    {
        chooseView("Liste ve Şema");
        // The filter leaves only S10 in the list; clicking wheel 11 must still make S11 the
        // current row.
        page()->tyreGrid()->setFilterText("SERI_NO", "S10");
        QTest::mouseClick(wheel(11), Qt::LeftButton);
        QCOMPARE(selectedTyre().toInt(), 11);
        QCOMPARE(selectedSerial(), QString("S11"));
    }

    // Hidden, the diagram does not follow; shown again it draws the vehicle selected now.
    void followsTheSelectedVehicle()
    {
        // Row 1 is vehicle 2, clicked while the diagram is hidden; showing the diagram must draw
        // vehicle 2.
        clickRow(page()->vehicleGrid()->view(), 1);
        chooseView("Liste ve Şema");
        QCOMPARE(drawnSerials(), QStringList({"S20"}));
        // 2.50 is below the 3.0 warning depth but above 1.6, so Warning.
        QCOMPARE(wheel(20)->state(), TreadState::Warning);
        QVERIFY(!diagram()->unplacedList()->isVisible());

        clickRow(page()->vehicleGrid()->view(), 0);
        QCOMPARE(drawnSerials(), QStringList({"S10", "S11", "S12", "S13"}));

        // A plate filter matching no vehicle leaves nothing to draw.
        page()->vehicleGrid()->setFilterText("PLAKA", "YOK");
        QCOMPARE(drawnSerials(), QStringList());
    }

    // A measurement saved elsewhere shows after the tab's re-read ("Araç Lastik").
    void followsTheListsRefresh()
    {
        chooseView("Liste ve Şema");
        QCOMPARE(wheel(13)->state(), TreadState::Unmeasured);
        // Slip 4 is dated after the others, so its 1.2 becomes tyre 13's latest depth: below 1.6,
        // Critical.
        exec("INSERT INTO OLCUM_FIS (ID, ARAC_ID, TARIH) VALUES (4, 1, '2024-07-01')");
        exec("INSERT INTO LASTIK_OLCUM (ID, OLCUM_FIS_ID, LASTIK_ID, DERINLIK) VALUES (200, 4, 13, 1.2)");
        // Moves tyre 14 to a position a wheel stands for, so the unplaced list empties and hides.
        exec("UPDATE LASTIK SET POZISYON = 'ARKA SAĞ' WHERE ID = 14");
        m_company->fleet.Transaction.commitRetaining();
        // Without the reread the diagram keeps the earlier state.
        page()->reread();
        QCOMPARE(wheel(13)->state(), TreadState::Critical);
        QVERIFY(wheel(14));
        QVERIFY(!diagram()->unplacedList()->isVisible());
    }

    // Limits the file sets colour the wheels; a file that cannot be read is named.
    void coloursByTheLimitsOfTheSettingsFile_data()
    {
        QTest::addColumn<QByteArray>("ini");
        // Tyre 10's latest depth is 8.00 mm.
        QTest::addColumn<TreadState>("frontLeft"); // 8.00 mm
        QTest::addColumn<bool>("problemShown");
        // A warning depth of 8 makes 8.00 Warning, because the limit is inclusive. A non-numeric
        // value leaves the default, so the wheel is Good and the problem label shows.
        QTest::newRow("stricter limits") << QByteArray("[ANALIZ]\r\nUYARI_DERINLIK_MM=8\r\n") << TreadState::Warning
                                         << false;
        QTest::newRow("a value that is not a number")
            << QByteArray("[ANALIZ]\r\nUYARI_DERINLIK_MM=sekiz\r\n") << TreadState::Good << true;
    }

    void coloursByTheLimitsOfTheSettingsFile()
    {
        QFETCH(QByteArray, ini);
        QFETCH(TreadState, frontLeft);
        QFETCH(bool, problemShown);
        const QString program = m_company->install.programFolder();
        QFile file(tyres::AnalysisSettings::filePath(program));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ini);
        file.close();
        // The remembered choice opens the second window with the diagram shown; otherwise the
        // problem label could not be visible.
        chooseView("Liste ve Şema");

        // The settings file was written before this window exists, so this window reads the new
        // limits.
        app::MainWindow second(m_company->catalog, m_company->fleet, program);
        second.resize(1400, 900);
        second.show();
        second.findChild<app::VehiclePage *>()->reread();
        auto *panel = second.findChild<tyres::WheelDiagramPanel *>();
        QCOMPARE(panel->diagram()->wheelOf(10)->state(), frontLeft);
        // Found by object name within the panel.
        auto *problem = panel->findChild<QLabel *>("analysisSettingsProblem");
        QCOMPARE(problem->isVisible(), problemShown);
        if (problemShown)
            QVERIFY(problem->text().contains("Analiz.ini"));
    }
};

// Creates a QApplication, as the widget tests need.
QTEST_MAIN(TestWheelDiagram)
#include "tst_wheel_diagram.moc"
