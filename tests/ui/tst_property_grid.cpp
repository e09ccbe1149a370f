/*
 * Drives a PropertyGrid through real key presses and mouse clicks on a fresh database, checking
 * what each editor kind shows, how focus moves between rows, and what reaches the dataset row and
 * the database. initTestCase builds one empty schema. For each test, init copies that schema,
 * seeds rows through one shared transaction, commits them with commitRetaining, and opens four
 * datasets on that same transaction. showGrid then places the grid between a line edit and a
 * button, so focus leaving the grid in either direction has a target. Message boxes are answered
 * in advance through Messages, and cleanup releases widgets, datasets, transaction and connection
 * in the reverse of the order they were built.
 */
#include "db/connection.h"
#include "db/dataset.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "tests/support/temp_database.h"
#include "tests/support/widgets/form_test.h"
#include "tests/support/widgets/typing.h"
#include "ui/messages.h"
#include "ui/property/edit_mask.h"
#include "ui/property/property_grid.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace pelvo::db;
using namespace pelvo::ui;

using Kind = PropertyEditorKind;

// A vehicle card and a tyre card over a fresh fleet database, each a property grid on a
// dataset of its own, in a window between a field before it and a button after it.
class TestPropertyGrid : public pelvo::test::FormTest {
    Q_OBJECT
    pelvo::test::TempDatabase m_folder;
    // Path of the schema-only database made once in initTestCase. init copies this file instead of
    // rebuilding the schema for every test.
    QString m_emptyFleet;
    // Connection to this test's own copy of the database. init recreates it and cleanup releases
    // it last.
    std::unique_ptr<Connection> m_db;
    // The one transaction shared by exec, scalar and every dataset. Work posted by the grid is
    // therefore visible through scalar before any commit, but not through committedScalar.
    std::unique_ptr<Transaction> m_tr;
    // Each dataset selects every column of one table. It is reopened in every init, so edits never
    // carry over between tests.
    std::unique_ptr<Dataset> m_arac;
    std::unique_ptr<Dataset> m_lastik;
    // tyreRows stores this dataset's raw pointer in its lookup row. It must therefore stay open
    // while a grid built from those rows exists, which is why cleanup resets the window before it.
    std::unique_ptr<Dataset> m_marka;
    std::unique_ptr<Dataset> m_hareket;
    // Owns the whole form. The before field, grid and button are its children, so resetting it
    // deletes them, and the raw pointers below point at nothing until the next showGrid.
    std::unique_ptr<QWidget> m_window;
    // m_before and m_after exist only as focus targets outside the grid. focused() reports them as
    // "before" and "after" when Tab or Shift+Tab leaves the grid.
    QLineEdit *m_before = nullptr;
    PropertyGrid *m_grid = nullptr;
    QPushButton *m_after = nullptr;

    // Runs SQL inside m_tr without committing. init and the trigger test call commitRetaining
    // afterwards when another connection must see the result.
    void exec(const QString &sql)
    {
        Statement statement(*m_tr, sql);
        statement.execute();
    }

    // What the program's own transaction sees, posted work included.
    QVariant scalar(const QString &sql)
    {
        // Reads through the same transaction the datasets post into. A posted but uncommitted
        // value is already returned here.
        Statement statement(*m_tr, sql);
        return statement.scalar();
    }

    // What another workstation sees: committed work only.
    QVariant committedScalar(const QString &sql)
    {
        // A second connection on the same file with its own transaction. Both are locals, so they
        // are closed again once the value is returned.
        Connection other;
        other.setDatabasePath(m_db->databasePath());
        other.connect();
        Transaction tr(other);
        Statement statement(tr, sql);
        return statement.scalar();
    }

    // The generator passed to define is what gives appended rows their ID. With GEN_ARAC_ID set to
    // 2 in init, the next ARAC row appended gets ID 3, as postEachValueWritesToTheDatabaseAtOnce
    // asserts.
    std::unique_ptr<Dataset> dataset(const QString &name, const QString &table, const QString &generator)
    {
        auto result = std::make_unique<Dataset>(*m_tr, name);
        result->define("SELECT * FROM " + table, table, generator);
        result->open();
        return result;
    }

    // Covers each layout case for ARAC: read-only MODEL, hidden TIPI, caption-less KM, check box
    // AKTIF and bold-blue MOTOR_SAAT. The editable walk order is therefore PLAKA, MARKA,
    // ON_LASTIK_BASINCI, KM, AKTIF, MOTOR_SAAT, which the keysWalk data depends on.
    static QList<PropertyRow> vehicleRows()
    {
        return {
            {.caption = "Araç Plaka", .field = "PLAKA"},
            {.caption = "Marka", .field = "MARKA"},
            {.caption = "Model", .field = "MODEL", .readOnly = true},
            {.caption = "Araç Tipi", .field = "TIPI", .hidden = true},
            {.caption = "Ön Lastik Basıncı", .field = "ON_LASTIK_BASINCI", .editor = Kind::WholeNumber},
            {.caption = "", .field = "KM", .editor = Kind::WholeNumber},
            {.caption = "Aktif", .field = "AKTIF", .editor = Kind::Check},
            {.caption = "Motor Saat", .field = "MOTOR_SAAT", .editor = Kind::WholeNumber, .boldBlue = true},
        };
    }

    // A const member rather than static, because the lookup row needs m_marka, so it is only valid
    // after init. The DURUM codes skip 3 and 4, so index and stored value differ. The seeded 5
    // shows as the fourth item, "DİŞ AÇMA", while picking "KAPLAMA" stores 2.
    QList<PropertyRow> tyreRows() const
    {
        return {
            {.caption = "Marka",
             .field = "MARKA",
             .editor = Kind::Lookup,
             .lookup = m_marka.get(),
             .lookupField = "LASTIK_MARKA"},
            {.caption = "Seri No", .field = "SERI_NO"},
            {.caption = "Tahmini Ömür (Km)", .field = "TAHMINI_OMUR_KM", .editor = Kind::WholeNumber},
            {.caption = "Garanti Bitiş Tarihi", .field = "GARANTI_BITIS_TARIHI", .editor = Kind::Date},
            {.caption = "Telefon No", .field = "FIRMA_TEL", .editor = Kind::Masked, .mask = EditMask::telephone()},
            {.caption = "Fiyat", .field = "FIYAT", .editor = Kind::Money},
            {.caption = "Durumu",
             .field = "DURUM",
             .editor = Kind::Choice,
             .choices = {{0, "YENİ"}, {1, "ÇIKMA"}, {2, "KAPLAMA"}, {5, "DİŞ AÇMA"}}},
            {.caption = "Açıklama", .field = "ACIKLAMA", .editor = Kind::Memo},
        };
    }

