/*
 * Checks DatasetModel, the item model that shows a dataset's rows through a list of GridColumn
 * entries, both on its own and under a plain QTableView. Three tyres are committed once. Each test
 * builds a closed dataset and a fresh model and opens the dataset itself, and cleanup rolls back
 * what the test wrote. The tests cover cell text and raw values, the signals each dataset change
 * raises, the two-way link between the dataset's current row and the view's, and edits through
 * setData that post when another row is written.
 */
#include "tests/support/fleet_rows.h"
#include "ui/grid/dataset_model.h"

#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using namespace pelvo;
using ui::DatasetModel;
using ui::GridColumn;

namespace {

// Codes 0 to 2 have texts; tyre 12's code 7 has none.
const QHash<qint64, QString> kConditionTexts = {{0, "YENİ"}, {1, "TAKILMIŞ"}, {2, "KAPLAMA"}};

// Six columns, the last naming a field LASTIK lacks, to show that such a column stays empty and
// read-only.
QList<GridColumn> tyreColumns()
{
    return {
        {.field = "SERI_NO", .caption = "Lastik Seri No"},
        {.field = "FIYAT", .caption = "Fiyatı", .mask = QString(",0.00")},
        {.field = "GARANTI_BITIS_TARIHI", .caption = "Garanti Bitiş Tarihi"},
        {.field = "DURUM", .caption = "Durumu", .valueTexts = kConditionTexts},
        {.field = "ARAC_ID", .caption = "Araç"},
        {.field = "YOK_BOYLE_ALAN", .caption = "Yok"},
    };
}

// Column numbers in the order tyreColumns lists them; the two must change together.
enum Column { Serial, Price, Warranty, Condition, Vehicle, Missing };

} // namespace

class TestDatasetModel : public QObject {
    Q_OBJECT

    std::unique_ptr<FleetRows> m_fleet;
    std::unique_ptr<db::Dataset> m_tyres;
    std::unique_ptr<DatasetModel> m_model;

private slots:
    void initTestCase()
    {
        m_fleet = std::make_unique<FleetRows>();
        m_fleet->vehicle(1, "34 ABC 12");
        // By ID, tyre 10 is row 0, 11 row 1 and 12 row 2; after the serial come the code, the
        // price and the date.
        m_fleet->tyre(10, 1, "Michelin", "S-10", 0, 1234567.5, QDate(2025, 3, 5));
        m_fleet->tyre(11, 1, "Pirelli", "S-11", 2, -12.345, QVariant());
        m_fleet->tyre(12, QVariant(), "Lassa", "S-12", 7, QVariant(), QDate(2024, 12, 31));
        m_fleet->transaction().commitRetaining();
    }

    void init()
    {
        // A new dataset per test, left closed; the model reports rows only once a test opens it.
        m_tyres = m_fleet->dataset("SELECT * FROM LASTIK ORDER BY ID", "LASTIK", "GEN_LASTIK_ID");
        m_model = std::make_unique<DatasetModel>();
        m_model->setColumns(tyreColumns());
        m_model->setDataset(m_tyres.get());
    }

    // Each test starts from the rows above: what one wrote is withdrawn.
    void cleanup()
    {
        // The model goes before the dataset it was given.
        m_model.reset();
        m_tyres.reset();
        m_fleet->transaction().rollbackRetaining();
    }

    void cleanupTestCase() { m_fleet.reset(); }

    void closedDatasetShowsNoRows()
    {
        // A closed dataset gives no rows, yet the column count and captions come from setColumns
        // alone.
        QCOMPARE(m_model->rowCount(), 0);
        QCOMPARE(m_model->columnCount(), 6);
        QCOMPARE(m_model->headerData(Serial, Qt::Horizontal).toString(), QStringLiteral("Lastik Seri No"));
        QCOMPARE(m_model->headerData(Condition, Qt::Horizontal).toString(), QStringLiteral("Durumu"));
    }

    void showsCellsByTheDisplayConventions_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");

