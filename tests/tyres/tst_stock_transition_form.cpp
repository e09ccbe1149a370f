/*
 * Exercises StockTransitionForm, the dialog that takes a date and a remark and applies transition
 * 3 to the inventory's current tyre, by typing into its line edits and clicking its buttons. init
 * builds a fixture with two warehouse tyres, loads their list with tyre 1 as the current row and
 * shows the form. m_today fixes the date the form shows as today at 29.02.2024. Message boxes are
 * answered from a queue: a test sets the next answer before the click that raises a box and reads
 * answeredMessages afterwards, and cleanup verifies the queued answers. expectNothingWritten
 * commits and then checks that database and list are unchanged.
 */
#include "db/fleet_module.h"
#include "platform/clock.h"
#include "tests/support/fleet_fixture.h"
#include "tests/support/inventory_support.h"
#include "tests/support/widgets/form_test.h"
#include "tests/support/widgets/typing.h"
#include "tyres/forms/stock_transition_form.h"
#include "tyres/stock_transition.h"
#include "ui/messages.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace pelvo;
using namespace pelvo::tyres;
using ui::Messages;

// Two warehouse tyres listed under "Depodaki Lastikler", the first selected; the form opened
// for transition 3 (to scrap).
class TestStockTransitionForm : public pelvo::test::FormTest {
    Q_OBJECT
    platform::FixedClock m_today{QDate(2024, 2, 29)};
    std::unique_ptr<test::FleetFixture> m_fleet;
    db::FleetModule *m_dm = nullptr;
    std::unique_ptr<StockTransitionForm> m_form;

    // The editors are found by object name and come back null if the form names them differently.
    QLineEdit *dateEditor() { return m_form->findChild<QLineEdit *>("cxDateEdit1"); }
    QLineEdit *remarkEditor() { return m_form->findChild<QLineEdit *>("cxTextEdit1"); }

    int committedCount(const QString &sql) { return m_fleet->committed(sql).toInt(); }

    // Finds a button by its visible text and returns null when none matches, which
    // showsTodayAndTheDesignedTexts checks.
    QPushButton *button(const QString &text)
    {
        for (QPushButton *candidate : m_form->findChildren<QPushButton *>()) {
            if (candidate->text() == text)
                return candidate;
        }
        return nullptr;
    }

    // Clears the date editor, puts the cursor at its start and types digits only: 14022023 shows
    // as 14.02.2023, as the Tamam test reads back, and empty digits leave the editor cleared.
    void typeDate(const QString &digits)
    {
        QLineEdit *date = dateEditor();
        date->setFocus();
        date->selectAll();
        QTest::keyClick(date, Qt::Key_Delete);
        QTest::keyClick(date, Qt::Key_Home);
        QTest::keyClicks(date, digits);
    }

    void typeRemark(const QString &text)
    {
        QLineEdit *remark = remarkEditor();
        remark->setFocus();
        test::typeText(remark, text);
    }

    // Commits first so that any write left pending would become visible, then checks that both
    // tyres are still at 0, no movement exists and the list still has two rows.
    void expectNothingWritten()
    {
        m_dm->Transaction.commitRetaining();
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK WHERE STOK_DURUM = 0"), 2);
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK_HAREKET"), 0);
        QCOMPARE(m_dm->Tbl_Lastik_Envanter.recordCount(), 2);
    }

private slots:
    void init()
    {
        clearAnswers();
        m_fleet = std::make_unique<test::FleetFixture>();
        m_dm = &m_fleet->dm();
        m_fleet->exec("INSERT INTO LASTIK (ID, SERI_NO, DURUM, STOK_DURUM) VALUES (1, 'S1', 0, 0)");
        m_fleet->exec("INSERT INTO LASTIK (ID, SERI_NO, DURUM, STOK_DURUM) VALUES (2, 'S2', 0, 0)");
        m_dm->Transaction.commitRetaining();
        loadInventory(*m_dm, 0);
        QVERIFY(m_dm->Tbl_Lastik_Envanter.locate("ID", 1));
        // The form is built for transition 3 on the current row, tyre 1; the focus checks need the
        // window to be active.
        m_form = std::make_unique<StockTransitionForm>(*m_dm, 3, nullptr);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    }

    void cleanup()
    {
        // Every answer a test queued must have been used by a message box; the form goes before
        // the fixture whose module it was built on.
        verifyAnswersUsed();
        m_form.reset();
        m_dm = nullptr;
        m_fleet.reset();
    }

