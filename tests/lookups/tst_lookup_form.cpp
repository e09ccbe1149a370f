/*
 * Drives the lookup-list form offscreen over a fresh fleet fixture for each test, clicking buttons
 * by their captions and typing into grid cell editors. init seeds two brands whose keys run
 * against the alphabet and sets the brand generator to 2, so rows added here get keys 3 and 4.
 * Message boxes never block: each test queues its answer with Messages::setNextAnswer and
 * afterwards reads back what was shown. Checks compare the fixture's own transaction (scalar) with
 * what another reader sees (committed), to tell posted work from saved work.
 */
#include "db/fleet_module.h"
#include "lookups/forms/lookup_form.h"
#include "tests/support/fleet_fixture.h"
#include "tests/support/widgets/form_test.h"
#include "tests/support/widgets/grid_driving.h"
#include "tests/support/widgets/typing.h"
#include "ui/grid/data_grid.h"
#include "ui/messages.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace pelvo;
using lookups::LookupForm;
using lookups::LookupList;
using ui::Messages;

// Lets LookupList be used as a QTest data column.
Q_DECLARE_METATYPE(LookupList)

// The lookup form offscreen over a fleet database whose brand list holds two committed
// entries; message boxes are answered by the test.
class TestLookupForm : public test::FormTest {
    Q_OBJECT
    std::unique_ptr<test::FleetFixture> m_fleet;
    // Created without a parent and owned here; cleanup resets it before m_fleet, whose data module
    // the form was built on.
    std::unique_ptr<LookupForm> m_form;

    void openForm(LookupList list)
    {
        m_form = std::make_unique<LookupForm>(m_fleet->dm(), list, nullptr);
        m_form->show();
        // Waiting for exposure makes sure clicks and key presses reach a shown window.
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }
    // Matches the full caption, including the '&' mnemonic, and returns nullptr when no button
    // carries it.
    QPushButton *button(const QString &text) const
    {
        for (QPushButton *candidate : m_form->findChildren<QPushButton *>()) {
            if (candidate->text() == text)
                return candidate;
        }
        return nullptr;
    }
    // Texts of the brand column, in the grid's row order.
    QStringList brands() const { return columnTexts(*m_form->grid(), "LASTIK_MARKA"); }
    // Counts through committed(), which sees only saved rows; m_fleet->scalar() also sees rows
    // pending in the fixture's transaction.
    int committedBrands() { return m_fleet->committed("SELECT COUNT(*) FROM LASTIK_MARKA").toInt(); }

    // Types a name into `row` without leaving the editor.
    void typeName(int row, const QString &text)
    {
        QLineEdit *editor = openCellEditor(*m_form->grid(), row, "LASTIK_MARKA");
        QVERIFY(editor);
        // selectAll makes the typed text replace whatever the cell already holds.
        editor->selectAll();
        test::typeText(editor, text);
    }

private slots:
    void init()
    {
        clearAnswers();
        m_fleet = std::make_unique<test::FleetFixture>();
        m_fleet->exec("INSERT INTO LASTIK_MARKA (ID, LASTIK_MARKA) VALUES (2, 'ALFA')");
        m_fleet->exec("INSERT INTO LASTIK_MARKA (ID, LASTIK_MARKA) VALUES (1, 'ZEBRA')");
        // With the generator at 2, the first row added gets key 3.
        m_fleet->exec("SET GENERATOR GEN_LASTIK_MARKA_ID TO 2");
        // Commits the seed rows, so committed() counts them and Vazgeç cannot undo them.
        m_fleet->dm().Transaction.commitRetaining();
    }

    void cleanup()
    {
        // The form goes first, while the data module it uses still exists.
        m_form.reset();
        m_fleet.reset();
        verifyAnswersUsed();
    }

