/*
 * Tests the banded view of DataGrid: columns given Band::Left or Band::Right appear in fixed views
 * laid over the edges of the middle scrolling view. initTestCase fills 200 tyre rows once. init
 * builds a fresh grid of eight columns, two in the left band and one in the right, with a filter
 * row, 23-pixel captions and tinted alternate rows, and shows it at 600 by 400 so the middle band
 * must scroll sideways; cleanup destroys it. The tests check that geometry, scrolling, widths,
 * column moves, hiding, tinting, header heights and repainting stay in step across left(), right()
 * and view().
 */
#include "tests/support/fleet_rows.h"
#include "tests/support/widgets/grid_driving.h"
#include "ui/grid/data_grid.h"
#include "ui/grid/grid_bands.h"
#include "ui/grid/grid_header.h"
#include "ui/grid/grid_proxy_model.h"

#include <QAccessible>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

using namespace pelvo;
using ui::Band;
using ui::DataGrid;
using ui::GridColumn;
using ui::GridTableView;

namespace {

// Every second row is painted with this colour, and pixels are compared against it, so it has to
// differ from the palette's base colour.
const QColor kTint(240, 251, 255);

// Walks the header in visual order and maps each position to its logical column, skipping hidden
// ones, so the list reads as the user sees it from left to right.
QStringList shownCaptions(const QTableView *view)
{
    QStringList fields;
    const QHeaderView *header = view->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!view->isColumnHidden(logical))
            fields << view->model()->headerData(logical, Qt::Horizontal).toString();
    }
    return fields;
}

QStringList fieldsOf(const QList<GridColumn> &columns)
{
    QStringList fields;
    for (const GridColumn &column : columns)
        fields << column.field;
    return fields;
}

// Counts the paintings of the viewports it watches.
class PaintCounter : public QObject {
public:
    // A single total across every viewport it is installed on.
    int paints = 0;

protected:
    // Returns false so painting goes ahead; the filter only counts.
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

} // namespace

// The inventory's tyre grid: two fixed bands around a wide scrolling one.
class TestDataGridBands : public QObject {
    Q_OBJECT

    std::unique_ptr<FleetRows> m_fleet;
    std::unique_ptr<db::Dataset> m_tyres;
    std::unique_ptr<DataGrid> m_grid;

    ui::BandedTableView *view() const { return m_grid->view(); }
    GridTableView *left() const { return view()->bandView(Band::Left); }
    GridTableView *right() const { return view()->bandView(Band::Right); }

    // A view lays out and paints a change over a few turns of the event loop.
    static void settle()
    {
        // One pass can leave events posted by the handlers of earlier ones, so a few passes let
        // layout and painting finish.
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
    }

private slots:
    void initTestCase()
    {
        m_fleet = std::make_unique<FleetRows>();
        // 200 rows give the vertical bar a range above 100. Serials are zero-padded to three
        // digits (S001 to S200), and DURUM cycles 1, 2, 0, so row 0 (id 1) holds 1.
        for (int id = 1; id <= 200; ++id)
            m_fleet->tyre(id, QVariant(), "Marka " + QString::number(id), QString("S%1").arg(id, 3, 10, QChar('0')),
                          id % 3);
        m_tyres = m_fleet->dataset("SELECT * FROM LASTIK ORDER BY ID", "LASTIK", "GEN_LASTIK_ID");
        m_fleet->transaction().commitRetaining();
    }

    void init()
    {
        m_grid = std::make_unique<DataGrid>("Lastik envanteri");
        // Held order mixes the bands. The shown order groups the left band first (SERI_NO and
        // DOT_NO, 95 + 95 = 190 wide), then the middle columns, then DURUM.
        m_grid->setColumns({
            {.field = "SERI_NO", .caption = "Lastik Seri No", .width = 95, .band = Band::Left},
            {.field = "DURUM",
             .caption = "Durumu",
             .width = 95,
             .band = Band::Right,
             .valueTexts = {{0, "YENİ"}, {1, "TAKILMIŞ"}, {2, "KAPLAMA"}}},
            {.field = "MARKA", .caption = "Lastik Marka", .width = 125},
            {.field = "MODEL", .caption = "Model", .width = 125},
            {.field = "EBAT", .caption = "Ebat", .width = 120},
            {.field = "DESEN", .caption = "Desen", .width = 120},
            {.field = "DOT_NO", .caption = "Dot No", .width = 95, .band = Band::Left},
            {.field = "ACIKLAMA", .caption = "Açıklama", .width = 250},
        });
        m_grid->setFilterRowVisible(true);
        m_grid->setHeaderHeight(23);
        m_grid->setAlternateRowColor(kTint);
        m_grid->setDataset(m_tyres.get());
        m_tyres->close();
        m_tyres->open();
        // Middle columns total 125 + 125 + 120 + 120 + 250 = 740; with the 285 fixed pixels this
        // exceeds 600, so sideways scrolling exists.
        showGrid(*m_grid, 600, 400);
    }