    void showsTodayAndTheDesignedTexts()
    {
        QCOMPARE(m_form->windowTitle(), QString("Lastik İşlem Bilgisi"));
        QCOMPARE(m_form->findChild<QGroupBox *>()->title(), QString(" Lastik İşlem Bilgisi "));
        QStringList labels;
        for (const QLabel *label : m_form->findChildren<QLabel *>())
            labels << label->text();
        QCOMPARE(labels, (QStringList{"Tarih :", "Açıklama :"}));
        QVERIFY(button("Tamam") && button("İptal"));
        // The title bar offers no close button.
        QVERIFY(!(m_form->windowFlags() & Qt::WindowCloseButtonHint));
        // The date starts at 29.02.2024 from m_today and the remark starts empty, with focus on
        // the date.
        QCOMPARE(dateEditor()->text(), QString("29.02.2024"));
        QCOMPARE(remarkEditor()->text(), QString());
        QCOMPARE(QApplication::focusWidget(), dateEditor());
    }

    void tamamMovesTheTyreWithTheEnteredDateAndRemark()
    {
        // The typed date and remark replace today's date and the empty remark; transition 3 moves
        // tyre 1 from 0 to 4.
        typeDate("14022023");
        typeRemark("yanak patlağı");
        button("Tamam")->click();

        QCOMPARE(m_form->result(), int(QDialog::Accepted));
        QVERIFY(!m_form->isVisible());
        QCOMPARE(committedCount("SELECT STOK_DURUM FROM LASTIK WHERE ID = 1"), 4);
        QCOMPARE(m_fleet->committed("SELECT TARIH FROM LASTIK_HAREKET WHERE LASTIK_ID = 1").toDate(),
                 QDate(2023, 2, 14));
        QCOMPARE(m_fleet->committed("SELECT ACIKLAMA FROM LASTIK_HAREKET").toString(), QString("yanak patlağı"));
        QCOMPARE(m_fleet->committed("SELECT HAREKET_ACIKLAMA FROM LASTIK_HAREKET").toString(),
                 QString("DEPODAN HURDAYA GÖNDERME"));
        // The moved tyre leaves the warehouse list, and no message box was shown.
        QCOMPARE(m_dm->Tbl_Lastik_Envanter.recordCount(), 1);
        QVERIFY(Messages::answeredMessages().isEmpty());
    }

    void iptalWritesNothing()
    {
        typeRemark("vazgeçildi");
        button("İptal")->click();
        QCOMPARE(m_form->result(), int(QDialog::Rejected));
        QVERIFY(!m_form->isVisible());
        expectNothingWritten();
        // Cancelling also keeps tyre 1 as the current row.
        QCOMPARE(m_dm->Tbl_Lastik_Envanter.fieldByName("ID").asInteger(), 1);
    }

