/*
 * Drives an editable DataGrid over the LASTIK dataset with real mouse and keyboard input, then
 * checks the dataset's state, the cell text, the footer sum and the value read back from the
 * table. initTestCase inserts and commits two tyre rows once. init builds a fresh dataset and grid
 * for every test, and cleanup destroys them and rolls back, so each test starts from those two
 * rows. openEditor and typeIntoCell find the band view that draws a field, open its in-place
 * QLineEdit and commit with Enter.
 */
#include "tests/support/fleet_rows.h"
#include "tests/support/widgets/grid_driving.h"
#include "tests/support/widgets/typing.h"
#include "ui/grid/data_grid.h"
#include "ui/grid/grid_bands.h"
#include "ui/grid/grid_proxy_model.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>

using namespace pelvo;
using pelvo::test::typeText;
using ui::Band;
using ui::DataGrid;
using ui::GridTableView;
using ui::SummaryKind;

// Editing in place, as in the measurement and lookup lists.
class TestDataGridEditing : public QObject {
    Q_OBJECT

    std::unique_ptr<FleetRows> m_fleet;
    // Recreated in init and reset in cleanup only after the grid, which was handed this dataset's
    // raw pointer.
    std::unique_ptr<db::Dataset> m_tyres;
    std::unique_ptr<DataGrid> m_grid;

    GridTableView *bandOf(const QString &field) const
    {
        // A column is drawn by the view of the band it sits in, so clicks and editors must go to
        // that view and not to the outer grid view.
        return m_grid->view()->bandView(m_grid->view()->bandOf(m_grid->columnIndex(field)));
    }

    // Opens the cell's editor with a double click and returns it. A window system sends a
    // click before the double click; QTest::mouseDClick() alone does not.
    QLineEdit *openEditor(int row, const QString &field)
    {
        GridTableView *view = bandOf(field);
        const QModelIndex cell = m_grid->proxyModel()->index(row, m_grid->columnIndex(field));
        // The point is in the band view's viewport coordinates, the widget that receives the mouse
        // events.
        const QPoint middle = view->visualRect(cell).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, middle);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, middle);
        // Returns null when no editor opened, which aReadOnlyGridOpensNoEditor relies on.
        return view->viewport()->findChild<QLineEdit *>();
    }

    // Types into a cell and presses Enter, which commits once the editor has had its turn.
    void typeIntoCell(int row, const QString &field, const QString &text)
    {
        // A QPointer turns null once the view deletes the editor after the commit, which is what
        // the wait at the end polls for.
        QPointer<QLineEdit> editor = openEditor(row, field);
        QVERIFY(editor);
        // Selecting first makes the typed text replace the old value instead of adding to it.
        editor->selectAll();
        typeText(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!editor);
    }

