/*
 * Checks grouping in the grid over a LEFT JOIN of tyre movements with their vehicle's plate.
 * Grouping by a column, set in code or by dragging its caption into the group-by box, puts a
 * header row "== Caption : value" above each group's rows in the proxy model. Groups close and
 * open by key, by a double click on the bar or by a click on its arrow. Closed groups drop their
 * rows from the view, but the footer count and sum and shownDatasetRows still cover every row that
 * passes the filter. The dataset is committed once and shared; init builds a fresh grid with left
 * and right bands, a filter row, the box and two footer summaries.
 */
#include "tests/support/fleet_rows.h"
#include "tests/support/widgets/grid_driving.h"
#include "tests/support/widgets/typing.h"
#include "ui/grid/data_grid.h"
#include "ui/grid/grid_bands.h"
#include "ui/grid/grid_header.h"
#include "ui/grid/grid_proxy_model.h"
#include "ui/grid/group_by_box.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace pelvo;
using pelvo::test::typeText;
using ui::Band;
using ui::DataGrid;
using ui::SummaryKind;

namespace {

// Field names in shown order, used to prove a drag into the box leaves the columns where they
// were.
QStringList fieldsOf(const QList<ui::GridColumn> &columns)
{
    QStringList fields;
    for (const ui::GridColumn &column : columns)
        fields << column.field;
    return fields;
}

} // namespace

// A movement list grouped by plate, with a count and a sum in its footer.
class TestDataGridGroups : public QObject {
    Q_OBJECT

    std::unique_ptr<FleetRows> m_fleet;
    std::unique_ptr<db::Dataset> m_movements;
    std::unique_ptr<DataGrid> m_grid;

    ui::GridProxyModel *rows() const { return m_grid->proxyModel(); }

    // Presses on a caption and lets go at `target`, a point given in grid coordinates.
    void dragCaption(const QString &field, const QPoint &target)
    {
        ui::GridHeader *header = m_grid->view()->gridHeader();
        const int column = m_grid->columnIndex(field);
        // The press is 10 px inside the caption's left edge, at half the caption's height, so it
        // lands on the caption and not on the filter row below it.
        const QPoint start(header->sectionViewportPosition(column) + 10, header->captionHeight() / 2);
        // The target is mapped from grid coordinates into the header viewport's, where the events
        // are sent.
        const QPoint end = header->viewport()->mapFrom(m_grid.get(), target);
        QTest::mousePress(header->viewport(), Qt::LeftButton, {}, start);
        // The middle move makes the press a drag before the release.
        QTest::mouseMove(header->viewport(), (start + end) / 2);
        QTest::mouseMove(header->viewport(), end);
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, end);
    }