    void cleanup() { m_grid.reset(); }

    void cleanupTestCase()
    {
        // The dataset goes before the fleet it came from.
        m_tyres.reset();
        m_fleet.reset();
    }

    void eachBandShowsItsOwnColumns()
    {
        QCOMPARE(shownCaptions(left()), QStringList({"Lastik Seri No", "Dot No"}));
        QCOMPARE(shownCaptions(right()), QStringList({"Durumu"}));
        QCOMPARE(fieldsOf(m_grid->shownColumns()),
                 QStringList({"SERI_NO", "DOT_NO", "MARKA", "MODEL", "EBAT", "DESEN", "ACIKLAMA", "DURUM"}));
        // The fixed bands lie over the edges of the scrolling one, as wide as their columns.
        const QRect area = view()->viewport()->geometry();
        QCOMPARE(left()->geometry().left(), area.left());
        QCOMPARE(left()->width(), 190);
        QCOMPARE(right()->width(), 95);
        QCOMPARE(right()->geometry().right(), area.right());
        QCOMPARE(left()->viewport()->height(), view()->viewport()->height());
        // A code shown through its text in the right band.
        const QModelIndex condition = m_grid->proxyModel()->index(0, m_grid->columnIndex("DURUM"));
        QCOMPARE(right()->model()->data(condition).toString(), QStringLiteral("TAKILMIŞ"));
        QVERIFY(right()->visualRect(condition).isValid());
        // One selection model is shared, so a selection made in any band shows in all of them.
        QCOMPARE(left()->selectionModel(), view()->selectionModel());
        // Each band's accessible name is the grid's title plus a suffix for the band.
        QCOMPARE(QAccessible::queryAccessibleInterface(left())->text(QAccessible::Name),
                 QStringLiteral("Lastik envanteri - sol sabit kolonlar"));
    }

    void theMiddleScrollsBetweenTheFixedBands()
    {
        QScrollBar *sideways = view()->horizontalScrollBar();
        QVERIFY(sideways->maximum() > 0);
        const int leftX = view()->shownColumnX(m_grid->columnIndex("SERI_NO"));
        const int rightX = view()->shownColumnX(m_grid->columnIndex("DURUM"));
        const int brandX = view()->shownColumnX(m_grid->columnIndex("MARKA"));
        // The first middle column starts just past the 190-pixel left band.
        QCOMPARE(brandX, 190);
        sideways->setValue(sideways->maximum());
        QCOMPARE(view()->shownColumnX(m_grid->columnIndex("SERI_NO")), leftX);
        QCOMPARE(view()->shownColumnX(m_grid->columnIndex("DURUM")), rightX);
        // At full scroll the fixed columns stay put, while MARKA moves left by exactly the scroll
        // range.
        QCOMPARE(view()->shownColumnX(m_grid->columnIndex("MARKA")), brandX - sideways->maximum());
        // Scrolled to the end, the last scrolling column ends where the right band begins.
        const int notes = m_grid->columnIndex("ACIKLAMA");
        QCOMPARE(view()->shownColumnX(notes) + view()->columnWidth(notes), view()->bandLeft(Band::Right));
        // The filter cells of the fixed bands stay with their columns.
        QCOMPARE(m_grid->filterEditor("SERI_NO")->mapTo(m_grid.get(), QPoint()).x(),
                 view()->viewport()->mapTo(m_grid.get(), QPoint(leftX, 0)).x());
        QCOMPARE(m_grid->filterEditor("ACIKLAMA")->mapTo(m_grid.get(), QPoint()).x(),
                 view()->viewport()->mapTo(m_grid.get(), QPoint(view()->shownColumnX(notes), 0)).x());
    }

