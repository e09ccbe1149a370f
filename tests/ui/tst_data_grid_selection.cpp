/*
 * Drives a vehicle grid sorted by PLAKA above a tyre grid whose dataset is the vehicle dataset's
 * detail. It checks that the grid's current row, its selection and the dataset's current row move
 * together, whichever side moves first. initTestCase writes the rows once and commits them, and
 * init gives each test a fresh window. cleanup rolls back whatever a test inserted or deleted, so
 * the next test starts from the same six tyres. The plates sort in another order than the IDs, so
 * a check can tell a view row from a dataset row.
 */
#include "tests/support/fleet_rows.h"
#include "tests/support/widgets/grid_driving.h"
#include "ui/grid/data_grid.h"
#include "ui/grid/grid_bands.h"
#include "ui/grid/grid_proxy_model.h"

#include <QTest>
#include <QVBoxLayout>

using namespace pelvo;
using ui::Band;
using ui::DataGrid;

// A vehicle list over the tyres of the selected vehicle, as on the vehicle tab.
class TestDataGridSelection : public QObject {
    Q_OBJECT

    std::unique_ptr<FleetRows> m_fleet;
    // Master dataset, read in ID order; the grid shows it sorted by PLAKA, so a dataset row and
    // its view row differ.
    std::unique_ptr<db::Dataset> m_vehicles;
    // Detail dataset; through :ID and setMaster it holds only the tyres of the master's current
    // vehicle, as the tests check.
    std::unique_ptr<db::Dataset> m_tyres;
    std::unique_ptr<QWidget> m_window;
    // Owned by m_window through its layout; after cleanup these pointers dangle until the next
    // init sets them again.
    DataGrid *m_vehicleGrid = nullptr;
    DataGrid *m_tyreGrid = nullptr;

    // Reads the dataset, not the grid, so a check through it shows whether the grid really moved
    // the dataset.
    QString currentPlate() const { return m_vehicles->fieldByName("PLAKA").asString(); }

private slots:
    void initTestCase()
    {
        m_fleet = std::make_unique<FleetRows>();
        // Plates sort in another order than the keys.
        m_fleet->vehicle(1, "34 ZZ 01", "Mercedes");
        m_fleet->vehicle(2, "06 AA 02", "Volvo");
        m_fleet->vehicle(3, "35 MM 03", "Iveco");
        m_fleet->vehicle(4, "01 BB 04", "Ford");
        // Vehicle 1 gets two tyres, 2 one, 4 three and 3 none, which gives the empty-detail case.
        m_fleet->tyre(10, 1, "Michelin", "T10");
        m_fleet->tyre(11, 1, "Pirelli", "T11");
        m_fleet->tyre(20, 2, "Lassa", "T20");
        m_fleet->tyre(40, 4, "Bridgestone", "T40");
        m_fleet->tyre(41, 4, "Goodyear", "T41");
        m_fleet->tyre(42, 4, "Petlas", "T42");
        m_vehicles = m_fleet->dataset("SELECT * FROM ARAC ORDER BY ID", "ARAC", "GEN_ARAC_ID");
        m_tyres = m_fleet->dataset("SELECT * FROM LASTIK WHERE ARAC_ID=:ID ORDER BY ID", "LASTIK", "GEN_LASTIK_ID");
        // Links the detail to the master, so moving the master rereads the tyres.
        m_tyres->setMaster(m_vehicles.get());
        // Committed so that these rows survive each cleanup's rollbackRetaining.
        m_fleet->transaction().commitRetaining();
    }

