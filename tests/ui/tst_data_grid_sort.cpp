/*
 * Sorts a tyre grid by each kind of column it shows (text, decimal, date and coded value) and
 * checks the resulting rows by their serial numbers. Nine tyres are committed once, with nulls,
 * ties and accented makes placed so that every ordering differs. init builds a new grid over the
 * shared dataset and rereads it, and cleanup rolls back what a test edited. A sort is set through
 * sortBy or by clicking captions in any band, and it must survive a reread, a filter and an edit.
 */
#include "tests/support/fleet_rows.h"
#include "tests/support/widgets/grid_driving.h"
#include "ui/grid/data_grid.h"
#include "ui/grid/grid_bands.h"
#include "ui/grid/grid_proxy_model.h"

#include <QHeaderView>
#include <QTest>

using namespace pelvo;
using ui::Band;
using ui::DataGrid;

class TestDataGridSort : public QObject {
    Q_OBJECT

    std::unique_ptr<FleetRows> m_fleet;
    // Shared by all tests and left open between them; init closes and reopens it.
    std::unique_ptr<db::Dataset> m_tyres;
    std::unique_ptr<DataGrid> m_grid;

private slots:
    void initTestCase()
    {
        m_fleet = std::make_unique<FleetRows>();
        // Inserted in an order that is none of the orders tested.
        m_fleet->tyre(1, QVariant(), "Şahin", "S1", 0, 2000.0, QDate(2024, 3, 5));
        m_fleet->tyre(2, QVariant(), "Çelik", "S2", 1, 30.0, QDate(2023, 12, 31));
        m_fleet->tyre(3, QVariant(), "İnci", "S3", 2, 100.5, QDate(2025, 1, 1));
        m_fleet->tyre(4, QVariant(), "Cesur", "S4", 0, -5.0, QVariant());
        m_fleet->tyre(5, QVariant(), "Işık", "S5", 5, QVariant(), QDate(2024, 2, 29));
        m_fleet->tyre(6, QVariant(), "Sağlam", "S6", 1, 100.5, QDate(2024, 3, 5));
        m_fleet->tyre(7, QVariant(), "Üstün", "S7", 0, 1000000.0, QDate(2024, 11, 30));
        m_fleet->tyre(8, QVariant(), "Uğur", "S8", 2, 9.99, QDate(2024, 3, 6));
        m_fleet->tyre(9, QVariant(), QString(), "S9", 0, 0.0, QDate(1999, 1, 1));
        m_tyres = m_fleet->dataset("SELECT * FROM LASTIK ORDER BY ID", "LASTIK", "GEN_LASTIK_ID");
        m_fleet->transaction().commitRetaining();
    }

    void init()
    {
        m_grid = std::make_unique<DataGrid>("Lastik listesi");
        m_grid->setColumns({
            {.field = "SERI_NO", .caption = "Lastik Seri No", .band = Band::Left},
            {.field = "MARKA", .caption = "Lastik Marka"},
            {.field = "FIYAT", .caption = "Fiyatı", .mask = QString(",0.00")},
            {.field = "GARANTI_BITIS_TARIHI", .caption = "Garanti Bitiş Tarihi"},
            {.field = "DURUM", .caption = "Durumu", .band = Band::Right, .valueTexts = {{0, "YENİ"}, {1, "TAKILMIŞ"}}},
        });
        m_grid->setDataset(m_tyres.get());
        // Rereads the rows that the previous cleanup's rollback left, so each test sees the
        // committed nine.
        m_tyres->close();
        m_tyres->open();
        showGrid(*m_grid);
    }

    // Each test starts from the rows above: what one wrote is withdrawn.
    void cleanup()
    {
        m_grid.reset();
        m_fleet->transaction().rollbackRetaining();
    }

    void cleanupTestCase()
    {
        m_tyres.reset();
        m_fleet.reset();
    }

    void keepsTheDatasetsOrderUnsorted()
    {
        QCOMPARE(columnTexts(*m_grid, "SERI_NO"), QStringList({"S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8", "S9"}));
        // An empty sortField means no sort: the grid shows the dataset's own ID order.
        QVERIFY(m_grid->sortField().isEmpty());
    }

    // Under FIYAT, S3 and S6 both cost 100.5 and stay S3 before S6 in both directions.
    void sortsByColumnBothWays_data()
    {
        // Rows named by serial number; equal values keep the dataset's order both ways.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("ascending");
        QTest::addColumn<QStringList>("descending");

        // Turkish collation: C < Ç, I < İ, S < Ş, U < Ü; the empty make first.
        QTest::newRow("text") << "MARKA" << QStringList({"S9", "S4", "S2", "S5", "S3", "S6", "S1", "S8", "S7"})
                              << QStringList({"S7", "S8", "S1", "S6", "S3", "S5", "S2", "S4", "S9"});
        // By value, not by text ("1,000,000.00" < "100.50" as text); the empty price first.
        QTest::newRow("decimal") << "FIYAT" << QStringList({"S5", "S4", "S9", "S8", "S2", "S3", "S6", "S1", "S7"})
                                 << QStringList({"S7", "S1", "S3", "S6", "S2", "S8", "S9", "S4", "S5"});
        // By time, not by text ("05.03.2024" < "31.12.2023" as text).
        QTest::newRow("date") << "GARANTI_BITIS_TARIHI"
                              << QStringList({"S4", "S9", "S2", "S5", "S1", "S6", "S8", "S7", "S3"})
                              << QStringList({"S3", "S7", "S8", "S1", "S6", "S5", "S2", "S9", "S4"});
        // By code, whatever its text.
        QTest::newRow("code") << "DURUM" << QStringList({"S1", "S4", "S7", "S9", "S2", "S6", "S3", "S8", "S5"})
                              << QStringList({"S5", "S3", "S8", "S2", "S6", "S1", "S4", "S7", "S9"});
    }