    void namesAndCaptions_data()
    {
        QTest::addColumn<LookupList>("list");
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("field");
        QTest::newRow("vehicle type") << LookupList::VehicleType << "TFrm_Arac_Tipi"
                                      << "Araç Tipi"
                                      << "ARAC_TIPI";
        QTest::newRow("size") << LookupList::TyreSize << "TFrm_Lastik_Ebat"
                              << "Lastik Ebat"
                              << "LASTIK_EBAT";
        QTest::newRow("brand") << LookupList::TyreBrand << "TFrm_Lastik_Marka"
                               << "Lastik Marka"
                               << "LASTIK_MARKA";
        QTest::newRow("model") << LookupList::TyreModel << "TFrm_Lastik_Model"
                               << "Lastik Model"
                               << "LASTIK_MODEL";
        QTest::newRow("type") << LookupList::TyreType << "TFrm_Lastik_Tipi"
                              << "Lastik Tipi"
                              << "LASTIK_TIPI";
        QTest::newRow("position") << LookupList::WheelPosition << "TFrm_Lastik_Pozisyon"
                                  << "Lastik Pozisyon"
                                  << "LASTIK_POZISYIN";
        QTest::newRow("pattern") << LookupList::TreadPattern << "TFrm_Lastik_Desen"
                                 << "Lastik Desen"
                                 << "LASTIK_DESEN";
    }
    void namesAndCaptions()
    {
        QFETCH(LookupList, list);
        QFETCH(QString, objectName);
        QFETCH(QString, subject);
        QFETCH(QString, field);
        openForm(list);
        QCOMPARE(m_form->objectName(), objectName);
        QCOMPARE(m_form->windowTitle(), subject + " Tanımları");
        // With no close button, the form is left through Kaydet, Vazgeç or Escape.
        QVERIFY(!m_form->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        for (const QString &text : QStringList({subject + " &Ekle", subject + " &Sil", "Kaydet", "Vazgeç"}))
            QVERIFY2(button(text), qPrintable(text));
        ui::DataGrid &grid = *m_form->grid();
        QCOMPARE(grid.shownColumns().size(), 1);
        QCOMPARE(grid.shownColumns().first().field, field);
        QCOMPARE(grid.shownColumns().first().caption, subject);
        // Only the brand list is seeded in init, so every other list shows 0.
        QCOMPARE(grid.footerText(field), QString("Toplam Kayıt : %1").arg(list == LookupList::TyreBrand ? 2 : 0));
    }

    // Rows in the order added; the name typed in place is saved even while its editor is open.
    void addTypeAndSave()
    {
        openForm(LookupList::TyreBrand);
        // ZEBRA has key 1 and ALFA key 2, so the grid follows keys, not names.
        QCOMPARE(brands(), QStringList({"ZEBRA", "ALFA"}));
        QCOMPARE(m_form->grid()->footerText("LASTIK_MARKA"), "Toplam Kayıt : 2");
        button("Lastik Marka &Ekle")->click();
        button("Lastik Marka &Ekle")->click();
        // Each add appends an empty row after the existing ones.
        QCOMPARE(brands(), QStringList({"ZEBRA", "ALFA", "", ""}));
        QCOMPARE(m_form->grid()->footerText("LASTIK_MARKA"), "Toplam Kayıt : 4");
        // Row 3, counted from 0, is the second added row, which gets key 4. Its editor is still
        // open when Kaydet is clicked.
        typeName(3, "BRİDGESTONE");
        button("Kaydet")->click();
        QCOMPARE(m_form->result(), int(QDialog::Accepted));
        QVERIFY(!m_form->isVisible());
        QCOMPARE(committedBrands(), 4);
        QCOMPARE(m_fleet->committed("SELECT LASTIK_MARKA FROM LASTIK_MARKA WHERE ID = 4").toString(),
                 QString("BRİDGESTONE"));
        // The first added row, key 3, is saved too, with a null name.
        QCOMPARE(m_fleet->committed("SELECT COUNT(*) FROM LASTIK_MARKA WHERE ID = 3 AND LASTIK_MARKA IS NULL").toInt(),
                 1);
        // Saving also closes the brand table.
        QVERIFY(!m_fleet->dm().Tbl_Lastik_Marka.isActive());
    }

    void deleteAsksThenVazgecRestores()
    {
        openForm(LookupList::TyreBrand);
        // Answering No leaves both rows in place.
        Messages::setNextAnswer(Messages::Answer::No);
        button("Lastik Marka &Sil")->click();
        QCOMPARE(brands(), QStringList({"ZEBRA", "ALFA"}));
        Messages::setNextAnswer(Messages::Answer::Yes);
        button("Lastik Marka &Sil")->click();
        QCOMPARE(brands().size(), 1);
        // The deletion is already posted to the fixture's transaction, while committedBrands stays
        // at 2 until a save.
        QCOMPARE(m_fleet->scalar("SELECT COUNT(*) FROM LASTIK_MARKA").toInt(), 1);
        const QList<Messages::Shown> asked = Messages::answeredMessages();
        QCOMPARE(asked.size(), 2);
        // Only the first question is inspected, though both deletes asked one.
        QCOMPARE(asked.first().caption, "Dikkat");
        QCOMPARE(asked.first().text, "Seçili kaydı silmek istiyor musunuz?");

        // Vazgeç undoes the posted deletion and rejects the dialog.
        button("Vazgeç")->click();
        QCOMPARE(m_form->result(), int(QDialog::Rejected));
        QCOMPARE(m_fleet->scalar("SELECT COUNT(*) FROM LASTIK_MARKA").toInt(), 2);
        QCOMPARE(committedBrands(), 2);
    }

    void deleteOnAnEmptyListWarns()
    {
        // Empties the list and commits, so Sil has nothing to delete.
        m_fleet->exec("DELETE FROM LASTIK_MARKA");
        m_fleet->dm().Transaction.commitRetaining();
        openForm(LookupList::TyreBrand);
        Messages::setNextAnswer(Messages::Answer::Ok);
        button("Lastik Marka &Sil")->click();
        const QList<Messages::Shown> shown = Messages::answeredMessages();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().caption, "Uyarı");
        QCOMPARE(shown.first().text, "Silinecek kayıt bulunamadı !");
        // The warning leaves the form open.
        QVERIFY(m_form->isVisible());
    }