    void init()
    {
        m_window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(m_window.get());
        m_vehicleGrid = new DataGrid("Araç listesi");
        m_vehicleGrid->setColumns({
            {.field = "PLAKA", .caption = "Araç Plaka", .band = Band::Left},
            {.field = "MARKA", .caption = "Marka"},
        });
        // Sorted after the dataset is set, the view rows read 01 BB 04, 06 AA 02, 34 ZZ 01, 35 MM
        // 03.
        m_vehicleGrid->setDataset(m_vehicles.get());
        m_vehicleGrid->sortBy("PLAKA");
        m_tyreGrid = new DataGrid("Araçtaki lastikler");
        m_tyreGrid->setColumns({
            {.field = "SERI_NO", .caption = "Lastik Seri No"},
            {.field = "MARKA", .caption = "Lastik Marka"},
        });
        // The footer for SERI_NO is checked against the number of tyres shown, formatted through
        // ",0"; three tyres read "3".
        m_tyreGrid->addFooterSummary({.field = "SERI_NO", .mask = QString(",0")});
        m_tyreGrid->setDataset(m_tyres.get());
        layout->addWidget(m_vehicleGrid);
        layout->addWidget(m_tyreGrid);
        // The master opens before its detail and stands on its first row by ID, vehicle 1, whose
        // tyres T10 and T11 the detail then holds.
        m_vehicles->open();
        m_tyres->open();
        m_window->resize(600, 600);
        m_window->show();
        // Tests click into the band views, so the window must be on screen before they run.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup()
    {
        // Destroying the window destroys both grids, which the layout made its children, before
        // the datasets close.
        m_window.reset();
        m_tyres->close();
        m_vehicles->close();
        m_fleet->transaction().rollbackRetaining(); // withdraws what a test wrote
    }

    void cleanupTestCase()
    {
        // The detail goes before the master it was linked to.
        m_tyres.reset();
        m_vehicles.reset();
        m_fleet.reset();
    }

    void opensOnTheDatasetsCurrentRow()
    {
        QCOMPARE(columnTexts(*m_vehicleGrid, "PLAKA"), QStringList({"01 BB 04", "06 AA 02", "34 ZZ 01", "35 MM 03"}));
        // The dataset still stands on its first row by ID, which the PLAKA sort puts at view row
        // 2.
        QCOMPARE(currentPlate(), QStringLiteral("34 ZZ 01"));
        QCOMPARE(m_vehicleGrid->view()->currentIndex().row(), 2);
        QCOMPARE(columnTexts(*m_tyreGrid, "SERI_NO"), QStringList({"T10", "T11"}));
    }

    void selectingARowMovesTheDatasetAndRereadsItsDetail_data()
    {
        QTest::addColumn<int>("viewRow");
        QTest::addColumn<Band>("band");
        QTest::addColumn<QString>("plate");
        QTest::addColumn<QStringList>("tyres");
        // PLAKA sits in the left fixed band and MARKA in the middle one, so the rows are clicked
        // through both kinds of band.
        QTest::newRow("first row, scrolling band")
            << 0 << Band::Middle << "01 BB 04" << QStringList({"T40", "T41", "T42"});
        QTest::newRow("second row, fixed band") << 1 << Band::Left << "06 AA 02" << QStringList({"T20"});
        // View row 3 is vehicle 3, which has no tyres, so the detail grid must go empty and have
        // no current row.
        QTest::newRow("no tyres") << 3 << Band::Middle << "35 MM 03" << QStringList();
    }

    void selectingARowMovesTheDatasetAndRereadsItsDetail()
    {
        QFETCH(int, viewRow);
        QFETCH(Band, band);
        QFETCH(QString, plate);
        QFETCH(QStringList, tyres);
        clickRow(m_vehicleGrid->view()->bandView(band), viewRow);
        QCOMPARE(currentPlate(), plate);
        QVERIFY(m_vehicleGrid->view()->selectionModel()->isRowSelected(viewRow, {}));
        QCOMPARE(columnTexts(*m_tyreGrid, "SERI_NO"), tyres);
        // The footer counts the detail's rows: three tyres show "3", none show "0".
        QCOMPARE(m_tyreGrid->footerText("SERI_NO"), QString::number(tyres.size()));
        // The detail's grid stands on the detail's first row, or on none.
        QCOMPARE(m_tyreGrid->view()->currentIndex().row(), tyres.isEmpty() ? -1 : 0);
        QCOMPARE(m_tyres->currentRow(), tyres.isEmpty() ? -1 : 0);
    }

    void keysWalkTheRowsInTheOrderShown()
    {
        m_vehicleGrid->view()->setFocus();
        // Starting on view row 2, Down reaches view row 3; in ID order the next vehicle would have
        // been 06 AA 02.
        QTest::keyClick(m_vehicleGrid->view(), Qt::Key_Down);
        QCOMPARE(currentPlate(), QStringLiteral("35 MM 03"));
        // Ctrl+Home goes to the first row shown, not to the first row by ID.
        QTest::keyClick(m_vehicleGrid->view(), Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(currentPlate(), QStringLiteral("01 BB 04"));
        QCOMPARE(columnTexts(*m_tyreGrid, "SERI_NO"), QStringList({"T40", "T41", "T42"}));
    }

    void movingTheDatasetMovesTheSelection()
    {
        QVERIFY(m_vehicles->locate("PLAKA", "06 AA 02"));
        QCOMPARE(m_vehicleGrid->view()->currentIndex().row(), 1);
        QVERIFY(m_vehicleGrid->view()->selectionModel()->isRowSelected(1, {}));
        QCOMPARE(columnTexts(*m_tyreGrid, "SERI_NO"), QStringList({"T20"}));

        m_vehicles->last();
        QCOMPARE(m_vehicleGrid->view()->currentIndex().row(), 0); // "01 BB 04" is the last by key
        QCOMPARE(columnTexts(*m_tyreGrid, "SERI_NO"), QStringList({"T40", "T41", "T42"}));
        // The tyre grid is unsorted, so dataset row 2, T42, is also view row 2.
        m_tyres->moveTo(2);
        QCOMPARE(m_tyreGrid->view()->currentIndex().row(), 2);
    }

    void aNewRowIsShownAndSelectedAndTheSelectionFollowsADelete()
    {
        m_vehicles->locate("PLAKA", "01 BB 04");
        m_tyres->moveTo(1);
        // insert() places the new row before the current one, T41, so it shows at view row 1 and
        // becomes current.
        m_tyres->insert();
        m_tyres->fieldByName("SERI_NO").setAsString("T43");
        // The footer already counts the row before it is posted.
        m_tyres->fieldByName("ARAC_ID").setAsInteger(4);
        QCOMPARE(columnTexts(*m_tyreGrid, "SERI_NO"), QStringList({"T40", "T43", "T41", "T42"}));
        QCOMPARE(m_tyreGrid->view()->currentIndex().row(), 1);
        QCOMPARE(m_tyreGrid->footerText("SERI_NO"), QStringLiteral("4"));
        m_tyres->post();

        m_tyres->moveTo(2); // T41
        // The dataset moves onto the next row, T42, which now sits at view row 2 after T40 and
        // T43.
        m_tyres->remove();
        QCOMPARE(columnTexts(*m_tyreGrid, "SERI_NO"), QStringList({"T40", "T43", "T42"}));
        QCOMPARE(m_tyres->fieldByName("SERI_NO").asString(), QStringLiteral("T42"));
        QCOMPARE(m_tyreGrid->view()->currentIndex().row(), 2);
        QCOMPARE(m_tyreGrid->footerText("SERI_NO"), QStringLiteral("3"));
    }

    // A delete moves the dataset onto the next row; when the filter hides that one, the first
    // row shown becomes current, not a row the user cannot see.
    void aDeleteNeverLeavesTheCurrentRowHidden()
    {
        m_vehicles->locate("PLAKA", "01 BB 04");
        m_tyreGrid->setFilterText("MARKA", "o"); // Bridgestone and Goodyear, not Petlas
        QCOMPARE(columnTexts(*m_tyreGrid, "SERI_NO"), QStringList({"T40", "T41"}));
        m_tyres->moveTo(1); // T41
        // Only T42 is hidden, so T41 is row 1 in the dataset and in the filtered view alike.
        m_tyres->remove();
        QCOMPARE(columnTexts(*m_tyreGrid, "SERI_NO"), QStringList({"T40"}));
        QCOMPARE(m_tyres->fieldByName("SERI_NO").asString(), QStringLiteral("T40"));
        QCOMPARE(m_tyreGrid->view()->currentIndex().row(), 0);
    }
};

// QTEST_MAIN builds a QApplication, which the widgets need.
QTEST_MAIN(TestDataGridSelection)
#include "tst_data_grid_selection.moc"