    void allBandsScrollDownTogether()
    {
        QScrollBar *down = view()->verticalScrollBar();
        // A range above 100 makes 120 a reachable value.
        QVERIFY(down->maximum() > 100);
        down->setValue(120);
        // Setting the middle bar carries every band's bar to the same value.
        QCOMPARE(left()->verticalScrollBar()->value(), 120);
        QCOMPARE(right()->verticalScrollBar()->value(), 120);
        QCOMPARE(left()->rowAt(0), view()->rowAt(0));
        QCOMPARE(right()->rowAt(0), view()->rowAt(0));
        // Scrolling over a fixed band moves the others too.
        left()->verticalScrollBar()->setValue(40);
        // Syncing works both ways: a fixed band's bar drives the middle one.
        QCOMPARE(down->value(), 40);
        QCOMPARE(right()->rowAt(0), view()->rowAt(0));
        // Keys in the scrolling view bring the row into sight in every band.
        const QModelIndex last = m_grid->proxyModel()->index(199, m_grid->columnIndex("MARKA"));
        view()->setCurrentIndex(last);
        // Making row 199 current scrolls it into sight, and the fixed bands follow.
        QVERIFY(view()->viewport()->rect().contains(view()->visualRect(last)));
        QCOMPARE(left()->verticalScrollBar()->value(), down->value());
        QCOMPARE(left()->rowAt(0), view()->rowAt(0));
    }

    void widthsStayTheSameInEveryBand()
    {
        m_grid->setColumnWidth("SERI_NO", 140);
        // A width set through the grid reaches both the left band and the middle view.
        QCOMPARE(left()->columnWidth(m_grid->columnIndex("SERI_NO")), 140);
        QCOMPARE(view()->columnWidth(m_grid->columnIndex("SERI_NO")), 140);
        // The left band grows to 140 + 95 = 235, and the filter editor takes the new width.
        QCOMPARE(left()->width(), 235);
        QCOMPARE(m_grid->filterEditor("SERI_NO")->width(), 140);

        // The user sizing a fixed band's column.
        right()->horizontalHeader()->resizeSection(m_grid->columnIndex("DURUM"), 60);
        // A resize in the right band's header reaches the middle view and the grid.
        QCOMPARE(view()->columnWidth(m_grid->columnIndex("DURUM")), 60);
        QCOMPARE(m_grid->columnWidth("DURUM"), 60);
        // The right band shrinks to 60 but stays aligned with the viewport's right edge.
        QCOMPARE(right()->width(), 60);
        QCOMPARE(right()->geometry().right(), view()->viewport()->geometry().right());
    }

    void columnsMoveWithinTheirBandOnly()
    {
        QHeaderView *middle = view()->horizontalHeader();
        const int brand = m_grid->columnIndex("MARKA");
        // "Lastik Marka" after "Ebat": allowed, and seen in every band.
        middle->moveSection(middle->visualIndex(brand), middle->visualIndex(m_grid->columnIndex("EBAT")));
        const QStringList moved = {"SERI_NO", "DOT_NO", "MODEL", "EBAT", "MARKA", "DESEN", "ACIKLAMA", "DURUM"};
        QCOMPARE(fieldsOf(m_grid->shownColumns()), moved);
        // The left band's header mirrors the middle header's visual order.
        QCOMPARE(left()->horizontalHeader()->visualIndex(brand), middle->visualIndex(brand));
        // MARKA is now third among the middle columns, after MODEL and EBAT, counting from 0.
        QCOMPARE(m_grid->columns().at(brand).bandPosition, 2);

        // Into the fixed left band: taken back.
        middle->moveSection(middle->visualIndex(brand), 0);
        QCOMPARE(fieldsOf(m_grid->shownColumns()), moved);
        // Visual 0 lies inside the left band, so MARKA goes back to 4, where it was.
        QCOMPARE(middle->visualIndex(brand), 4);

        // Programmatically, by place in the band.
        m_grid->setColumnBandPosition("DOT_NO", 0);
        QCOMPARE(shownCaptions(left()), QStringList({"Dot No", "Lastik Seri No"}));
    }

    void hiddenColumnsLeaveTheirBand()
    {
        m_grid->setColumnVisible("DOT_NO", false);
        QCOMPARE(shownCaptions(left()), QStringList({"Lastik Seri No"}));
        // The left band narrows to SERI_NO's 95, and DOT_NO's filter cell hides with its column.
        QCOMPARE(left()->width(), 95);
        QVERIFY(!m_grid->filterEditor("DOT_NO")->isVisible());
        QVERIFY(!fieldsOf(m_grid->shownColumns()).contains("DOT_NO"));
        QVERIFY(!m_grid->isColumnVisible("DOT_NO"));
        m_grid->setColumnVisible("DOT_NO", true);
        QCOMPARE(left()->width(), 190);
        // The hidden column keeps its 95 width, so showing it again restores the 190-pixel band.
        QCOMPARE(m_grid->columnWidth("DOT_NO"), 95);
    }