    void sortsByColumnBothWays()
    {
        QFETCH(QString, field);
        QFETCH(QStringList, ascending);
        QFETCH(QStringList, descending);
        m_grid->sortBy(field, Qt::AscendingOrder);
        QCOMPARE(columnTexts(*m_grid, "SERI_NO"), ascending);
        QCOMPARE(m_grid->sortField(), field);
        m_grid->sortBy(field, Qt::DescendingOrder);
        QCOMPARE(columnTexts(*m_grid, "SERI_NO"), descending);
        QCOMPARE(m_grid->sortOrder(), Qt::DescendingOrder);
    }

    void clickingACaptionSortsAndClickingAgainTurnsTheOrder()
    {
        // A first click on a caption sorts ascending, so S4, which has no date, comes first.
        clickCaption(*m_grid, "GARANTI_BITIS_TARIHI");
        QCOMPARE(m_grid->sortField(), QStringLiteral("GARANTI_BITIS_TARIHI"));
        QCOMPARE(m_grid->sortOrder(), Qt::AscendingOrder);
        QCOMPARE(columnTexts(*m_grid, "SERI_NO").first(), QStringLiteral("S4"));
        QCOMPARE(m_grid->view()->horizontalHeader()->sortIndicatorSection(),
                 m_grid->columnIndex("GARANTI_BITIS_TARIHI"));

        // A second click on the same caption turns the order, and S3, with the latest date, leads.
        clickCaption(*m_grid, "GARANTI_BITIS_TARIHI");
        QCOMPARE(m_grid->sortOrder(), Qt::DescendingOrder);
        QCOMPARE(columnTexts(*m_grid, "SERI_NO").first(), QStringLiteral("S3"));
        QCOMPARE(m_grid->view()->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);

        // Captions in the fixed bands sort too.
        clickCaption(*m_grid, "SERI_NO");
        QCOMPARE(m_grid->sortField(), QStringLiteral("SERI_NO"));
        clickCaption(*m_grid, "DURUM");
        QCOMPARE(m_grid->sortField(), QStringLiteral("DURUM"));
        // The indicator shows on the right band's own header, at the grid's column number for
        // DURUM.
        QCOMPARE(m_grid->view()->bandView(Band::Right)->horizontalHeader()->sortIndicatorSection(),
                 m_grid->columnIndex("DURUM"));
    }

    void theSortOutlivesARereadAndFollowsEdits()
    {
        // A history list: newest first, whatever the query's order.
        m_grid->sortBy("GARANTI_BITIS_TARIHI", Qt::DescendingOrder);
        // The sort stays in force across close and open.
        m_tyres->close();
        m_tyres->open();
        QCOMPARE(columnTexts(*m_grid, "SERI_NO").first(), QStringLiteral("S3"));
        // After the reread the dataset stands on its first row, S1, and the view's current row is
        // wherever the sort put S1, not view row 0.
        QCOMPARE(m_grid->view()->currentIndex().row(), m_grid->proxyModel()->viewRowOf(0));

        // An edited value keeps its row in place until the list is sorted again.
        m_tyres->moveTo(8); // S9, the oldest
        m_tyres->edit();
        m_tyres->fieldByName("GARANTI_BITIS_TARIHI").setAsDate(QDate(2030, 1, 1));
        m_tyres->post();
        // Until the list is sorted again, S9 stays at view row 7, the place its old date gave it.
        QCOMPARE(columnTexts(*m_grid, "SERI_NO").at(7), QStringLiteral("S9"));
        m_grid->sortBy("GARANTI_BITIS_TARIHI", Qt::DescendingOrder);
        QCOMPARE(columnTexts(*m_grid, "SERI_NO").first(), QStringLiteral("S9"));
    }

    void sortingWithinAFilter()
    {
        // The filter matches the code's shown text, so only the code-0 rows S1, S4, S7 and S9
        // remain.
        m_grid->setFilterText("DURUM", "yeni");
        m_grid->sortBy("MARKA", Qt::DescendingOrder);
        QCOMPARE(columnTexts(*m_grid, "MARKA"), QStringList({"Üstün", "Şahin", "Cesur", ""}));
        // An empty field drops the sort but keeps the filter, which returns the filtered rows to
        // ID order.
        m_grid->sortBy(QString());
        QCOMPARE(columnTexts(*m_grid, "SERI_NO"), QStringList({"S1", "S4", "S7", "S9"}));
    }
};

QTEST_MAIN(TestDataGridSort)
#include "tst_data_grid_sort.moc"