private slots:
    void initTestCase()
    {
        m_fleet = std::make_unique<FleetRows>();
        m_fleet->vehicle(1, "34 A 1");
        m_fleet->vehicle(2, "06 B 2");
        m_fleet->movement(1, 10, 1, QDate(2024, 1, 10), "ÖN SOL", 100.0, "DEPODAN ARACA TAKILDI");
        m_fleet->movement(2, 11, 2, QDate(2024, 2, 10), "ÖN SAĞ", 250.5, "DEPODAN ARACA TAKILDI");
        m_fleet->movement(3, 10, 1, QDate(2024, 3, 10), "ÖN SOL", 40.0, "ARAÇTAKİ LASTİK HURDAYA GÖNDERİLDİ");
        m_fleet->movement(4, 12, 2, QDate(2024, 4, 10), "ARKA SOL", 9.5, "DEPODAN ARACA TAKILDI");
        // Movement 5 has no vehicle, so the join gives it a null PLAKA and it forms the empty
        // group.
        m_fleet->movement(5, 13, QVariant(), QDate(2024, 5, 10), QString(), 1000.0, "KAPLAMAYA GÖNDERİLDİ");
        // Movement 6 has a null cost; the other costs sum to 100 + 250.5 + 40 + 9.5 + 1000 =
        // 1,400.00.
        m_fleet->movement(6, 11, 2, QDate(2024, 6, 10), "ÖN SAĞ", QVariant(), "ARAÇTAKİ LASTİK HURDAYA GÖNDERİLDİ");
        m_movements =
            m_fleet->dataset("SELECT LASTIK_HAREKET.*, ARAC.PLAKA FROM LASTIK_HAREKET "
                             "LEFT JOIN ARAC ON (LASTIK_HAREKET.ARAC_ID = ARAC.ID) ORDER BY LASTIK_HAREKET.ID");
        m_fleet->transaction().commitRetaining();
    }

    void init()
    {
        m_grid = std::make_unique<DataGrid>("Lastik hareket listesi");
        m_grid->setColumns({
            {.field = "TARIH", .caption = "Tarih", .band = Band::Left},
            {.field = "PLAKA", .caption = "Plaka", .band = Band::Left},
            {.field = "POZISYON", .caption = "Lastik Pozisyon"},
            {.field = "MALIYET", .caption = "Maliyet", .mask = QString(",0.00")},
            {.field = "HAREKET_ACIKLAMA", .caption = "Hareket Açıklama", .width = 250, .band = Band::Right},
        });
        m_grid->setFilterRowVisible(true);
        m_grid->setGroupByBoxVisible(true);
        m_grid->addFooterSummary({.field = "TARIH", .kind = SummaryKind::Count, .mask = QString("Kayıt: ,0")});
        m_grid->addFooterSummary({.field = "MALIYET", .kind = SummaryKind::Sum, .mask = QString(",0.00")});
        m_grid->setDataset(m_movements.get());
        m_movements->close();
        m_movements->open();
        showGrid(*m_grid);
    }

    void cleanup() { m_grid.reset(); }

    void cleanupTestCase()
    {
        m_movements.reset();
        m_fleet.reset();
    }

    void rowsStandUnderTheirGroupAllOpen()
    {
        // Within a group the rows follow this sort: 06 B 2's movements from June, April and
        // February appear newest first.
        m_grid->sortBy("TARIH", Qt::DescendingOrder);
        m_grid->setGroupColumn("PLAKA");
        QCOMPARE(m_grid->groupColumn(), QStringLiteral("PLAKA"));
        // Groups in Turkish order of their value, the empty one first; rows in the sort order.
        QCOMPARE(columnTexts(*m_grid, "TARIH"),
                 QStringList({"== Plaka : ", "10.05.2024", "== Plaka : 06 B 2", "10.06.2024", "10.04.2024",
                              "10.02.2024", "== Plaka : 34 A 1", "10.03.2024", "10.01.2024"}));
        QCOMPARE(rows()->groupCount(), 3);
        for (int group = 0; group < 3; ++group)
            QVERIFY(rows()->isGroupExpanded(group));
        // What an export writes: every row, grouped.
        QCOMPARE(m_grid->shownDatasetRows(), std::vector<int>({4, 5, 3, 1, 2, 0}));
        QCOMPARE(m_grid->groupByBox()->findChild<QToolButton *>()->text(), QStringLiteral("Plaka"));
        QCOMPARE(m_grid->footerText("TARIH"), QStringLiteral("Kayıt: 6"));
        // The count covers all six movements; the sum leaves out the null cost of movement 6.
        QCOMPARE(m_grid->footerText("MALIYET"), QStringLiteral("1,400.00"));
    }

    void groupsCloseAndOpen()
    {
        m_grid->setGroupColumn("PLAKA");
        ui::GridTableView *fixed = m_grid->view()->bandView(Band::Left);
        // Keys on a group's header row.
        m_grid->view()->setCurrentIndex(rows()->index(rows()->viewRowOfGroup(1), 0));
        QTest::keyClick(m_grid->view(), Qt::Key_Left);
        QVERIFY(!rows()->isGroupExpanded(1));
        // With group 1 closed, the view holds group 0's header and its one row, group 1's header,
        // and group 2's header and its two rows.
        QCOMPARE(columnTexts(*m_grid, "PLAKA"),
                 QStringList({"== Plaka : ", "", "== Plaka : 06 B 2", "== Plaka : 34 A 1", "34 A 1", "34 A 1"}));
        QTest::keyClick(m_grid->view(), Qt::Key_Right);
        QVERIFY(rows()->isGroupExpanded(1));
        // Nine rows: three headers and six movements.
        QCOMPARE(rows()->rowCount(), 9);

        // A double click on the bar, in a fixed band.
        const int header = rows()->viewRowOfGroup(2);
        // TARIH is in Band::Left, so the bar is hit in the fixed band's view.
        const QRect bar = fixed->visualRect(rows()->index(header, m_grid->columnIndex("TARIH")));
        QTest::mouseDClick(fixed->viewport(), Qt::LeftButton, {}, bar.center());
        QVERIFY(!rows()->isGroupExpanded(2));
        // Closing 34 A 1 hides its two rows: 9 - 2 = 7.
        QCOMPARE(rows()->rowCount(), 7);
        // Closed groups still count: the footer covers every row that passes the filter.
        QCOMPARE(m_grid->footerText("TARIH"), QStringLiteral("Kayıt: 6"));
        QCOMPARE(m_grid->shownDatasetRows().size(), size_t(6));
        // A click on the arrow opens it again.
        QTest::mouseClick(fixed->viewport(), Qt::LeftButton, {}, QPoint(5, bar.center().y()));
        QVERIFY(rows()->isGroupExpanded(2));
        QCOMPARE(rows()->rowCount(), 9);
    }

    void selectingInsideGroupsMovesTheDataset()
    {
        m_grid->setGroupColumn("PLAKA");
        clickRow(m_grid->view(), 3); // the first movement of "06 B 2"
        QCOMPARE(m_movements->fieldByName("ID").asInteger(), 2);
        clickRow(m_grid->view(), 2); // a group header: no row of the dataset
        QCOMPARE(m_movements->fieldByName("ID").asInteger(), 2);
        // Dataset row 0 is movement 1 of 34 A 1, which sits after headers and rows at view rows 0
        // to 6, so it lands on view row 7.
        m_movements->moveTo(0);
        QCOMPARE(m_grid->view()->currentIndex().row(), 7);
    }

    void footerFiguresFollowTheFilter()
    {
        m_grid->setGroupColumn("PLAKA");
        // "hurda" keeps movements 3 and 6; the count is 2, the sum is 40 (movement 6's cost is
        // null), and the empty group, which has no rows left, disappears.
        typeText(m_grid->filterEditor("HAREKET_ACIKLAMA"), "hurda");
        QCOMPARE(m_grid->footerText("TARIH"), QStringLiteral("Kayıt: 2"));
        QCOMPARE(m_grid->footerText("MALIYET"), QStringLiteral("40.00"));
        QCOMPARE(columnTexts(*m_grid, "PLAKA"),
                 QStringList({"== Plaka : 06 B 2", "06 B 2", "== Plaka : 34 A 1", "34 A 1"}));
        m_grid->clearFilter();
        QCOMPARE(m_grid->footerText("MALIYET"), QStringLiteral("1,400.00"));
        // Only 250.5 contains "250", so the sum is 250.50.
        typeText(m_grid->filterEditor("MALIYET"), "250");
        QCOMPARE(m_grid->footerText("MALIYET"), QStringLiteral("250.50"));
    }

    void draggingACaptionIntoTheBoxGroupsByIt()
    {
        const QStringList order = fieldsOf(m_grid->shownColumns());
        ui::GroupByBox *box = m_grid->groupByBox();
        dragCaption("MALIYET", box->geometry().center());
        QCOMPARE(m_grid->groupColumn(), QStringLiteral("MALIYET"));
        // Neither a sort nor a move of the column.
        QVERIFY(m_grid->sortField().isEmpty());
        QCOMPARE(fieldsOf(m_grid->shownColumns()), order);
        // Group 0 is the empty value, from movement 6's null cost.
        QCOMPARE(rows()->groupText(0), QStringLiteral("Maliyet : "));

        // Let go elsewhere outside the header: nothing happens.
        dragCaption("POZISYON", QPoint(box->geometry().center().x(), m_grid->height() - 2));
        QCOMPARE(m_grid->groupColumn(), QStringLiteral("MALIYET"));
        QCOMPARE(fieldsOf(m_grid->shownColumns()), order);

        // The column's button in the box ends the grouping.
        QToolButton *ungroup = box->findChild<QToolButton *>();
        QCOMPARE(ungroup->text(), QStringLiteral("Maliyet"));
        ungroup->click();
        QVERIFY(m_grid->groupColumn().isEmpty());
        // With no grouping, only the six movements remain and no header rows.
        QCOMPARE(rows()->rowCount(), 6);
        QVERIFY(!ungroup->isVisible());
    }
};

QTEST_MAIN(TestDataGridGroups)
#include "tst_data_grid_groups.moc"