    void everySecondRowIsTinted()
    {
        // With no selection and no current cell, no highlight covers the sampled pixels.
        view()->clearSelection();
        view()->selectionModel()->clearCurrentIndex();
        // An empty cell of the scrolling band and one of the fixed band, rows 0 to 3.
        const int notes = m_grid->columnIndex("ACIKLAMA");
        // Brings ACIKLAMA into sight so its cells appear in the grab of the middle viewport.
        view()->scrollTo(m_grid->proxyModel()->index(0, notes));
        QApplication::processEvents();
        const QImage middle = view()->viewport()->grab().toImage();
        const QImage fixed = left()->viewport()->grab().toImage();
        for (int row = 0; row < 4; ++row) {
            // Samples the vertical middle of each row.
            const int y = view()->rowViewportPosition(row) + view()->rowHeight(row) / 2;
            // Odd rows carry the tint, and even rows the palette's base colour.
            const QColor expected = row % 2 == 1 ? kTint : view()->palette().color(QPalette::Base);
            const QPoint inNotes(view()->columnViewportPosition(notes) + view()->columnWidth(notes) / 2, y);
            QCOMPARE(middle.pixelColor(inNotes), expected);
            // The left band is sampled just inside its right edge, at the same row heights as the
            // middle view.
            QCOMPARE(fixed.pixelColor(QPoint(left()->width() - 3, y)).rgb(), expected.rgb());
        }
    }

    void captionsHaveTheirHeightAndRowsLineUp()
    {
        for (GridTableView *band : view()->views()) {
            QCOMPARE(band->gridHeader()->captionHeight(), 23);
            // Each band's header is the 23-pixel caption plus the filter editor's height.
            QCOMPARE(band->horizontalHeader()->height(), 23 + m_grid->filterEditor("SERI_NO")->height());
        }
        // With the filter row hidden, every header shrinks to just the caption.
        m_grid->setFilterRowVisible(false);
        for (GridTableView *band : view()->views())
            QCOMPARE(band->horizontalHeader()->height(), 23);
        // The first row's global y matches across bands, so rows line up side by side.
        const int firstRow = view()->viewport()->mapToGlobal(QPoint(0, view()->rowViewportPosition(0))).y();
        QCOMPARE(left()->viewport()->mapToGlobal(QPoint(0, left()->rowViewportPosition(0))).y(), firstRow);
        QCOMPARE(right()->viewport()->mapToGlobal(QPoint(0, right()->rowViewportPosition(0))).y(), firstRow);
    }

    // A list arriving in slices: rows appended below the last row in sight repaint nothing
    // in sight, only the scroll range grows; rows appended into a view not yet full show.
    void rowsArrivingInSlices_data()
    {
        QTest::addColumn<int>("firstRows");
        QTest::addColumn<bool>("inSight");
        QTest::newRow("below the rows in sight") << 100 << false;
        QTest::newRow("into a view not yet full") << 3 << true;
    }

    void rowsArrivingInSlices()
    {
        QFETCH(int, firstRows);
        QFETCH(bool, inSight);
        m_tyres->close();
        // Only the first rows are loaded, and the slice is appended later with fetchMoreRows.
        m_tyres->openFirstRows(firstRows);
        settle();
        // The scroll range before the append, for the later check that it grows.
        const int range = view()->verticalScrollBar()->maximum();
        // Installed after settling, so paints from the reopen are not counted.
        PaintCounter counter;
        for (GridTableView *band : view()->views())
            band->viewport()->installEventFilter(&counter);
        QVERIFY(m_tyres->fetchMoreRows(50));
        settle();
        QCOMPARE(m_grid->proxyModel()->rowCount(), firstRows + 50);
        // 100 rows fill the 400-pixel view, so rows appended below it paint nothing; 3 rows leave
        // room, so appended rows paint.
        QCOMPARE(counter.paints > 0, inSight);
        QVERIFY(view()->verticalScrollBar()->maximum() > range);
        // Row index firstRows is the first appended row, which lies in sight only when the view
        // was not yet full.
        const QRect firstAppended = view()->visualRect(m_grid->proxyModel()->index(firstRows, 0));
        QCOMPARE(firstAppended.intersects(view()->viewport()->rect()), inSight);
    }
};

QTEST_MAIN(TestDataGridBands)
#include "tst_data_grid_bands.moc"