    // Rows for LASTIK_HAREKET. Its choices use strings both as stored value and as shown text, so
    // Choice is tested with values that are not integers.
    QList<PropertyRow> workRows() const
    {
        return {
            {.caption = "İşlem Tarihi", .field = "TARIH", .editor = Kind::Date},
            {.caption = "İşlemi Yapan",
             .field = "ISLEMI_YAPAN",
             .editor = Kind::Choice,
             .choices = {{"PERSONEL", "PERSONEL"}, {"FİRMA", "FİRMA"}}},
            {.caption = "Maliyet", .field = "MALIYET", .editor = Kind::Money},
        };
    }

    // Replaces any previous window, which also deletes the old grid and its editors. postEachValue
    // defaults to false, so accepted values stay in the dataset row in Edit state until something
    // posts them.
    void showGrid(Dataset &data, const QList<PropertyRow> &rows, bool postEachValue = false)
    {
        m_window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(m_window.get());
        m_before = new QLineEdit(m_window.get());
        m_grid = new PropertyGrid(m_window.get());
        m_grid->addCategory("BİLGİLER");
        for (const PropertyRow &row : rows)
            m_grid->addRow(row);
        m_grid->setDataset(&data);
        m_grid->setPostEachValue(postEachValue);
        m_after = new QPushButton("Kaydet", m_window.get());
        layout->addWidget(m_before);
        layout->addWidget(m_grid);
        layout->addWidget(m_after);
        // Tests compare against QApplication::focusWidget, which only reports the grid's editors
        // once this window is active. Showing it is therefore followed by activation and a wait.
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    // qobject_cast yields null when the row's editor is another widget type; MODEL, for example,
    // is a QLabel. These helpers are only used on fields known to have a line edit or a combo box.
    QLineEdit *line(const QString &field) { return qobject_cast<QLineEdit *>(m_grid->editor(field)); }
    QComboBox *combo(const QString &field) { return qobject_cast<QComboBox *>(m_grid->editor(field)); }

    // The field whose editor has the focus, or "before"/"after" for the form's own controls.
    QString focused(const QList<PropertyRow> &rows)
    {
        // Maps the focus widget back to a row by comparing it with every row's editor. "?" stands
        // for focus anywhere else, such as an open popup.
        QWidget *focus = QApplication::focusWidget();
        if (focus == m_before)
            return "before";
        if (focus == m_after)
            return "after";
        for (const PropertyRow &row : rows) {
            if (m_grid->editor(row.field) == focus)
                return row.field;
        }
        return "?";
    }

    void focusField(const QString &field)
    {
        // TabFocusReason together with selectAll copies a user tabbing in, so the text typed next
        // replaces the whole field. The QCOMPARE fails for an editor that cannot take focus, such
        // as the NoFocus label of a read-only row.
        QWidget *editor = m_grid->editor(field);
        editor->setFocus(Qt::TabFocusReason);
        if (auto *edit = qobject_cast<QLineEdit *>(editor))
            edit->selectAll();
        QCOMPARE(QApplication::focusWidget(), editor);
    }

    // Focuses the row, replaces its text by typing, and presses Enter.
    void enter(const QString &field, const QString &text)
    {
        focusField(field);
        QWidget *editor = m_grid->editor(field);
        // For an empty text, Backspace deletes the selected old value, since typing nothing would
        // leave it. In the "emptied" case this makes MARKA null rather than keeping "MERCEDES".
        if (text.isEmpty())
            QTest::keyClick(editor, Qt::Key_Backspace);
        pelvo::test::typeText(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }

    // Opens the drop-down and clicks the item showing `text`.
    static void pick(QComboBox *box, const QString &text)
    {
        // The QVERIFY fails the test when the text is not in the list. The click is then sent to
        // the popup view at the centre of that item, so the choice arrives the way a user's click
        // does rather than through setCurrentIndex.
        const int index = box->findText(text);
        QVERIFY(index >= 0);
        box->showPopup();
        QAbstractItemView *view = box->view();
        const QRect item = view->visualRect(view->model()->index(index, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
    }

    // Reads the current row's field as the dataset holds it, including values accepted but not yet
    // posted. plainTextIsWrittenIntoTheRow relies on this to tell the row apart from the database.
    QVariant current(Dataset &data, const QString &field) { return data.fieldByName(field).value(); }

private slots:
    // The schema is built once; every test starts from a copy of the empty database.
    void initTestCase() { m_emptyFleet = m_folder.createFleet("empty.fdb"); }

    void init()
    {
        // QFile::copy does not overwrite an existing file, so the previous test's copy is removed
        // first.
        const QString path = m_folder.path("fleet.fdb");
        QFile::remove(path);
        QVERIFY(QFile::copy(m_emptyFleet, path));
        m_db = std::make_unique<Connection>();
        m_db->setDatabasePath(path);
        m_db->connect();
        m_tr = std::make_unique<Transaction>(*m_db);
        // ARAC row 1 fills most columns, but AKTIF is not given, which is why the check box starts
        // unchecked. Row 2 gives only plate, make and model, so its KM is shown empty in
        // gridFollowsTheCurrentRow.
        exec("INSERT INTO ARAC (ID, PLAKA, MARKA, MODEL, TIPI, ON_LASTIK_BASINCI, KM, MOTOR_SAAT) "
             "VALUES (1, '34 ABC 01', 'MERCEDES', 'ACTROS', 'ÇEKİCİ', 110, 125000, 3400)");
        exec("INSERT INTO ARAC (ID, PLAKA, MARKA, MODEL) VALUES (2, '06 XY 99', 'MAN', 'TGX')");
        exec("INSERT INTO LASTIK_MARKA (ID, LASTIK_MARKA) VALUES (1, 'MICHELIN')");
        exec("INSERT INTO LASTIK_MARKA (ID, LASTIK_MARKA) VALUES (2, 'BRIDGESTONE')");
        exec("INSERT INTO LASTIK_MARKA (ID, LASTIK_MARKA) VALUES (3, 'PİRELLİ')");
        // The LASTIK row's MARKA 'GOODYEAR' is not among the three LASTIK_MARKA rows, which the
        // lookup tests rely on. DURUM 5 tests a code that differs from its index, and FIYAT 1250.5
        // is the value restored after refusals.
        exec("INSERT INTO LASTIK (ID, MARKA, SERI_NO, TAHMINI_OMUR_KM, GARANTI_BITIS_TARIHI, "
             "FIRMA_TEL, FIYAT, "
             "DURUM, STOK_DURUM, ACIKLAMA) VALUES (10, 'GOODYEAR', 'S10', 80000, '2025-06-30', "
             "'(212)555-0101', "
             "1250.5, 5, 0, 'Eski not')");
        exec("INSERT INTO LASTIK_HAREKET (ID, LASTIK_ID, TARIH, ISLEMI_YAPAN, MALIYET) "
             "VALUES (100, 10, '2024-01-05', 'PERSONEL', -3.5)");
        // The generators start at the highest seeded IDs, so appended rows take the next number,
        // for example ARAC ID 3.
        exec("SET GENERATOR GEN_ARAC_ID TO 2");
        exec("SET GENERATOR GEN_LASTIK_ID TO 10");
        // Makes the seed visible to committedScalar's separate connection while keeping m_tr open
        // for the datasets opened next.
        m_tr->commitRetaining();
        m_arac = dataset("Tbl_Arac_Kart", "ARAC", "GEN_ARAC_ID");
        m_lastik = dataset("Tbl_Lastik_Kart", "LASTIK", "GEN_LASTIK_ID");
        m_marka = dataset("Tbl_Lastik_Marka", "LASTIK_MARKA", "GEN_LASTIK_MARKA_ID");
        m_hareket = dataset("Tbl_Lastik_Hareket", "LASTIK_HAREKET", "GEN_LASTIK_HAREKET_ID");
        // Makes ARAC row 1 current for the vehicle tests. LASTIK holds one row, so its only row is
        // current without a locate.
        QVERIFY(m_arac->locate("ID", 1));
    }

    void cleanup()
    {
        // Runs before the teardown. textStopsAtItsColumnsWidth empties the queue itself for an
        // answer it expects to stay unused.
        verifyAnswersUsed();
        // The window goes first because its grid refers to the datasets. The datasets go before
        // m_tr, and m_tr before m_db, the reverse of how they were built.
        m_window.reset();
        m_hareket.reset();
        m_marka.reset();
        m_lastik.reset();
        m_arac.reset();
        m_tr.reset();
        m_db.reset();
    }

    void showingTheGridOpensTheFirstEditableRow()
    {
        // The grid places focus on PLAKA by itself, the first editable row, with its whole text
        // selected.
        showGrid(*m_arac, vehicleRows());
        QCOMPARE(focused(vehicleRows()), QString("PLAKA"));
        QCOMPARE(line("PLAKA")->text(), QString("34 ABC 01"));
        QCOMPARE(line("PLAKA")->selectedText(), QString("34 ABC 01"));
    }

    void keysWalkTheEditableRows_data()
    {
        // Each row lists the keys pressed and the field focused after each one. "after" and
        // "before" mean focus left the grid for the button or the line edit.
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("visited");
        QTest::newRow("Enter walks forward and stays on the last row")
            << QStringList{"Enter", "Enter", "Enter", "Enter", "Enter", "Enter"}
            << QStringList{"MARKA", "ON_LASTIK_BASINCI", "KM", "AKTIF", "MOTOR_SAAT", "MOTOR_SAAT"};
        QTest::newRow("Tab walks forward, then leaves the grid")
            << QStringList{"Tab", "Tab", "Tab", "Tab", "Tab", "Tab"}
            << QStringList{"MARKA", "ON_LASTIK_BASINCI", "KM", "AKTIF", "MOTOR_SAAT", "after"};
        // Two Enters reach ON_LASTIK_BASINCI. Backtab then lands on MARKA, skipping TIPI, which is
        // hidden, and MODEL, which is read-only, and then on PLAKA.
        QTest::newRow("Shift+Tab walks back over the read-only and hidden rows")
            << QStringList{"Enter", "Enter", "Backtab", "Backtab"}
            << QStringList{"MARKA", "ON_LASTIK_BASINCI", "MARKA", "PLAKA"};
        QTest::newRow("Shift+Tab on the first row leaves the grid backwards")
            << QStringList{"Backtab"} << QStringList{"before"};
    }

    void keysWalkTheEditableRows()
    {
        QFETCH(QStringList, keys);
        QFETCH(QStringList, visited);
        showGrid(*m_arac, vehicleRows());
        QStringList path;
        for (const QString &key : keys) {
            // Each key goes to whatever holds focus at that moment, so every step starts where the
            // previous key left it.
            QWidget *focus = QApplication::focusWidget();
            if (key == "Enter")
                QTest::keyClick(focus, Qt::Key_Return);
            else if (key == "Tab")
                QTest::keyClick(focus, Qt::Key_Tab);
            else
                QTest::keyClick(focus, Qt::Key_Tab, Qt::ShiftModifier);
            path << focused(vehicleRows());
        }
        QCOMPARE(path, visited);
        // Walking without typing writes nothing.
        QCOMPARE(m_arac->state(), DatasetState::Browse);
    }

    void captionsAndCategories()
    {
        showGrid(*m_arac, vehicleRows());
        // The width is set after showing. processEvents lets the layout apply it before the label
        // widths are read.
        m_grid->setCaptionWidth(119);
        QCoreApplication::processEvents();
        QMap<QString, QLabel *> captions;
        QLabel *category = nullptr;
        // Captions are matched through their buddy editors, and the category label by its text.
        // captions.size() equals all eight rows, so the hidden TIPI row also has a caption label;
        // it is just not visible.
        for (QLabel *label : m_grid->findChildren<QLabel *>()) {
            if (label->text() == "BİLGİLER")
                category = label;
            for (const PropertyRow &row : vehicleRows()) {
                if (label->buddy() && label->buddy() == m_grid->editor(row.field))
                    captions[row.field] = label;
            }
        }
        QVERIFY(category && category->font().bold());
        QCOMPARE(captions.size(), vehicleRows().size());
        QCOMPARE(captions["PLAKA"]->text(), QString("Araç Plaka"));
        // A row designed without a caption shows its field's name.
        QCOMPARE(captions["KM"]->text(), QString("KM"));
        QCOMPARE(captions["PLAKA"]->width(), 119);
        QVERIFY(!captions["TIPI"]->isVisible());
    }

    void readOnlyAndHiddenRows()
    {
        showGrid(*m_arac, vehicleRows());
        // A read-only row is shown as a QLabel with NoFocus. That is why Enter, Tab and Backtab
        // pass over it.
        auto *model = qobject_cast<QLabel *>(m_grid->editor("MODEL"));
        QVERIFY(model);
        QCOMPARE(model->text(), QString("ACTROS"));
        QCOMPARE(model->focusPolicy(), Qt::NoFocus);
        QVERIFY(model->isVisible());
        QVERIFY(!m_grid->editor("TIPI")->isVisible());
    }

    void plainTextIsWrittenIntoTheRow_data()
    {
        // maxLength 0 means no limit on the row itself; the column width still applies. Emptying
        // stores null, not an empty string. "VOLVO TRUCKS" is cut to its first five characters.
        QTest::addColumn<bool>("password");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("latin") << false << 0 << "VOLVO" << QVariant("VOLVO");
        QTest::newRow("turkish letters") << false << 0 << "İŞÇİ ĞÜÖ ı" << QVariant("İŞÇİ ĞÜÖ ı");
        QTest::newRow("emptied") << false << 0 << "" << QVariant();
        QTest::newRow("cut at the maximum length") << false << 5 << "VOLVO TRUCKS" << QVariant("VOLVO");
        QTest::newRow("password") << true << 0 << "gizli1" << QVariant("gizli1");
    }

    void plainTextIsWrittenIntoTheRow()
    {
        QFETCH(bool, password);
        QFETCH(int, maxLength);
        QFETCH(QString, typed);
        QFETCH(QVariant, stored);
        QList<PropertyRow> rows = vehicleRows();
        // rows[1] is MARKA in vehicleRows.
        rows[1].editor = password ? Kind::Password : Kind::Text;
        rows[1].maxLength = maxLength;
        showGrid(*m_arac, rows);
        QSignalSpy accepted(m_grid, &PropertyGrid::valueAccepted);
        enter("MARKA", typed);
        QCOMPARE(current(*m_arac, "MARKA"), stored);
        // Without postEachValue an accepted value leaves the dataset in Edit state, and the
        // database is unchanged until a post.
        QCOMPARE(m_arac->state(), DatasetState::Edit);
        // Exactly one valueAccepted per Enter; its first argument is the field name.
        QCOMPARE(accepted.size(), 1);
        QCOMPARE(accepted.at(0).at(0).toString(), QString("MARKA"));
        QCOMPARE(line("MARKA")->echoMode(), password ? QLineEdit::Password : QLineEdit::Normal);
        // Not posted: the database still holds the old make.
        QCOMPARE(scalar("SELECT MARKA FROM ARAC WHERE ID = 1").toString(), QString("MERCEDES"));
    }

    void telephoneMask_data()
    {
        // Digits fill the telephone mask in order. A ')' typed early closes a two-digit area code,
        // so "21)5550199" gives "(21)555-0199". An incomplete number is refused, and Delete clears
        // the field to null.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("complete number") << "2165550199" << false << QVariant("(216)555-0199");
        QTest::newRow("two-digit area code") << "21)5550199" << false << QVariant("(21)555-0199");
        QTest::newRow("required digits missing") << "216555" << true << QVariant("(212)555-0101");
        QTest::newRow("cleared with Delete") << "<Delete>" << false << QVariant();
    }

    void telephoneMask()
    {
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        QFETCH(QVariant, stored);
        showGrid(*m_lastik, tyreRows());
        QLineEdit *phone = line("FIRMA_TEL");
        QCOMPARE(phone->displayText(), QString("(212)555-0101"));
        // The answer is queued before the key that raises the box, so the modal box is answered
        // instead of blocking the test.
        if (refused)
            Messages::setNextAnswer(Messages::Answer::Ok);
        focusField("FIRMA_TEL");
        if (typed == "<Delete>")
            QTest::keyClick(phone, Qt::Key_Delete);
        else
            pelvo::test::typeText(phone, typed);
        QTest::keyClick(phone, Qt::Key_Return);
        QCOMPARE(current(*m_lastik, "FIRMA_TEL"), stored);
        QCOMPARE(Messages::answeredMessages().size(), refused ? 1 : 0);
        // Focus stays on the phone only when the value was refused. An accepted Enter moves focus
        // on.
        QCOMPARE(QApplication::focusWidget() == phone, refused);
        if (refused)
            QCOMPARE(phone->displayText(), QString("(216)555-____"));
    }

    void storedTelephoneIsShownAndKeptUnchanged()
    {
        // A stored two-digit area code is shown padded as "(21_)555-0199". Pressing Enter without
        // typing must not write that padded display back, so the state stays Browse.
        exec("UPDATE LASTIK SET FIRMA_TEL = '(21)555-0199' WHERE ID = 10");
        m_lastik->fullRefresh();
        showGrid(*m_lastik, tyreRows());
        QCOMPARE(line("FIRMA_TEL")->displayText(), QString("(21_)555-0199"));
        focusField("FIRMA_TEL");
        QTest::keyClick(line("FIRMA_TEL"), Qt::Key_Return);
        QCOMPARE(m_lastik->state(), DatasetState::Browse);
        QCOMPARE(current(*m_lastik, "FIRMA_TEL").toString(), QString("(21)555-0199"));
    }

    void dateTypedThroughTheMask_data()
    {
        // Dates are typed as digits into a dd.MM.yyyy mask. An impossible day or a missing year is
        // refused, and the seeded 2025-06-30 remains.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("eight digits") << "15032024" << false << QVariant(QDate(2024, 3, 15));
        QTest::newRow("leap day") << "29022024" << false << QVariant(QDate(2024, 2, 29));
        QTest::newRow("cleared with Delete") << "<Delete>" << false << QVariant();
        QTest::newRow("no such day") << "31022024" << true << QVariant(QDate(2025, 6, 30));
        QTest::newRow("year missing") << "1503" << true << QVariant(QDate(2025, 6, 30));
    }

    void dateTypedThroughTheMask()
    {
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        QFETCH(QVariant, stored);
        showGrid(*m_lastik, tyreRows());
        QLineEdit *date = line("GARANTI_BITIS_TARIHI");
        QCOMPARE(date->displayText(), QString("30.06.2025"));
        if (refused)
            Messages::setNextAnswer(Messages::Answer::Ok);
        focusField("GARANTI_BITIS_TARIHI");
        if (typed == "<Delete>")
            QTest::keyClick(date, Qt::Key_Delete);
        else
            pelvo::test::typeText(date, typed);
        QTest::keyClick(date, Qt::Key_Return);
        QCOMPARE(current(*m_lastik, "GARANTI_BITIS_TARIHI"), stored);
        QCOMPARE(Messages::answeredMessages().size(), refused ? 1 : 0);
        if (refused)
            QVERIFY(Messages::answeredMessages().at(0).text.contains("geçerli bir tarih değil"));
        else
            QCOMPARE(date->displayText(),
                     stored.isNull() ? QString("__.__.____") : stored.toDate().toString("dd.MM.yyyy"));
    }

    void numbersAreShownThroughTheirFormats_data()
    {
        // Whole numbers are grouped without decimals. Money has two decimals and a trailing space,
        // so 1234567.891 shows as "1,234,567.89 ". A null shows as empty text.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole number grouped") << "UPDATE LASTIK SET TAHMINI_OMUR_KM = 80000"
                                              << "TAHMINI_OMUR_KM"
                                              << "80,000";
        QTest::newRow("money with two decimals") << "UPDATE LASTIK SET FIYAT = 1250.5"
                                                 << "FIYAT"
                                                 << "1,250.50 ";
        QTest::newRow("negative money") << "UPDATE LASTIK SET FIYAT = -3.5"
                                        << "FIYAT"
                                        << "-3.50 ";
        QTest::newRow("millions") << "UPDATE LASTIK SET FIYAT = 1234567.891"
                                  << "FIYAT"
                                  << "1,234,567.89 ";
        QTest::newRow("no value") << "UPDATE LASTIK SET FIYAT = NULL"
                                  << "FIYAT"
                                  << "";
    }

    void numbersAreShownThroughTheirFormats()
    {
        QFETCH(QString, sql);
        QFETCH(QString, field);
        QFETCH(QString, shown);
        // The update runs through m_tr, and fullRefresh makes the dataset read the new value
        // before the grid is built.
        exec(sql);
        m_lastik->fullRefresh();
        showGrid(*m_lastik, tyreRows());
        QCOMPARE(line(field)->text(), shown);
    }

    void numbersAreReadBack_data()
    {
        // Group separators are accepted when typing. Whole numbers read back as 12500.0 and are
        // shown grouped, for example "12,500".
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("money with grouping") << "FIYAT"
                                             << "1,250.50" << QVariant(1250.5) << "1,250.50 ";
        QTest::newRow("money plain") << "FIYAT"
                                     << "99.9" << QVariant(99.9) << "99.90 ";
        QTest::newRow("money negative") << "FIYAT"
                                        << "-12" << QVariant(-12.0) << "-12.00 ";
        QTest::newRow("whole number with grouping") << "TAHMINI_OMUR_KM"
                                                    << "12,500" << QVariant(12500.0) << "12,500";
        QTest::newRow("whole number plain") << "TAHMINI_OMUR_KM"
                                            << "95000" << QVariant(95000.0) << "95,000";
        QTest::newRow("emptied") << "FIYAT"
                                 << "" << QVariant() << "";
    }

    void numbersAreReadBack()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        showGrid(*m_lastik, tyreRows());
        enter(field, typed);
        const QVariant value = current(*m_lastik, field);
        QCOMPARE(value.isNull(), stored.isNull());
        QCOMPARE(value.toDouble(), stored.toDouble());
        QCOMPARE(line(field)->text(), shown);
    }

    void lookupListsTheLookupTextsAndStoresTheChosenText()
    {
        // Items follow LASTIK_MARKA's order. The stored text, not an ID, is what the row keeps.
        showGrid(*m_lastik, tyreRows());
        QComboBox *marka = combo("MARKA");
        QStringList items;
        for (int i = 0; i < marka->count(); ++i)
            items << marka->itemText(i);
        QCOMPARE(items, QStringList({"MICHELIN", "BRIDGESTONE", "PİRELLİ"}));
        // A stored text that is no longer in the list is still shown.
        QCOMPARE(marka->currentIndex(), -1);
        // "GOODYEAR" has no item, so nothing is selected and the stored text is shown as the
        // placeholder.
        QCOMPARE(marka->placeholderText(), QString("GOODYEAR"));

        pick(marka, "PİRELLİ");
        QCOMPARE(current(*m_lastik, "MARKA").toString(), QString("PİRELLİ"));
        QCOMPARE(marka->currentText(), QString("PİRELLİ"));
    }

    void lookupFollowsItsDataset()
    {
        // After GOODYEAR is added and m_marka is refreshed, the combo rebuilds to four items and
        // now selects the stored text. The grid follows refreshes of the lookup dataset, not only
        // of its own.
        showGrid(*m_lastik, tyreRows());
        exec("INSERT INTO LASTIK_MARKA (ID, LASTIK_MARKA) VALUES (4, 'GOODYEAR')");
        m_marka->fullRefresh();
        QComboBox *marka = combo("MARKA");
        QCOMPARE(marka->count(), 4);
        QCOMPARE(marka->currentText(), QString("GOODYEAR"));
    }

    void fixedChoicesStoreTheirValues_data()
    {
        // DURUM shows 5 as "DİŞ AÇMA" and picking "KAPLAMA" stores its code 2. ISLEMI_YAPAN stores
        // the chosen string itself.
        QTest::addColumn<bool>("work");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("shownBefore");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("condition code") << false << "DURUM"
                                        << "DİŞ AÇMA"
                                        << "KAPLAMA" << QVariant(2);
        QTest::newRow("who did the work") << true << "ISLEMI_YAPAN"
                                          << "PERSONEL"
                                          << "FİRMA" << QVariant("FİRMA");
    }

    void fixedChoicesStoreTheirValues()
    {
        QFETCH(bool, work);
        QFETCH(QString, field);
        QFETCH(QString, shownBefore);
        QFETCH(QString, chosen);
        QFETCH(QVariant, stored);
        // work selects LASTIK_HAREKET, whose only row, 100, holds 'PERSONEL'.
        showGrid(work ? *m_hareket : *m_lastik, work ? workRows() : tyreRows());
        QComboBox *box = combo(field);
        QCOMPARE(box->currentText(), shownBefore);
        focusField(field);
        pick(box, chosen);
        QCOMPARE(box->currentText(), chosen);
        const QVariant value = current(work ? *m_hareket : *m_lastik, field);
        // String values are compared as variants. Integer codes go through toLongLong so the width
        // of the variant's integer type does not matter.
        if (stored.typeId() == QMetaType::QString)
            QCOMPARE(value, stored);
        else
            QCOMPARE(value.toLongLong(), stored.toLongLong());
    }

    void checkBoxStoresOneOrZero()
    {
        // AKTIF was not seeded, so the box starts unchecked. Each Space toggles it and writes 1 or
        // 0.
        showGrid(*m_arac, vehicleRows());
        auto *aktif = qobject_cast<QCheckBox *>(m_grid->editor("AKTIF"));
        QVERIFY(!aktif->isChecked());
        focusField("AKTIF");
        QTest::keyClick(aktif, Qt::Key_Space);
        QCOMPARE(current(*m_arac, "AKTIF").toLongLong(), 1);
        QTest::keyClick(aktif, Qt::Key_Space);
        // Unchecking writes 0, not null.
        QVERIFY(!current(*m_arac, "AKTIF").isNull());
        QCOMPARE(current(*m_arac, "AKTIF").toLongLong(), 0);
    }

    void memoIsEditedInAPopup_data()
    {
        // "Tamam" writes the popup's text into the row, while "İptal" leaves the seeded "Eski
        // not".
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("stored");
        QTest::newRow("Tamam keeps the text") << "Tamam"
                                              << "Birinci satır\nİkinci satır";
        QTest::newRow("İptal drops it") << "İptal"
                                        << "Eski not";
    }

    void memoIsEditedInAPopup()
    {
        QFETCH(QString, button);
        QFETCH(QString, stored);
        showGrid(*m_lastik, tyreRows());
        focusField("ACIKLAMA");
        // F4 on the memo row opens a QDialog parented to the grid, which is why findChild on the
        // grid finds it.
        QTest::keyClick(m_grid->editor("ACIKLAMA"), Qt::Key_F4);
        auto *popup = m_grid->findChild<QDialog *>();
        QVERIFY(popup && popup->isVisible());
        auto *text = popup->findChild<QPlainTextEdit *>();
        QCOMPARE(text->toPlainText(), QString("Eski not"));
        // The popup's text edit takes the row's caption as its accessible name.
        QCOMPARE(text->accessibleName(), QString("Açıklama"));
        text->setPlainText("Birinci satır\nİkinci satır");
        QPushButton *pressed = nullptr;
        for (QPushButton *b : popup->findChildren<QPushButton *>()) {
            if (b->text() == button)
                pressed = b;
        }
        QVERIFY(pressed);
        QTest::mouseClick(pressed, Qt::LeftButton);
        QCOMPARE(current(*m_lastik, "ACIKLAMA").toString(), stored);
        // The single-line row editor shows the memo with each newline replaced by a space.
        QCOMPARE(line("ACIKLAMA")->text(), QString(stored).replace('\n', ' '));
    }

    void postEachValueWritesToTheDatabaseAtOnce()
    {
        // append happens before showGrid, so the grid opens on the new, empty row with ID 3 taken
        // from GEN_ARAC_ID.
        m_arac->append();
        const qint64 id = current(*m_arac, "ID").toLongLong();
        QCOMPARE(id, 3);
        showGrid(*m_arac, vehicleRows(), true);
        enter("PLAKA", "34 YEN 34");
        // With postEachValue, Enter posts at once and the dataset returns to Browse. The new row
        // is visible through m_tr, while another connection still counts 0 rows.
        QCOMPARE(m_arac->state(), DatasetState::Browse);
        QCOMPARE(scalar("SELECT PLAKA FROM ARAC WHERE ID = 3").toString(), QString("34 YEN 34"));
        QVERIFY(committedScalar("SELECT COUNT(*) FROM ARAC WHERE ID = 3").toLongLong() == 0);

        // "1,500" is read as 1500, posted, and shown grouped again. After commitRetaining the
        // other connection sees the plate too.
        enter("KM", "1,500");
        QCOMPARE(scalar("SELECT KM FROM ARAC WHERE ID = 3").toLongLong(), 1500);
        QCOMPARE(line("KM")->text(), QString("1,500"));
        QCOMPARE(m_arac->state(), DatasetState::Browse);

        m_tr->commitRetaining();
        QCOMPARE(committedScalar("SELECT PLAKA FROM ARAC WHERE ID = 3").toString(), QString("34 YEN 34"));
    }

    void postEachValueReReadsTheRow()
    {
        m_lastik->append();
        // After posting, the row is read back, so values set in the database appear in the grid;
        // here DURUM 0 shows as "YENİ".
        showGrid(*m_lastik, tyreRows(), true);
        enter("SERI_NO", "S99");
        // The table's own insert trigger filled the location and condition codes.
        QCOMPARE(current(*m_lastik, "STOK_DURUM").toLongLong(), 0);
        QCOMPARE(combo("DURUM")->currentText(), QString("YENİ"));
    }

    void valueRefusedByTheEditorKeepsItOpen()
    {
        showGrid(*m_lastik, tyreRows());
        // "1-2" is not a number. The box is critical, and valueRefused is emitted with the field
        // name; the row keeps 1250.5 and stays in Browse.
        QSignalSpy refused(m_grid, &PropertyGrid::valueRefused);
        Messages::setNextAnswer(Messages::Answer::Ok);
        enter("FIYAT", "1-2");
        QCOMPARE(QApplication::focusWidget(), m_grid->editor("FIYAT"));
        // The refused text stays in the editor so it can be corrected.
        QCOMPARE(line("FIYAT")->text(), QString("1-2"));
        QCOMPARE(current(*m_lastik, "FIYAT").toDouble(), 1250.5);
        QCOMPARE(m_lastik->state(), DatasetState::Browse);
        QCOMPARE(refused.size(), 1);
        QCOMPARE(refused.at(0).at(0).toString(), QString("FIYAT"));
        QCOMPARE(Messages::answeredMessages().size(), 1);
        QCOMPARE(Messages::answeredMessages().at(0).text, QString("'1-2' geçerli bir sayı değil."));
        QCOMPARE(Messages::answeredMessages().at(0).icon, Messages::Icon::Critical);

        // Escape gives the field's value back; Enter then moves on.
        QTest::keyClick(line("FIYAT"), Qt::Key_Escape);
        // Escape restores the formatted value. Enter then moves to DURUM, the row after FIYAT in
        // tyreRows.
        QCOMPARE(line("FIYAT")->text(), QString("1,250.50 "));
        QTest::keyClick(line("FIYAT"), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), m_grid->editor("DURUM"));
    }

    void valueRefusedByTheDatabaseKeepsItOpen()
    {
        // The trigger raises NO_PLATE on any ARAC update that sets PLAKA to 'YASAK', so only the
        // post can fail, not the editor's own check. Both are committed before the grid posts.
        exec("CREATE EXCEPTION NO_PLATE 'bu plaka kullanılamaz'");
        exec("CREATE TRIGGER REFUSE_PLATE FOR ARAC BEFORE UPDATE AS "
             "BEGIN IF (NEW.PLAKA = 'YASAK') THEN EXCEPTION NO_PLATE; END");
        m_tr->commitRetaining();
        // postEachValue is on, so Enter tries the post right away and the database's refusal
        // reaches the grid.
        showGrid(*m_arac, vehicleRows(), true);
        Messages::setNextAnswer(Messages::Answer::Ok);
        enter("PLAKA", "YASAK");
        QCOMPARE(QApplication::focusWidget(), m_grid->editor("PLAKA"));
        // The editor keeps the refused text while both the database and the row keep "34 ABC 01".
        QCOMPARE(line("PLAKA")->text(), QString("YASAK"));
        QCOMPARE(Messages::answeredMessages().size(), 1);
        QVERIFY(Messages::answeredMessages().at(0).text.contains("bu plaka kullanılamaz"));
        QCOMPARE(scalar("SELECT PLAKA FROM ARAC WHERE ID = 1").toString(), QString("34 ABC 01"));
        // The refused text is not left in the row.
        QCOMPARE(current(*m_arac, "PLAKA").toString(), QString("34 ABC 01"));

        // Another plate is then accepted and posted.
        QTest::keyClick(line("PLAKA"), Qt::Key_Escape);
        enter("PLAKA", "34 ABC 02");
        QCOMPARE(scalar("SELECT PLAKA FROM ARAC WHERE ID = 1").toString(), QString("34 ABC 02"));
    }

    // Typed text stops at what the column holds (ARAC.PLAKA 20, ARAC.MARKA 50 characters),
    // so that posting it never meets the server's truncation error.
    void textStopsAtItsColumnsWidth_data()
    {
        // row indexes vehicleRows. The limit is the smaller of the row's maxLength, where 0 means
        // none, and the column width: a row limit of 5 gives 5, and a row limit of 80 over MARKA
        // gives 50.
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("password");
        QTest::addColumn<int>("rowMaxLength");
        QTest::addColumn<int>("width");
        QTest::newRow("plate") << 0 << false << 0 << 20;
        QTest::newRow("make") << 1 << false << 0 << 50;
        QTest::newRow("password") << 1 << true << 0 << 50;
        QTest::newRow("the row's own limit is tighter") << 1 << false << 5 << 5;
        QTest::newRow("the column is tighter") << 1 << false << 80 << 50;
    }

    void textStopsAtItsColumnsWidth()
    {
        QFETCH(int, row);
        QFETCH(bool, password);
        QFETCH(int, rowMaxLength);
        QFETCH(int, width);
        QList<PropertyRow> rows = vehicleRows();
        rows[row].editor = password ? Kind::Password : Kind::Text;
        rows[row].maxLength = rowMaxLength;
        const QString field = rows[row].field;
        showGrid(*m_arac, rows, true);
        // The text is exactly width characters of 'Ş' plus five more, so it only fits if the
        // editor cuts it. The cut counts characters, since 20 'Ş' are kept in full for PLAKA.
        const QString typed = QString(width, u'Ş') + "fazla";
        // Should the post fail after all, its box is answered and counted instead of waiting.
        Messages::setNextAnswer(Messages::Answer::Ok);
        enter(field, typed);
        // No box came: the guard is still queued, and goes.
        QCOMPARE(Messages::pendingAnswers(), 1);
        Messages::resetTestAnswers();
        QCOMPARE(line(field)->text(), typed.left(width));
        QCOMPARE(scalar("SELECT " + field + " FROM ARAC WHERE ID = 1").toString(), typed.left(width));
    }

    // The width follows the dataset: a select that reads the field narrower brings its own.
    void theWidthIsReadWhenTheDatasetOpens()
    {
        showGrid(*m_arac, vehicleRows());
        // The limit comes from the column the dataset reads; MARKA is 50 wide.
        QCOMPARE(line("MARKA")->maxLength(), 50);
        m_arac->close();
        // Reopening through close, clearSelect, addSelectLine, prepare and open makes the grid
        // read field widths again, so the cast to VARCHAR(8) yields 8.
        m_arac->clearSelect();
        m_arac->addSelectLine("SELECT ID, PLAKA, CAST(MARKA AS VARCHAR(8)) AS MARKA FROM ARAC");
        m_arac->prepare();
        m_arac->open();
        QCOMPARE(line("MARKA")->maxLength(), 8);
    }

    void memoStopsAtItsColumnsWidth()
    {
        showGrid(*m_lastik, tyreRows());
        focusField("ACIKLAMA");
        QTest::keyClick(m_grid->editor("ACIKLAMA"), Qt::Key_F4);
        auto *popup = m_grid->findChild<QDialog *>();
        QVERIFY(popup && popup->isVisible());
        auto *text = popup->findChild<QPlainTextEdit *>();
        text->moveCursor(QTextCursor::End);
        // "Eski not" is 8 characters, so only 242 of the 300 inserted characters fit before the
        // 250-character limit.
        text->insertPlainText(QString(300, u'ğ')); // LASTIK.ACIKLAMA holds 250
        QCOMPARE(text->toPlainText(), QString("Eski not") + QString(242, u'ğ'));
    }

    void leavingARefusedValueBringsTheFocusBack()
    {
        showGrid(*m_lastik, tyreRows());
        Messages::setNextAnswer(Messages::Answer::Ok);
        focusField("FIYAT");
        // "-" alone is not a valid number, so leaving the row must refuse it.
        pelvo::test::typeText(line("FIYAT"), "-");
        QTest::mouseClick(m_after, Qt::LeftButton);
        // processEvents lets the refusal and the return of focus finish before they are checked.
        QCoreApplication::processEvents();
        QCOMPARE(Messages::answeredMessages().size(), 1);
        QCOMPARE(QApplication::focusWidget(), m_grid->editor("FIYAT"));
        // Focus comes back to FIYAT with "-" still in it, so the user can correct the value.
        QCOMPARE(line("FIYAT")->text(), QString("-"));
    }

    void leavingARowWritesItsValue()
    {
        showGrid(*m_arac, vehicleRows());
        focusField("MARKA");
        // Clicking the button leaves the row without Enter, and the typed text is still accepted
        // into the row.
        pelvo::test::typeText(line("MARKA"), "VOLVO");
        QTest::mouseClick(m_after, Qt::LeftButton);
        QCOMPARE(current(*m_arac, "MARKA").toString(), QString("VOLVO"));
    }

    void pendingValueIsAcceptedOnRequest()
    {
        showGrid(*m_arac, vehicleRows());
        focusField("MARKA");
        pelvo::test::typeText(line("MARKA"), "DAF");
        // Typed text stays in the editor only until it is accepted; the row still holds the old
        // make.
        QCOMPARE(current(*m_arac, "MARKA").toString(), QString("MERCEDES"));
        // Accepts the focused editor's text into the row on demand and reports success.
        QVERIFY(m_grid->acceptPendingValue());
        QCOMPARE(current(*m_arac, "MARKA").toString(), QString("DAF"));
    }

    void gridFollowsTheCurrentRow()
    {
        showGrid(*m_arac, vehicleRows());
        // A whole-number row shows 110 plainly and 125000 grouped.
        QCOMPARE(line("ON_LASTIK_BASINCI")->text(), QString("110"));
        QCOMPARE(line("KM")->text(), QString("125,000"));
        // moveTo(1) selects the second row, ID 2, whose KM is null and shows as empty. Closing the
        // dataset clears every editor.
        m_arac->moveTo(1);
        QCOMPARE(line("PLAKA")->text(), QString("06 XY 99"));
        QCOMPARE(line("KM")->text(), QString());
        m_arac->close();
        QCOMPARE(line("PLAKA")->text(), QString());
    }

    void editorsAreNamedAfterTheirRows_data()
    {
        // tyre selects the LASTIK dataset and rows. name is the row's caption, or the field name
        // for the caption-less KM.
        QTest::addColumn<bool>("tyre");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("name");
        QTest::newRow("text") << false << "PLAKA"
                              << "Araç Plaka";
        QTest::newRow("read-only") << false << "MODEL"
                                   << "Model";
        QTest::newRow("whole number") << false << "ON_LASTIK_BASINCI"
                                      << "Ön Lastik Basıncı";
        QTest::newRow("row without caption") << false << "KM"
                                             << "KM";
        QTest::newRow("check box") << false << "AKTIF"
                                   << "Aktif";
        QTest::newRow("lookup") << true << "MARKA"
                                << "Marka";
        QTest::newRow("date") << true << "GARANTI_BITIS_TARIHI"
                              << "Garanti Bitiş Tarihi";
        QTest::newRow("masked") << true << "FIRMA_TEL"
                                << "Telefon No";
        QTest::newRow("money") << true << "FIYAT"
                               << "Fiyat";
        QTest::newRow("choice") << true << "DURUM"
                                << "Durumu";
        QTest::newRow("memo") << true << "ACIKLAMA"
                              << "Açıklama";
    }

    void editorsAreNamedAfterTheirRows()
    {
        QFETCH(bool, tyre);
        QFETCH(QString, field);
        QFETCH(QString, name);
        showGrid(tyre ? *m_lastik : *m_arac, tyre ? tyreRows() : vehicleRows());
        QWidget *editor = m_grid->editor(field);
        QCOMPARE(editor->accessibleName(), name);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(editor);
        QVERIFY(accessible);
        // On Linux a drop-down's accessible name is its current text, as Qt designed it;
        // its caption reaches assistive technology as the label it is labelled by.
        if (!qobject_cast<QComboBox *>(editor))
            QCOMPARE(accessible->text(QAccessible::Name), name);
        QStringList labels;
        // Every editor must be labelled by exactly one label, whose name is the caption.
        for (const auto &relation : accessible->relations(QAccessible::Label))
            labels << relation.first->text(QAccessible::Name);
        QCOMPARE(labels, QStringList{name});
    }

    void boldBlueValues()
    {
        showGrid(*m_arac, vehicleRows());
        QWidget *motor = m_grid->editor("MOTOR_SAAT");
        // Only rows marked boldBlue get a bold font and a blue Text colour; PLAKA keeps the normal
        // look.
        QVERIFY(motor->font().bold());
        QCOMPARE(motor->palette().color(QPalette::Text), QColor(Qt::blue));
        QVERIFY(!m_grid->editor("PLAKA")->font().bold());
        QVERIFY(m_grid->editor("PLAKA")->palette().color(QPalette::Text) != QColor(Qt::blue));
    }
};

// QTEST_MAIN creates the QApplication that the widgets need and runs the private slots. The moc
// include is needed because this Q_OBJECT class lives in a .cpp file.
QTEST_MAIN(TestPropertyGrid)
#include "tst_property_grid.moc"
