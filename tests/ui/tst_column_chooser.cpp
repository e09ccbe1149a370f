/*
 * Tests ColumnChooser and startGridFilter against a DataGrid over three vehicles held in
 * FleetRows. initTestCase builds and opens the dataset once. init makes a fresh grid with three
 * columns, one hidden and one in the left band, and shows it; cleanup destroys it, so every test
 * starts from the same column state. The chooser acts on the grid directly: changing an item's
 * check state changes the column's visibility at once.
 */
#include "tests/support/fleet_rows.h"
#include "tests/support/widgets/grid_driving.h"
#include "tests/support/widgets/typing.h"
#include "ui/grid/column_chooser.h"
#include "ui/grid/data_grid.h"
#include "ui/grid/grid_filter_start.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using namespace pelvo;
using pelvo::test::typeText;
using ui::Band;
using ui::DataGrid;

class TestColumnChooser : public QObject {
    Q_OBJECT

    std::unique_ptr<FleetRows> m_fleet;
    // Members are destroyed in reverse order, so the grid goes before the dataset it is given, and
    // the dataset before the fleet it came from.
    std::unique_ptr<db::Dataset> m_vehicles;
    std::unique_ptr<DataGrid> m_grid;

private slots:
    void initTestCase()
    {
        m_fleet = std::make_unique<FleetRows>();
        m_fleet->vehicle(1, "34 ABC 01", "Mercedes");
        m_fleet->vehicle(2, "06 XYZ 99", "Ford");
        m_fleet->vehicle(3, "34 KLM 22", "Iveco");
        m_vehicles = m_fleet->dataset("SELECT * FROM ARAC ORDER BY ID", "ARAC", "GEN_ARAC_ID");
        // Commits the inserted vehicles, keeping the transaction open, before the dataset is
        // opened.
        m_fleet->transaction().commitRetaining();
        m_vehicles->open();
    }

    void init()
    {
        m_grid = std::make_unique<DataGrid>("Araç listesi");
        // Held order differs from the shown one: the chooser lists the held order.
        m_grid->setColumns({
            {.field = "MARKA", .caption = "Araç Marka"},
            {.field = "PLAKA", .caption = "Plaka", .band = Band::Left},
            {.field = "KM", .caption = "Km", .visible = false},
        });
        // The filter row supplies the filter editors that the last test focuses and types into.
        m_grid->setFilterRowVisible(true);
        m_grid->setDataset(m_vehicles.get());
        showGrid(*m_grid);
    }

    void cleanup() { m_grid.reset(); }

    void listsColumnsInHeldOrderWithTheirVisibility()
    {
        ui::ColumnChooser chooser(*m_grid);
        QCOMPARE(chooser.windowTitle(), QString("Kolon Gizle/Göster"));
        QListWidget *list = chooser.checkList();
        // Three items although one column is hidden: hidden columns are listed too, unchecked.
        QCOMPARE(list->count(), 3);
        QStringList captions;
        QList<Qt::CheckState> states;
        for (int i = 0; i < list->count(); ++i) {
            captions << list->item(i)->text();
            states << list->item(i)->checkState();
        }
        // MARKA comes first as held, although PLAKA, in the left band, is shown first on screen.
        QCOMPARE(captions, QStringList({"Araç Marka", "Plaka", "Km"}));
        QCOMPARE(states, QList<Qt::CheckState>({Qt::Checked, Qt::Checked, Qt::Unchecked}));
    }

    void tickingShowsAndUntickingHides()
    {
        ui::ColumnChooser chooser(*m_grid);
        QListWidget *list = chooser.checkList();
        // Unchecking takes effect immediately. Only PLAKA is left shown, since KM is still hidden.
        list->item(0)->setCheckState(Qt::Unchecked);
        QVERIFY(!m_grid->isColumnVisible("MARKA"));
        QCOMPARE(m_grid->shownColumns().size(), 1);
        list->item(2)->setCheckState(Qt::Checked);
        QVERIFY(m_grid->isColumnVisible("KM"));
        QVERIFY(m_grid->isColumnVisible("PLAKA"));
    }

    void filterStartClearsTheFilterAndFocusesThePlateCell()
    {
        // First narrows the list to the single Ford row, so the test can see the filter being
        // cleared.
        m_grid->setFilterText("MARKA", "Ford");
        QCOMPARE(columnTexts(*m_grid, "PLAKA").size(), 1);
        // Focus only lands in the active window, so activation is awaited before focus is checked.
        QApplication::setActiveWindow(m_grid.get());
        QVERIFY(QTest::qWaitForWindowActive(m_grid.get()));

        ui::startGridFilter(*m_grid, "PLAKA");
        QCOMPARE(m_grid->filterText("MARKA"), QString());
        QCOMPARE(columnTexts(*m_grid, "PLAKA").size(), 3);
        // QTRY waits because focus moves over later turns of the event loop.
        QTRY_COMPARE(QApplication::focusWidget(), m_grid->filterEditor("PLAKA"));
        // Only plates holding "34" remain; "06 XYZ 99" drops out.
        typeText(QApplication::focusWidget(), "34");
        QCOMPARE(columnTexts(*m_grid, "PLAKA"), QStringList({"34 ABC 01", "34 KLM 22"}));
    }
};

QTEST_MAIN(TestColumnChooser)
#include "tst_column_chooser.moc"