    // An emptied field, a date with no year and 31.02.2024, a day that does not exist, all count
    // as no valid date.
    void anEmptiedOrPartDateIsRefused_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::newRow("emptied") << "";
        QTest::newRow("half typed") << "1502";
        QTest::newRow("no such day") << "31022024";
    }

    void anEmptiedOrPartDateIsRefused()
    {
        QFETCH(QString, digits);
        typeDate(digits);
        // The answer is queued before the click because the warning is shown during it.
        Messages::setNextAnswer(Messages::Answer::Ok);
        button("Tamam")->click();

        QCOMPARE(Messages::answeredMessages().size(), 1);
        QCOMPARE(Messages::answeredMessages().first().caption, QString("Uyarı"));
        QCOMPARE(Messages::answeredMessages().first().text, QString("Lütfen geçerli bir tarih giriniz !"));
        // The form stays open and puts focus back on the date for correction.
        QVERIFY(m_form->isVisible());
        QCOMPARE(QApplication::focusWidget(), dateEditor());
        expectNothingWritten();
    }

    // Hostile and broken input: stored exactly as typed (a remark cut to its column while
    // typing), or refused with the form's message and nothing written.
    void badInput_data()
    {
        QTest::addColumn<QString>("dateDigits"); // empty: today's date as shown
        QTest::addColumn<QString>("remark");
        QTest::addColumn<QDate>("storedDate"); // invalid: refused
        QTest::addColumn<QString>("storedRemark");
        const QDate today(2024, 2, 29);
        const QString hostile = "Ali'nin \"lastiği\"; DROP TABLE LASTIK; --";
        // Typing 300 characters into the remark leaves 250; quotes, semicolons and other scripts
        // are stored exactly as typed; 01.01.0001 and 31.12.9999 are accepted; QDate has no year 0
        // and letters cannot fill the date, so those two rows are refused.
        QTest::newRow("remark wider than its column") << "" << QString(300, u'ş') << today << QString(250, u'ş');
        QTest::newRow("quotes and semicolons") << "" << hostile << today << hostile;
        QTest::newRow("other scripts") << ""
                                       << "Ωμέγα 漢字 кириллица" << today << "Ωμέγα 漢字 кириллица";
        QTest::newRow("date far past") << "01010001"
                                       << "eski" << QDate(1, 1, 1) << "eski";
        QTest::newRow("date far future") << "31129999"
                                         << "yeni" << QDate(9999, 12, 31) << "yeni";
        QTest::newRow("year zero") << "01010000"
                                   << "x" << QDate() << "";
        QTest::newRow("letters for a date") << "ab.cd.efgh"
                                            << "x" << QDate() << "";
    }

    void badInput()
    {
        QFETCH(QString, dateDigits);
        QFETCH(QString, remark);
        QFETCH(QDate, storedDate);
        QFETCH(QString, storedRemark);
        if (!dateDigits.isEmpty())
            typeDate(dateDigits);
        typeRemark(remark);
        // Accepted rows expect the editor to hold storedRemark, the text cut to its column;
        // refused rows leave storedRemark empty and expect the typed text.
        QCOMPARE(remarkEditor()->text(), storedRemark.isEmpty() ? remark : storedRemark);
        // Only refused rows show a message, so only they queue an answer.
        if (!storedDate.isValid())
            Messages::setNextAnswer(Messages::Answer::Ok);
        button("Tamam")->click();

        if (!storedDate.isValid()) {
            QCOMPARE(Messages::answeredMessages().value(0).text, QString("Lütfen geçerli bir tarih giriniz !"));
            QVERIFY(m_form->isVisible());
            expectNothingWritten();
            return;
        }
        QCOMPARE(m_form->result(), int(QDialog::Accepted));
        QCOMPARE(m_fleet->committed("SELECT TARIH FROM LASTIK_HAREKET WHERE LASTIK_ID = 1").toDate(), storedDate);
        QCOMPARE(m_fleet->committed("SELECT ACIKLAMA FROM LASTIK_HAREKET").toString(), storedRemark);
        QCOMPARE(committedCount("SELECT STOK_DURUM FROM LASTIK WHERE ID = 1"), 4);
        // The hostile remark was stored as a value: LASTIK still has both of its rows.
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK"), 2);
    }

    void aDatabaseErrorIsShownAndTheFormStaysOpen()
    {
        // The trigger fails every movement insert with its own message, which the form must show
        // while staying open with nothing written.
        m_fleet->exec("CREATE EXCEPTION NO_MOVEMENT 'hareket yazılamaz'");
        m_fleet->exec("CREATE TRIGGER REFUSE_MOVEMENT FOR LASTIK_HAREKET BEFORE INSERT AS "
                      "BEGIN EXCEPTION NO_MOVEMENT; END");
        m_dm->Transaction.commitRetaining();
        Messages::setNextAnswer(Messages::Answer::Ok);
        button("Tamam")->click();

        QCOMPARE(Messages::answeredMessages().size(), 1);
        QVERIFY(Messages::answeredMessages().first().text.contains("hareket yazılamaz"));
        QVERIFY(m_form->isVisible());
        expectNothingWritten();
    }

    // Another workstation on the same database moved the tyre while the form was open: the
    // form says so, writes nothing and closes, since the re-read list may now have another
    // tyre as its current row.
    void aTyreMovedByAnotherWorkstationClosesTheForm()
    {
        // A second connection moves tyre 1 to warranty (transition 2, STOK_DURUM 3) after the form
        // was opened on it.
        db::FleetModule other;
        other.Database.setDatabasePath(m_dm->Database.databasePath());
        other.Database.connect();
        loadInventory(other, 0);
        QVERIFY(other.Tbl_Lastik_Envanter.locate("ID", 1));
        applyStockTransition(other, 2, QDate(2024, 2, 28), "garantiye"); // to warranty

        Messages::setNextAnswer(Messages::Answer::Ok);
        // The form's move is refused with a warning that names S1, and the dialog closes as
        // rejected; only the other workstation's movement is committed, and the re-read list holds
        // only tyre 2.
        button("Tamam")->click();
        QCOMPARE(Messages::answeredMessages().size(), 1);
        QCOMPARE(Messages::answeredMessages().first().icon, Messages::Icon::Warning);
        QVERIFY(Messages::answeredMessages().first().text.startsWith("S1 seri numaralı lastik"));
        QVERIFY(!m_form->isVisible());
        QCOMPARE(m_form->result(), int(QDialog::Rejected));
        m_dm->Transaction.commitRetaining();
        QCOMPARE(committedCount("SELECT STOK_DURUM FROM LASTIK WHERE ID = 1"), 3);
        QCOMPARE(m_fleet->committed("SELECT HAREKET_ACIKLAMA FROM LASTIK_HAREKET").toString(),
                 QString("DEPODAN GARANTİYE GÖNDERME"));
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK_HAREKET"), 1);
        QCOMPARE(m_dm->Tbl_Lastik_Envanter.recordCount(), 1);
    }

    // The list of every tyre keeps the moved tyre and reads its movements again; that read
    // fails once a movement exists, i.e. only after the move's commit.
    void anErrorAfterTheCommitClosesTheFormAndIsShown()
    {
        // The unfiltered list keeps the moved tyre, so after the commit the movement list is read
        // again for it.
        loadInventory(*m_dm);
        QVERIFY(m_dm->Tbl_Lastik_Envanter.locate("ID", 1));
        db::Dataset &movements = m_dm->Tbl_ELAstik_Hareket;
        movements.close();
        movements.clearSelect();
        // With no movements, 1 / (1 - 0) keeps the query valid and it opens; once the move commits
        // its single movement, 1 / (1 - 1) divides by zero on the re-read.
        movements.addSelectLine("SELECT * FROM LASTIK_HAREKET WHERE LASTIK_ID = :ID");
        movements.addSelectLine(" AND 1 / (1 - (SELECT COUNT(*) FROM LASTIK_HAREKET)) <> 0");
        movements.prepare();
        movements.open();
        Messages::setNextAnswer(Messages::Answer::Ok);
        button("Tamam")->click();

        QCOMPARE(Messages::answeredMessages().size(), 1);
        QCOMPARE(Messages::answeredMessages().first().icon, Messages::Icon::Critical);
        QVERIFY2(Messages::answeredMessages().first().text.contains("divide by zero"),
                 qPrintable(Messages::answeredMessages().first().text));
        // The move is already committed, so the form closes as accepted and shows the error as
        // critical.
        QVERIFY(!m_form->isVisible());
        QCOMPARE(m_form->result(), int(QDialog::Accepted));
        QCOMPARE(committedCount("SELECT STOK_DURUM FROM LASTIK WHERE ID = 1"), 4);
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK_HAREKET"), 1);
    }

    void enterStepsFromTheDateToTheRemarkAndStaysThere()
    {
        QLineEdit *date = dateEditor();
        QLineEdit *remark = remarkEditor();
        QCOMPARE(QApplication::focusWidget(), date);
        // Return in the date moves focus to the remark; Return or keypad Enter in the remark
        // leaves focus there and accepts nothing.
        QTest::keyClick(date, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), remark);
        QTest::keyClick(remark, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), remark);
        QTest::keyClick(remark, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(QApplication::focusWidget(), remark);
        // Enter in the editors never confirmed the move.
        QVERIFY(m_form->isVisible());
        expectNothingWritten();
    }

    void enterPressesOnlyTheFocusedButton()
    {
        remarkEditor()->setFocus();
        // Tab leaves the remark for Tamam, and Return on that focused button accepts the form and
        // moves the tyre to 4.
        QTest::keyClick(remarkEditor(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button("Tamam"));
        QTest::keyClick(button("Tamam"), Qt::Key_Return);
        QCOMPARE(m_form->result(), int(QDialog::Accepted));
        QCOMPARE(committedCount("SELECT STOK_DURUM FROM LASTIK WHERE ID = 1"), 4);
    }
};

// The widgets need a QApplication, hence QTEST_MAIN.
QTEST_MAIN(TestStockTransitionForm)
#include "tst_stock_transition_form.moc"
