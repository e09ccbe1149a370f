/*
 * Checks the grid's filter row over seven ARAC rows: text in a column's filter editor narrows the
 * proxy model's rows and the footer count, while the dataset keeps every record. initTestCase
 * builds and commits the dataset once, and every test shares it. init creates a new grid, attaches
 * the dataset and reopens it, and cleanup destroys only the grid, so each test starts unfiltered.
 * The cases cover Turkish case folding of the dotted and dotless i, numbers typed with or without
 * grouping, filters on several columns together, the dataset's current row following the filter, a
 * filter outliving a reread, the filter cells' placement and accessibility, and keyboard moves
 * between the rows and the filter row.
 */
#include "tests/support/fleet_rows.h"
#include "tests/support/widgets/grid_driving.h"
#include "tests/support/widgets/typing.h"
#include "ui/grid/data_grid.h"
#include "ui/grid/grid_bands.h"
#include "ui/grid/grid_header.h"
#include "ui/grid/grid_proxy_model.h"

#include <QAccessible>
#include <QLineEdit>
#include <QTest>

#include <algorithm>

using namespace pelvo;
using pelvo::test::typeText;
using ui::DataGrid;
using ui::GridColumn;

class TestDataGridFilter : public QObject {
    Q_OBJECT

    std::unique_ptr<FleetRows> m_fleet;
    // Shared by all tests and reset in cleanupTestCase, after the last grid is gone.
    std::unique_ptr<db::Dataset> m_vehicles;
    std::unique_ptr<DataGrid> m_grid;

    QStringList shownMakes() const
    {
        QStringList makes = columnTexts(*m_grid, "MARKA");
        // The expected lists are sorted the same way (see the data-driven test), so the comparison
        // ignores row order.
        std::sort(makes.begin(), makes.end());
        return makes;
    }

private slots:
    void initTestCase()
    {
        m_fleet = std::make_unique<FleetRows>();
        // The makes mix upper and lower case and the four Turkish i forms; vehicle 4 has a null
        // KM.
        m_fleet->vehicle(1, "34 ABC 12", "İSTANBUL OTO", 120000);
        m_fleet->vehicle(2, "34 ACD 45", "istanbul filo", 5000);
        m_fleet->vehicle(3, "06 IRM 07", "IRMAK", 75);
        m_fleet->vehicle(4, "35 ILG 01", "ılgaz", QVariant());
        m_fleet->vehicle(5, "35 IZM 35", "izmir", 1234567);
        m_fleet->vehicle(6, "34 ŞİŞ 01", "Şişli", 99);
        m_fleet->vehicle(7, "19 ÇOR 19", "ÇORUM", 120);
        m_vehicles = m_fleet->dataset("SELECT * FROM ARAC ORDER BY ID", "ARAC", "GEN_ARAC_ID");
        m_fleet->transaction().commitRetaining();
    }

    void init()
    {
        m_grid = std::make_unique<DataGrid>("Araç listesi");
        m_grid->setColumns({
            {.field = "PLAKA", .caption = "Araç Plaka"},
            {.field = "MARKA", .caption = "Marka"},
            {.field = "KM", .caption = "KM", .mask = QString(",0")},
        });
        m_grid->setFilterRowVisible(true);
        // No kind is given, and the tests read this footer as a row count, "7" for all seven
        // vehicles.
        m_grid->addFooterSummary({.field = "PLAKA", .mask = QString(",0")});
        m_grid->setDataset(m_vehicles.get());
        // The dataset is reopened after the new grid is attached, so the grid is showing a fresh
        // open.
        m_vehicles->close();
        m_vehicles->open();
        showGrid(*m_grid);
    }

    // Only the grid is dropped; the dataset and its rows carry over to the next test.
    void cleanup() { m_grid.reset(); }

    void cleanupTestCase()
    {
        m_vehicles.reset();
        m_fleet.reset();
    }