    void escapeIsVazgec()
    {
        openForm(LookupList::TyreBrand);
        // Escape after an add must undo it just as Vazgeç does, which is why the count reads 2 in
        // the fixture's own transaction.
        button("Lastik Marka &Ekle")->click();
        QTest::keyClick(m_form.get(), Qt::Key_Escape);
        QVERIFY(!m_form->isVisible());
        QCOMPARE(m_fleet->scalar("SELECT COUNT(*) FROM LASTIK_MARKA").toInt(), 2);
    }

    // A tread pattern is copied into LASTIK.DESEN, 50 characters wide.
    // Names typed into a new brand row: quotes, semicolons and other scripts are stored as
    // typed; typing stops at the column's width, so a longer name is stored cut to it.
    void typedBrandNames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        const QString sql = "A'B\"C; DROP TABLE LASTIK;--";
        const QString scripts = "Ωμέγα Москва 東京";
        QTest::newRow("quotes and semicolons") << sql << sql;
        QTest::newRow("other scripts") << scripts << scripts;
        // Typing stops at 100 characters, LASTIK.MARKA's width, so 200 typed characters are stored
        // as 100.
        QTest::newRow("200 characters") << QString(200, u'M') << QString(100, u'M');
    }
    void typedBrandNames()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        openForm(LookupList::TyreBrand);
        button("Lastik Marka &Ekle")->click();
        // Row 2 is the single new row, which is saved with key 3.
        typeName(2, typed);
        button("Kaydet")->click();
        QVERIFY(!m_form->isVisible());
        QCOMPARE(committedBrands(), 3);
        QCOMPARE(m_fleet->committed("SELECT LASTIK_MARKA FROM LASTIK_MARKA WHERE ID = 3").toString(), stored);
    }

    void tooLongANameIsReportedAndNothingIsSaved()
    {
        openForm(LookupList::TreadPattern);
        button("Lastik Desen &Ekle")->click();
        // Setting the field through the dataset bypasses the editor's 50-character stop, so the
        // save itself meets the 51-character name.
        m_fleet->dm().Tbl_Lastik_Desen.edit();
        m_fleet->dm().Tbl_Lastik_Desen.fieldByName("LASTIK_DESEN").setAsString(QString(51, QChar(u'X')));
        Messages::setNextAnswer(Messages::Answer::Ok);
        button("Kaydet")->click();
        QVERIFY(m_form->isVisible());
        // The message counts rows from 1; the new row is the only one, since no pattern was
        // seeded.
        QCOMPARE(Messages::answeredMessages().first().text, "1. satırdaki ad en fazla 50 karakter olabilir !");
        // Nothing reaches the committed pattern table.
        QCOMPARE(m_fleet->committed("SELECT COUNT(*) FROM LASTIK_DESEN").toInt(), 0);
    }

    // Typed in place, a tread pattern stops at those 50 characters, though its own column holds 100.
    void aNameTypedInPlaceStopsAtItsWidth()
    {
        openForm(LookupList::TreadPattern);
        button("Lastik Desen &Ekle")->click();
        QLineEdit *editor = openCellEditor(*m_form->grid(), 0, "LASTIK_DESEN");
        QVERIFY(editor);
        test::typeText(editor, QString(60, QChar(u'Ğ')));
        // Ğ takes two bytes in UTF-8, yet 50 of them are kept, so the limit counts characters.
        QCOMPARE(editor->text(), QString(50, QChar(u'Ğ')));
    }
};

// QTEST_MAIN provides the application object that the widgets need.
QTEST_MAIN(TestLookupForm)
#include "tst_lookup_form.moc"