private slots:
    void initTestCase()
    {
        m_fleet = std::make_unique<FleetRows>();
        // Prices 100.0 and 200.0 give the footer sum of 300.00; row 0's warranty date shows as
        // 05.03.2024.
        m_fleet->tyre(1, QVariant(), "Lassa", "S1", 0, 100.0, QDate(2024, 3, 5));
        m_fleet->tyre(2, QVariant(), "Petlas", "S2", 0, 200.0, QDate(2025, 3, 5));
        // Committing the seed rows means the rollback in cleanup withdraws only what a test wrote.
        m_fleet->transaction().commitRetaining();
    }

    void init()
    {
        // ORDER BY ID makes dataset row 0 tyre ID 1 and row 1 tyre ID 2, the indexes the tests
        // use.
        m_tyres = m_fleet->dataset("SELECT * FROM LASTIK ORDER BY ID", "LASTIK", "GEN_LASTIK_ID");
        m_grid = std::make_unique<DataGrid>("Lastik listesi");
        // SERI_NO sits in Band::Left, so its cells live in the fixed band's view and need bandOf
        // to be reached.
        m_grid->setColumns({
            {.field = "SERI_NO", .caption = "Lastik Seri No", .band = Band::Left},
            {.field = "FIYAT", .caption = "Fiyatı", .mask = QString(",0.00")},
            {.field = "GARANTI_BITIS_TARIHI", .caption = "Garanti Bitiş Tarihi"},
        });
        m_grid->addFooterSummary({.field = "FIYAT", .kind = SummaryKind::Sum, .mask = QString(",0.00")});
        m_grid->setEditable(true);
        m_grid->setDataset(m_tyres.get());
        m_tyres->open();
        showGrid(*m_grid);
    }

    // Each test starts from the rows above: what one wrote is withdrawn.
    void cleanup()
    {
        // The grid goes before the dataset it shows, then the transaction is rolled back.
        m_grid.reset();
        m_tyres.reset();
        m_fleet->transaction().rollbackRetaining();
    }

    void cleanupTestCase() { m_fleet.reset(); }

    // A text editor takes no more than the column's own limit, or the field's width.
    void textEditorsAreLimited_data()
    {
        QTest::addColumn<int>("columnLimit");
        QTest::addColumn<int>("kept");
        // The field allows 50 characters and 60 are typed: 0 means no column limit, so 50 stay; a
        // limit of 20 keeps 20; a limit of 80 is still capped at 50.
        QTest::newRow("the field's width") << 0 << 50;
        QTest::newRow("a narrower column limit") << 20 << 20;
        QTest::newRow("a wider column limit") << 80 << 50;
    }
    void textEditorsAreLimited()
    {
        QFETCH(int, columnLimit);
        QFETCH(int, kept);
        // Replaces init's three columns with SERI_NO alone, carrying the row's limit.
        m_grid->setColumns({{.field = "SERI_NO", .caption = "Lastik Seri No", .maxLength = columnLimit}});
        QPointer<QLineEdit> editor = openEditor(0, "SERI_NO");
        QVERIFY(editor);
        editor->selectAll();
        typeText(editor, QString(60, u'Ş'));
        QCOMPARE(editor->text(), QString(kept, u'Ş'));
    }

    void anEditWritesTheRowAndIsPostedWhenTheRowChanges_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QVariant>("stored");
        // The grouping comma is accepted on input, and the ",0.00" mask shows 1234.5 with the
        // comma again.
        QTest::newRow("money with grouping") << "FIYAT"
                                             << "1,234.50"
                                             << "1,234.50" << QVariant(1234.5);
        // The mask shows 99.999 as 100.00, and the stored NUMERIC value is rounded to 100.00 too.
        QTest::newRow("money plain") << "FIYAT"
                                     << "99.999"
                                     << "100.00" << QVariant(99.999);
        QTest::newRow("date") << "GARANTI_BITIS_TARIHI"
                              << "01.02.2026"
                              << "01.02.2026" << QVariant(QDate(2026, 2, 1));
        QTest::newRow("Turkish text in a fixed band") << "SERI_NO"
                                                      << "ŞİŞLİ-ığ"
                                                      << "ŞİŞLİ-ığ" << QVariant("ŞİŞLİ-ığ");
    }

    void anEditWritesTheRowAndIsPostedWhenTheRowChanges()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QVariant, stored);
        // Tyre ID 2 is dataset row 1, the row edited below.
        const QVariant before = m_fleet->stored("LASTIK", field, 2);
        typeIntoCell(1, field, typed);
        // After Enter the edit lives only in the dataset's buffer: the row stays in Edit and the
        // table still holds the old value.
        QCOMPARE(m_tyres->currentRow(), 1);
        QCOMPARE(m_tyres->state(), db::DatasetState::Edit);
        QCOMPARE(columnTexts(*m_grid, field).at(1), shown);
        QCOMPARE(m_fleet->stored("LASTIK", field, 2), before);

        // Moving to another row posts the pending edit.
        clickRow(m_grid->view(), 0);
        QCOMPARE(m_tyres->state(), db::DatasetState::Browse);
        QCOMPARE(m_tyres->currentRow(), 0);
        const QVariant written = m_fleet->stored("LASTIK", field, 2);
        // For 99.999 the expectation is qRound(9999.9) / 100.0 = 100.0.
        if (stored.typeId() == QMetaType::Double)
            QCOMPARE(written.toDouble(), qRound(stored.toDouble() * 100) / 100.0); // NUMERIC(15,2)
        else
            QCOMPARE(written, stored);
        QCOMPARE(columnTexts(*m_grid, field).at(1), shown);
    }

    void theFooterFollowsAPostedEdit()
    {
        QCOMPARE(m_grid->footerText("FIYAT"), QStringLiteral("300.00"));
        // The text "1,000" replaces 100 on row 0, and the sum becomes 1000 + 200 = 1,200.00.
        typeIntoCell(0, "FIYAT", "1,000");
        // No row change happens here, so the edit has to be posted by hand before the footer
        // counts it.
        m_tyres->post();
        QCOMPARE(m_grid->footerText("FIYAT"), QStringLiteral("1,200.00"));
    }

    void textThatIsNoValueIsRefused()
    {
        // Neither text parses as a value ("on iki" is not a number, and February has no 30th), so
        // nothing reaches the dataset and it never leaves Browse.
        typeIntoCell(0, "FIYAT", "on iki");
        typeIntoCell(0, "GARANTI_BITIS_TARIHI", "30.02.2024");
        QCOMPARE(m_tyres->state(), db::DatasetState::Browse);
        QCOMPARE(columnTexts(*m_grid, "FIYAT").at(0), QStringLiteral("100.00"));
        QCOMPARE(columnTexts(*m_grid, "GARANTI_BITIS_TARIHI").at(0), QStringLiteral("05.03.2024"));
    }

    void typingOnACellStartsEditing()
    {
        GridTableView *view = m_grid->view();
        view->setFocus();
        // A printable key typed on a current cell opens its editor, seeded with that key.
        view->setCurrentIndex(m_grid->proxyModel()->index(0, m_grid->columnIndex("FIYAT")));
        QTest::keyClick(view, '7');
        QPointer<QLineEdit> editor = view->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("7"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!editor);
        // No post follows, so this reads the field from the dataset's edit buffer.
        QCOMPARE(m_tyres->fieldByName("FIYAT").asFloat(), 7.0);
    }

    void aReadOnlyGridOpensNoEditor()
    {
        m_grid->setEditable(false);
        QVERIFY(!openEditor(0, "FIYAT"));
        // The proxy model also stops reporting the cell as editable, not just the view.
        QVERIFY(!(m_grid->proxyModel()->flags(m_grid->proxyModel()->index(0, 1)) & Qt::ItemIsEditable));
        QCOMPARE(m_tyres->state(), db::DatasetState::Browse);
    }
};

QTEST_MAIN(TestDataGridEditing)
#include "tst_data_grid_editing.moc"