    void typingNarrowsTheRowsAndTheFooterCount()
    {
        QCOMPARE(m_grid->proxyModel()->rowCount(), 7);
        QCOMPARE(m_grid->footerText("PLAKA"), QStringLiteral("7"));
        QLineEdit *plate = m_grid->filterEditor("PLAKA");
        // "3" keeps the five plates that contain a 3; 06 IRM 07 and 19 ÇOR 19 drop out.
        typeText(plate, "3");
        QCOMPARE(m_grid->proxyModel()->rowCount(), 5);
        // "34" leaves three plates.
        typeText(plate, "4");
        QCOMPARE(columnTexts(*m_grid, "PLAKA"), QStringList({"34 ABC 12", "34 ACD 45", "34 ŞİŞ 01"}));
        QCOMPARE(m_grid->footerText("PLAKA"), QStringLiteral("3"));
        // "34 a" matches the upper-case A of ABC and ACD, and 34 ŞİŞ 01 drops out.
        typeText(plate, " a");
        QCOMPARE(columnTexts(*m_grid, "PLAKA"), QStringList({"34 ABC 12", "34 ACD 45"}));
        QCOMPARE(m_grid->footerText("PLAKA"), QStringLiteral("2"));
        // "34 aş" matches nothing, and the Backspace below restores "34 a" and its two rows.
        typeText(plate, "ş");
        QCOMPARE(m_grid->proxyModel()->rowCount(), 0);
        QCOMPARE(m_grid->footerText("PLAKA"), QStringLiteral("0"));
        QTest::keyClick(plate, Qt::Key_Backspace);
        QCOMPARE(m_grid->footerText("PLAKA"), QStringLiteral("2"));
        // Filtering leaves the dataset whole.
        QCOMPARE(m_vehicles->recordCount(), 7);
    }