        QTest::newRow("text") << 0 << int(Serial) << "S-10";
        QTest::newRow("money with grouping") << 0 << int(Price) << "1,234,567.50";
        // -12.345 rounds to two places, away from zero.
        QTest::newRow("negative money rounded") << 1 << int(Price) << "-12.35";
        QTest::newRow("null money") << 2 << int(Price) << "";
        QTest::newRow("date") << 0 << int(Warranty) << "05.03.2025";
        QTest::newRow("null date") << 1 << int(Warranty) << "";
        QTest::newRow("code as text") << 0 << int(Condition) << "YENİ";
        QTest::newRow("another code") << 1 << int(Condition) << "KAPLAMA";
        // Code 7 has no entry in kConditionTexts, so the cell is empty rather than showing the
        // number.
        QTest::newRow("code outside the list") << 2 << int(Condition) << "";
        QTest::newRow("integer") << 0 << int(Vehicle) << "1";
        QTest::newRow("field the dataset lacks") << 0 << int(Missing) << "";
    }

    void showsCellsByTheDisplayConventions()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, text);
        m_tyres->open();
        QCOMPARE(m_model->rowCount(), 3);
        QCOMPARE(m_model->data(m_model->index(row, column)).toString(), text);
    }

    void rawValuesAndAlignment()
    {
        m_tyres->open();
        // Qt::UserRole carries the field's value unformatted: a double, a QDate, a code as an
        // integer, or null.
        QCOMPARE(m_model->data(m_model->index(0, Price), Qt::UserRole).toDouble(), 1234567.5);
        QCOMPARE(m_model->data(m_model->index(0, Warranty), Qt::UserRole).toDate(), QDate(2025, 3, 5));
        QCOMPARE(m_model->data(m_model->index(1, Condition), Qt::UserRole).toLongLong(), 2);
        QVERIFY(m_model->data(m_model->index(2, Price), Qt::UserRole).isNull());
        auto alignment = [this](int column) {
            return m_model->data(m_model->index(0, column), Qt::TextAlignmentRole).value<Qt::Alignment>();
        };
        // Numbers align right and text aligns left.
        QCOMPARE(alignment(Price) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QCOMPARE(alignment(Serial) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        // A code shown as text reads as text.
        QCOMPARE(alignment(Condition) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    }

    void followsTheDatasetsAnnouncements()
    {
        QSignalSpy resets(m_model.get(), &QAbstractItemModel::modelReset);
        QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
        QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(m_model.get(), &QAbstractItemModel::rowsRemoved);

        m_tyres->open();
        // Opening raises a reset, not row inserts.
        QCOMPARE(resets.size(), 1);
        QCOMPARE(m_model->rowCount(), 3);

        m_tyres->moveTo(1);
        m_tyres->edit();
        m_tyres->fieldByName("SERI_NO").setAsString("YENİ-11");
        // Setting a field of the row being edited raises one dataChanged, for row 1.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.last().at(0).toModelIndex().row(), 1);
        // The pending edit shows before it is posted.
        QCOMPARE(m_model->displayText(1, Serial), QStringLiteral("YENİ-11"));
        // Cancel brings back the stored text.
        m_tyres->cancel();
        QCOMPARE(m_model->displayText(1, Serial), QStringLiteral("S-11"));

        m_tyres->append();
        QCOMPARE(inserted.size(), 1);
        // Argument 1 of rowsInserted is the first row: the appended row is row 3, after the three
        // rows read.
        QCOMPARE(inserted.last().at(1).toInt(), 3);
        QCOMPARE(m_model->rowCount(), 4);
        // Cancelling the append removes the row again through rowsRemoved.
        m_tyres->cancel();
        QCOMPARE(removed.size(), 1);
        QCOMPARE(m_model->rowCount(), 3);

        m_tyres->moveTo(0);
        m_tyres->remove();
        QCOMPARE(removed.size(), 2);
        // Deleting row 0 removes row 0, and the rows after it move up by one.
        QCOMPARE(removed.last().at(1).toInt(), 0);
        QCOMPARE(m_model->rowCount(), 2);
        QCOMPARE(m_model->displayText(0, Serial), QStringLiteral("S-11"));

        m_tyres->close();
        // Closing raises a second reset and leaves no rows.
        QCOMPARE(resets.size(), 2);
        QCOMPARE(m_model->rowCount(), 0);
    }

    void keepsTheCurrentRowInStepWithTheView()
    {
        QTableView view;
        view.setModel(m_model.get());
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        // linkSelection ties the view's selection model to the dataset, so each side follows the
        // other's current row.
        m_model->linkSelection(view.selectionModel());
        QSignalSpy current(m_model.get(), &DatasetModel::currentRowChanged);
        m_tyres->open();
        // Opening puts the dataset on row 0, and the view follows.
        QCOMPARE(view.currentIndex().row(), 0);

        // The user's choice moves the dataset.
        view.setCurrentIndex(m_model->index(2, Serial));
        QCOMPARE(m_tyres->currentRow(), 2);
        // currentRowChanged reports the new dataset row.
        QCOMPARE(current.last().at(0).toInt(), 2);

        // The dataset's move moves the view.
        m_tyres->moveTo(1);
        QCOMPARE(view.currentIndex().row(), 1);
        QVERIFY(view.selectionModel()->isRowSelected(1, {}));

        // After a delete the view stands where the dataset stands.
        m_tyres->remove();
        // Row 1, S-11, is deleted; the dataset moves to the row that followed it, S-12, now at row
        // 1.
        QCOMPARE(m_tyres->currentRow(), 1);
        QCOMPARE(view.currentIndex().row(), 1);
        QCOMPARE(m_model->displayText(view.currentIndex().row(), Serial), QStringLiteral("S-12"));

        // A re-read starts at the first row again.
        m_tyres->close();
        m_tyres->open();
        QCOMPARE(view.currentIndex().row(), 0);
    }

    void editsWriteIntoTheCurrentRowAndPostOnMove()
    {
        // Only after setEditable do cells report Qt::ItemIsEditable.
        m_model->setEditable(true);
        m_tyres->open();
        QVERIFY(m_model->flags(m_model->index(0, Price)) & Qt::ItemIsEditable);
        QVERIFY(!(m_model->flags(m_model->index(0, Missing)) & Qt::ItemIsEditable));

        // setData takes the shown text and parses it, moves the dataset to the cell's row and
        // starts an edit.
        QVERIFY(m_model->setData(m_model->index(1, Price), QStringLiteral("1,234.50")));
        QCOMPARE(m_tyres->currentRow(), 1);
        QCOMPARE(m_tyres->state(), db::DatasetState::Edit);
        QCOMPARE(m_model->displayText(1, Price), QStringLiteral("1,234.50"));
        QVERIFY(m_model->setData(m_model->index(1, Warranty), QStringLiteral("01.02.2026")));
        // A coded column takes the code's text, which is stored as code 1.
        QVERIFY(m_model->setData(m_model->index(1, Condition), QStringLiteral("TAKILMIŞ")));

        // Text that is no value of the field is refused and changes nothing.
        QVERIFY(!m_model->setData(m_model->index(1, Price), QStringLiteral("on iki")));
        // A date that does not exist is refused, just like text that is no number.
        QVERIFY(!m_model->setData(m_model->index(1, Warranty), QStringLiteral("31.02.2026")));
        QCOMPARE(m_model->displayText(1, Price), QStringLiteral("1,234.50"));

        // Writing to another row posts the first.
        QVERIFY(m_model->setData(m_model->index(0, Serial), QStringLiteral("S-10B")));
        // Row 1 is ID 11: its three changes were posted when row 0 was written.
        QCOMPARE(m_fleet->stored("LASTIK", "FIYAT", 11).toDouble(), 1234.5);
        QCOMPARE(m_fleet->stored("LASTIK", "GARANTI_BITIS_TARIHI", 11).toDate(), QDate(2026, 2, 1));
        QCOMPARE(m_fleet->stored("LASTIK", "DURUM", 11).toInt(), 1);
        // Row 0's own change stays pending until post.
        QCOMPARE(m_fleet->stored("LASTIK", "SERI_NO", 10).toString(), QStringLiteral("S-10"));
        m_tyres->post();
        QCOMPARE(m_fleet->stored("LASTIK", "SERI_NO", 10).toString(), QStringLiteral("S-10B"));

        // Writing what is there already starts no edit.
        QVERIFY(m_model->setData(m_model->index(2, Serial), QStringLiteral("S-12")));
        // The value equals what is stored, so the dataset stays in Browse.
        QCOMPARE(m_tyres->state(), db::DatasetState::Browse);
        // An empty cell is null.
        QVERIFY(m_model->setData(m_model->index(2, Warranty), QString()));
        m_tyres->post();
        QVERIFY(m_fleet->stored("LASTIK", "GARANTI_BITIS_TARIHI", 12).isNull());
    }
};

QTEST_MAIN(TestDatasetModel)
#include "tst_dataset_model.moc"
