/*
 * Tests storing a grid's layout to a file and restoring it onto another grid. The layout covers
 * column order within bands, visibility, widths and sort. The filter is not stored. Rewriting a
 * file keeps its unrelated lines, updates each column section in place and writes CRLF line ends.
 * Restoring from a missing file returns false and changes nothing. designColumns gives the
 * starting columns, and rearrangedGrid applies a user's changes to them.
 */
#include "tests/support/fleet_rows.h"
#include "tests/support/widgets/grid_driving.h"
#include "ui/grid/data_grid.h"
#include "ui/grid/grid_layout_store.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace pelvo;
using ui::Band;
using ui::DataGrid;
using ui::GridColumn;

namespace {

// SERI_NO is in the left band and DURUM in the right; the other three are in the default band.
QList<GridColumn> designColumns()
{
    return {
        {.field = "SERI_NO", .caption = "Seri No", .width = 80, .band = Band::Left},
        {.field = "MARKA", .caption = "Lastik Marka"},
        {.field = "DOT_NO", .caption = "Dot No"},
        {.field = "FIYAT", .caption = "Fiyatı", .mask = QString(",0.00")},
        {.field = "DURUM", .caption = "Durumu", .band = Band::Right},
    };
}

// Lists the visible columns' fields in the order they are shown.
QStringList shownFields(const DataGrid &grid)
{
    QStringList fields;
    for (const GridColumn &column : grid.shownColumns())
        fields << column.field;
    return fields;
}

// Returns an empty array if the file cannot be opened, so any content check on it fails.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestGridLayoutStore : public QObject {
    Q_OBJECT

    std::unique_ptr<FleetRows> m_fleet;
    std::unique_ptr<db::Dataset> m_tyres;
    QTemporaryDir m_dir;

    // Every grid built here shares the one dataset that was opened in initTestCase.
    std::unique_ptr<DataGrid> makeGrid(const QList<GridColumn> &columns)
    {
        auto grid = std::make_unique<DataGrid>("Lastik listesi");
        grid->setColumns(columns);
        grid->setDataset(m_tyres.get());
        showGrid(*grid);
        return grid;
    }

    // The design layout rearranged the way a user would: "Fiyatı" moved to the front of
    // its band, "Lastik Marka" hidden and widened, "Seri No" narrowed, sorted by price
    // downwards, a filter typed.
    std::unique_ptr<DataGrid> rearrangedGrid()
    {
        auto grid = makeGrid(designColumns());
        // Moves FIYAT to position 0 of its own band, which puts it just after SERI_NO, since that
        // column is in the left band.
        grid->setColumnBandPosition("FIYAT", 0);
        grid->setColumnVisible("MARKA", false);
        grid->setColumnWidth("MARKA", 170);
        grid->setColumnWidth("SERI_NO", 140);
        grid->sortBy("FIYAT", Qt::DescendingOrder);
        grid->setFilterText("DOT_NO", "ZZTOP");
        return grid;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_fleet = std::make_unique<FleetRows>();
        m_fleet->tyre(1, QVariant(), "Şahin", "S1", 0, 2000.0);
        m_fleet->tyre(2, QVariant(), "Çelik", "S2", 1, 30.0);
        m_fleet->tyre(3, QVariant(), "Işık", "S3", 0, 500.0);
        m_tyres = m_fleet->dataset("SELECT * FROM LASTIK ORDER BY ID", "LASTIK", "GEN_LASTIK_ID");
        m_fleet->transaction().commitRetaining();
        m_tyres->open();
    }

    void restoresOntoAGridWithOneColumnFewer()
    {
        // Each test uses its own file name in the shared temporary folder.
        const QString file = m_dir.filePath("Hareket");
        QVERIFY(ui::storeGridLayout(*rearrangedGrid(), file));

        QList<GridColumn> fewer = designColumns();
        fewer.removeAt(2); // DOT_NO is gone from this version of the list
        auto grid = makeGrid(fewer);
        // The stored DOT_NO entry has no column to apply to and must not stop the rest from being
        // restored.
        QVERIFY(ui::restoreGridLayout(*grid, file));

        QCOMPARE(shownFields(*grid), QStringList({"SERI_NO", "FIYAT", "DURUM"}));
        QVERIFY(!grid->isColumnVisible("MARKA"));
        QCOMPARE(grid->columnWidth("MARKA"), 170);
        QCOMPARE(grid->columnWidth("SERI_NO"), 140);
        QCOMPARE(grid->sortField(), QString("FIYAT"));
        QCOMPARE(grid->sortOrder(), Qt::DescendingOrder);
        // Descending by price gives 2000 (S1), 500 (S3), then 30 (S2).
        QCOMPARE(columnTexts(*grid, "SERI_NO"), QStringList({"S1", "S3", "S2"}));
        // Showing the hidden column again puts it back at its stored place.
        grid->setColumnVisible("MARKA", true);
        QCOMPARE(shownFields(*grid), QStringList({"SERI_NO", "FIYAT", "MARKA", "DURUM"}));
    }

    void filterIsNotStored()
    {
        const QString file = m_dir.filePath("Filtre");
        QVERIFY(ui::storeGridLayout(*rearrangedGrid(), file));
        // The filter text does not appear in the file, and the restored grid shows all three rows.
        QVERIFY(!readFile(file).contains("ZZTOP"));
        auto grid = makeGrid(designColumns());
        QVERIFY(ui::restoreGridLayout(*grid, file));
        QCOMPARE(grid->filterText("DOT_NO"), QString());
        QCOMPARE(columnTexts(*grid, "SERI_NO").size(), 3);
    }

    void fileIsUpdatedInPlace()
    {
        const QString file = m_dir.filePath("Olcum");
        // Starts from a file with a comment line, an unrelated section and an unknown key inside
        // Column.MARKA. All of these must survive two stores.
        writeFile(file, "; elle yazıldı\r\n[Başka]\r\nAnahtar=Değer\r\n\r\n[Column.MARKA]\r\nWidth=55\r\nEski=1\r\n");
        auto grid = rearrangedGrid();
        QVERIFY(ui::storeGridLayout(*grid, file));
        grid->setColumnWidth("MARKA", 90);
        QVERIFY(ui::storeGridLayout(*grid, file));

        const QByteArray text = readFile(file);
        QVERIFY(text.startsWith("; elle yazıldı\r\n[Başka]\r\nAnahtar=Değer\r\n"));
        QVERIFY(text.contains("Eski=1\r\n"));
        // The second store updates the MARKA section instead of adding another one.
        QCOMPARE(text.count("[Column.MARKA]"), 1);
        // Five Width keys means one per design column, with the hand-written Width=55 replaced
        // rather than repeated.
        QCOMPARE(text.count("Width="), 5);
        QVERIFY(text.contains("[Column.MARKA]\r\nWidth=90\r\n"));
        // Every line break is CRLF, including in the lines that were rewritten.
        QCOMPARE(text.count("\n"), text.count("\r\n"));
    }

    void missingFileLeavesTheLayout()
    {
        auto grid = rearrangedGrid();
        // Restore returns false, keeps the rearranged order and filter, and does not create the
        // file.
        QVERIFY(!ui::restoreGridLayout(*grid, m_dir.filePath("yok")));
        QCOMPARE(shownFields(*grid), QStringList({"SERI_NO", "FIYAT", "DOT_NO", "DURUM"}));
        QCOMPARE(grid->filterText("DOT_NO"), QString("ZZTOP"));
        QVERIFY(!QFile::exists(m_dir.filePath("yok")));
    }
};

QTEST_MAIN(TestGridLayoutStore)
#include "tst_grid_layout_store.moc"