    void matchesTurkishTextCaseInsensitively_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("makes");
        const QStringList istanbul = {"istanbul filo", "İSTANBUL OTO"};
        QTest::newRow("İST") << "İST" << istanbul;
        QTest::newRow("ist") << "ist" << istanbul;
        QTest::newRow("İstanbul") << "İstanbul" << istanbul;
        QTest::newRow("ı finds I and ı") << "ı" << QStringList({"IRMAK", "ılgaz"});
        QTest::newRow("I finds I and ı") << "I" << QStringList({"IRMAK", "ılgaz"});
        // i leaves out IRMAK and ılgaz, even though IRMAK holds an I.
        QTest::newRow("i finds i and İ only")
            << "i" << QStringList({"istanbul filo", "izmir", "Şişli", "İSTANBUL OTO"});
        QTest::newRow("ŞİŞ") << "ŞİŞ" << QStringList({"Şişli"});
        QTest::newRow("çor") << "çor" << QStringList({"ÇORUM"});
        QTest::newRow("no match") << "xyz" << QStringList();
    }

    void matchesTurkishTextCaseInsensitively()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, makes);
        typeText(m_grid->filterEditor("MARKA"), typed);
        // The filter text reads back exactly as typed, not case-folded.
        QCOMPARE(m_grid->filterText("MARKA"), typed);
        std::sort(makes.begin(), makes.end());
        QCOMPARE(shownMakes(), makes);
        // The footer count equals the number of makes expected, 0 for "xyz".
        QCOMPARE(m_grid->footerText("PLAKA"), QString::number(makes.size()));
    }

    void numbersMatchWithOrWithoutGrouping_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("plates");
        QTest::newRow("as shown") << "1,234,567" << QStringList({"35 IZM 35"});
        QTest::newRow("without grouping") << "1234567" << QStringList({"35 IZM 35"});
        // "120" matches 120000 and 120 as digits; the null KM of vehicle 4 never matches.
        QTest::newRow("part of several") << "120" << QStringList({"34 ABC 12", "19 ÇOR 19"});
        // Only "120,000" holds "0,0" as shown, since "5,000" and "1,234,567" do not contain it.
        QTest::newRow("grouped part") << "0,0" << QStringList({"34 ABC 12"});
    }

    void numbersMatchWithOrWithoutGrouping()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, plates);
        // Sets the condition without typing into the editor.
        m_grid->setFilterText("KM", typed);
        QCOMPARE(columnTexts(*m_grid, "PLAKA"), plates);
    }

    void conditionsOfSeveralColumnsAllApplyUntilCleared()
    {
        typeText(m_grid->filterEditor("PLAKA"), "34");
        typeText(m_grid->filterEditor("MARKA"), "o");
        // The "34" plates belong to İSTANBUL OTO, istanbul filo and Şişli; "o" drops Şişli.
        QCOMPARE(columnTexts(*m_grid, "PLAKA"), QStringList({"34 ABC 12", "34 ACD 45"}));
        // Empties every column's filter text at once.
        m_grid->clearFilter();
        QCOMPARE(m_grid->proxyModel()->rowCount(), 7);
        QCOMPARE(m_grid->footerText("PLAKA"), QStringLiteral("7"));
        QVERIFY(m_grid->filterText("PLAKA").isEmpty());
        QVERIFY(m_grid->filterText("MARKA").isEmpty());
    }

    void filteringOutTheCurrentRowMovesTheDataset()
    {
        // Row 0 is 34 ABC 12, which "06" filters out, so the dataset moves to 06 IRM 07, the only
        // row left, at view row 0.
        m_vehicles->moveTo(0);
        typeText(m_grid->filterEditor("PLAKA"), "06");
        QCOMPARE(m_vehicles->fieldByName("PLAKA").asString(), QStringLiteral("06 IRM 07"));
        QCOMPARE(m_grid->view()->currentIndex().row(), 0);
        // Nothing passes: the dataset stays where it was and nothing is selected.
        typeText(m_grid->filterEditor("PLAKA"), "x");
        QCOMPARE(m_vehicles->fieldByName("PLAKA").asString(), QStringLiteral("06 IRM 07"));
        QVERIFY(!m_grid->view()->currentIndex().isValid());
    }

    void theFilterOutlivesARead()
    {
        typeText(m_grid->filterEditor("PLAKA"), "35");
        // While closed the dataset has no rows, so the count is 0; after reopening, the "35"
        // filter still applies.
        m_vehicles->close();
        QCOMPARE(m_grid->footerText("PLAKA"), QStringLiteral("0"));
        m_vehicles->open();
        QCOMPARE(columnTexts(*m_grid, "PLAKA"), QStringList({"35 ILG 01", "35 IZM 35"}));
        QCOMPARE(m_grid->footerText("PLAKA"), QStringLiteral("2"));
    }

    void filterCellsSitUnderTheirColumnsAndAreNamedAfterThem()
    {
        const ui::GridHeader *header = m_grid->view()->gridHeader();
        for (const GridColumn &column : m_grid->shownColumns()) {
            QLineEdit *editor = m_grid->filterEditor(column.field);
            QVERIFY(editor->isVisible());
            const int logical = m_grid->columnIndex(column.field);
            // Each filter editor lines up with its header section and sits just below the caption,
            // at captionHeight.
            QCOMPARE(editor->x(), header->sectionViewportPosition(logical));
            QCOMPARE(editor->width(), header->sectionSize(logical));
            QCOMPARE(editor->y(), header->captionHeight());
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(editor);
            QVERIFY(accessible);
            QCOMPARE(accessible->text(QAccessible::Name), column.caption);
        }
        // The grid's accessible name is the title given to the DataGrid constructor.
        QCOMPARE(QAccessible::queryAccessibleInterface(m_grid->view())->text(QAccessible::Name),
                 QStringLiteral("Araç listesi"));
        QCOMPARE(m_grid->accessibleName(), QStringLiteral("Araç listesi"));

        // Hidden columns have no filter cell in sight.
        m_grid->setColumnVisible("MARKA", false);
        QVERIFY(!m_grid->filterEditor("MARKA")->isVisible());
        // Hiding the whole filter row hides every filter editor.
        m_grid->setFilterRowVisible(false);
        QVERIFY(!m_grid->filterEditor("PLAKA")->isVisible());
    }

    // Assistive technology and UI automation walk the tree down from the grid: the filter
    // cells are among its children, named by their columns' captions, in the order shown,
    // and typing through their interface filters.
    void filterCellsAreInTheAccessibilityTreeUnderTheirGrid()
    {
        QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(m_grid.get());
        QVERIFY(grid);
        // Keeps editable-text children of the grid's accessible node whose indexOfChild matches
        // their position, so the parent and child links agree.
        auto filterCells = [grid] {
            QList<QAccessibleInterface *> cells;
            for (int i = 0; i < grid->childCount(); ++i) {
                QAccessibleInterface *child = grid->child(i);
                if (child && child->role() == QAccessible::EditableText && grid->indexOfChild(child) == i)
                    cells << child;
            }
            return cells;
        };
        auto names = [&filterCells] {
            QStringList found;
            for (QAccessibleInterface *cell : filterCells())
                found << cell->text(QAccessible::Name);
            return found;
        };
        // Moving KM to position 0 reorders the cells, and their names follow the order shown.
        m_grid->setColumnBandPosition("KM", 0);
        QCOMPARE(names(), QStringList({"KM", "Araç Plaka", "Marka"}));

        // After the move, index 1 is PLAKA's filter cell.
        QAccessibleInterface *plate = filterCells().at(1);
        QCOMPARE(plate->object(), m_grid->filterEditor("PLAKA"));
        QVERIFY(plate->editableTextInterface());
        // Inserting text through the accessibility interface filters the same way typing does.
        plate->editableTextInterface()->insertText(0, "35");
        QCOMPARE(columnTexts(*m_grid, "PLAKA"), QStringList({"35 ILG 01", "35 IZM 35"}));

        m_grid->setColumnVisible("MARKA", false);
        QCOMPARE(names(), QStringList({"KM", "Araç Plaka"}));
        m_grid->setFilterRowVisible(false);
        QCOMPARE(names(), QStringList());
    }

    // Ctrl+F in the rows goes to the filter cell of the current column; Down, Enter or
    // Escape there go back to the rows, on the same column, the filter kept.
    void keyboardGoesIntoTheFilterRowAndBack_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Down") << int(Qt::Key_Down);
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }

    void keyboardGoesIntoTheFilterRowAndBack()
    {
        QFETCH(int, key);
        // Focus and key routing need an active window.
        m_grid->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_grid.get()));
        QTableView *rows = m_grid->view();
        const int make = m_grid->columnIndex("MARKA");
        // View row 2 of MARKA is IRMAK, the only make containing "rm", so after the filter it
        // becomes row 0.
        rows->setCurrentIndex(m_grid->proxyModel()->index(2, make));
        rows->setFocus();
        QTRY_VERIFY(rows->hasFocus());

        // Ctrl+F moves focus to the filter editor of the current column, MARKA.
        QTest::keyClick(rows, Qt::Key_F, Qt::ControlModifier);
        QLineEdit *makeFilter = m_grid->filterEditor("MARKA");
        QTRY_VERIFY(makeFilter->hasFocus());
        QTest::keyClicks(makeFilter, "rm");
        QCOMPARE(columnTexts(*m_grid, "PLAKA"), QStringList({"06 IRM 07"}));

        // Each key in the data returns focus to the rows on the same column, and the filter stays
        // in place.
        QTest::keyClick(makeFilter, Qt::Key(key));
        QTRY_VERIFY(rows->hasFocus());
        QCOMPARE(rows->currentIndex().column(), make);
        QCOMPARE(rows->currentIndex().row(), 0);
        QCOMPARE(m_grid->filterText("MARKA"), "rm");
    }

    void focusingAFilterCellGivesItTheKeyboard()
    {
        m_grid->activateWindow();
        m_grid->focusFilterCell("MARKA");
        // Focus changes arrive through events, so this polls instead of checking once.
        QTRY_VERIFY(m_grid->filterEditor("MARKA")->hasFocus());
    }
};

QTEST_MAIN(TestDataGridFilter)
#include "tst_data_grid_filter.moc"
