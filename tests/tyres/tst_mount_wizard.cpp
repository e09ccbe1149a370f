/*
 * GUI tests drive the tyre mount wizard and the position change form as a user would, then check
 * what reached the database. Before every test, init builds a fresh fleet fixture, commits its
 * rows and snapshots the LASTIK table; cleanup drops the fixture and runs verifyAnswersUsed. A
 * test that expects a warning queues the message box answer with Messages::setNextAnswer before
 * the click that raises it, then checks the text through Messages::answeredMessages. Stored
 * results are read back by the database path, apart from the module's own transaction.
 */
#include "db/fleet_module.h"
#include "platform/clock.h"
#include "tests/support/fleet_fixture.h"
#include "tests/support/query_rows.h"
#include "tests/support/widgets/form_test.h"
#include "tests/support/widgets/typing.h"
#include "tyres/forms/mount_wizard.h"
#include "tyres/forms/position_change_form.h"
#include "tyres/forms/position_picker.h"
#include "ui/grid/data_grid.h"
#include "ui/messages.h"
#include "ui/property/property_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

using namespace pelvo;
using namespace pelvo::tyres;
using ui::Messages;
using Mode = MountSession::Mode;

// Lets the data tables hold Mode in QTest::addColumn and read it with QFETCH.
Q_DECLARE_METATYPE(Mode)

// Vehicle 1 (selected) carries tyre 10 at "ÖN SOL" (selected); the warehouse holds tyre 20
// (new) and 21 (used). The position list offers "ÖN SOL", "ÖN SAĞ" and "ARKA SOL".
class TestMountWizard : public test::FormTest {
    Q_OBJECT
    platform::FixedClock m_today{QDate(2025, 1, 20)};
    // Rebuilt in init and destroyed in cleanup, so no test sees rows written by another.
    std::unique_ptr<test::FleetFixture> m_fleet;
    db::FleetModule *m_dm = nullptr;
    // LASTIK rows as committed at the end of init; expectNothingStored compares against them.
    QStringList m_tyresBefore;

    // Goes through test::queryRows with only the database path, not through m_dm's transaction, so
    // init commits before its first read.
    QStringList committedRows(const QString &sql) { return test::queryRows(m_dm->Database.databasePath(), sql); }

    static QPushButton *button(QWidget &form, const char *name) { return form.findChild<QPushButton *>(name); }
    static PositionPicker *picker(QWidget &form) { return form.findChild<PositionPicker *>(); }

    static void click(QPushButton *button)
    {
        // A disabled button ignores the click, so the check turns a silent no-op into a failure
        // instead of a test going on in an unchanged state.
        QVERIFY(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    }

    static void show(QDialog &form)
    {
        form.show();
        // Waiting for exposure and activating the window lets typed keys and
        // QApplication::focusWidget, which several tests compare, refer to this dialog.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.activateWindow();
    }

    // Picks a position as a keyboard user does: typing its first letters.
    static void typePosition(QWidget &form, const QString &letters)
    {
        // Focus first, so the typed letters reach the picker and not another widget of the form.
        picker(form)->setFocus();
        test::typeText(picker(form), letters);
    }

    void expectLastMessage(const QString &caption, const QString &text)
    {
        // Only the last answered message is checked, so earlier messages in the same test do not
        // matter here.
        const QList<Messages::Shown> shown = Messages::answeredMessages();
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown.last().caption, caption);
        QCOMPARE(shown.last().text, text);
    }

    void expectNothingStored()
    {
        QCOMPARE(committedRows("SELECT * FROM LASTIK ORDER BY ID"), m_tyresBefore);
        // The fixture inserts no movement rows, so any row here was written by the form under
        // test.
        QCOMPARE(committedRows("SELECT COUNT(*) FROM LASTIK_HAREKET"), QStringList{"0"});
    }

private slots:
    void init()
    {
        // Clears answers left over before this test so verifyAnswersUsed in cleanup judges this
        // test alone.
        clearAnswers();
        m_fleet = std::make_unique<test::FleetFixture>();
        m_dm = &m_fleet->dm();
        m_fleet->exec("INSERT INTO ARAC (ID, PLAKA) VALUES (1, '34 ABC 01')");
        m_fleet->exec(
            "INSERT INTO LASTIK (ID, ARAC_ID, POZISYON, STOK_DURUM, SERI_NO) VALUES (10, 1, 'ÖN SOL', 1, 'T-10')");
        // Tyres 20 and 21 have no ARAC_ID and STOK_DURUM 0, the two warehouse tyres that the stock
        // list later counts as "Kayıt: 2".
        m_fleet->exec("INSERT INTO LASTIK (ID, SERI_NO, DURUM, STOK_DURUM) VALUES (20, 'N-20', 0, 0)");
        m_fleet->exec("INSERT INTO LASTIK (ID, SERI_NO, DURUM, STOK_DURUM) VALUES (21, 'C-21', 1, 0)");
        int id = 0;
        // Positions get IDs 1, 2 and 3 from ++id, in the order listed.
        for (const char *position : {"ÖN SOL", "ÖN SAĞ", "ARKA SOL"}) {
            m_fleet->exec(QString("INSERT INTO LASTIK_POZISYON (ID, LASTIK_POZISYIN) VALUES (%1, '%2')")
                              .arg(++id)
                              .arg(QString::fromUtf8(position)));
        }
        // Commits so committedRows and the snapshot see the rows, while keeping the transaction
        // open for the module.
        m_dm->Transaction.commitRetaining();
        // Opened after the rows exist so the tables load vehicle 1 and its mounted tyre 10.
        m_dm->Tbl_Arac_Liste.open();
        m_dm->Tbl_Arac_Lastik.open();
        m_tyresBefore = committedRows("SELECT * FROM LASTIK ORDER BY ID");
    }

    void cleanup()
    {
        // Cleared before the fixture that owns the module is destroyed.
        m_dm = nullptr;
        m_fleet.reset();
        verifyAnswersUsed();
    }

    void refusedPositionsAreSaid_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("letters");
        QTest::addColumn<QString>("message");
        QTest::newRow("mount, none chosen") << Mode::ChooseTyre << ""
                                            << "Lastik pozisyonu seçiniz !";
        // "ÖN SO" selects "ÖN SOL", which tyre 10 already holds.
        QTest::newRow("mount, in use") << Mode::ChooseTyre << "ÖN SO"
                                       << "Lastik pozisyonu kullanımda !";
        QTest::newRow("mounted, none chosen") << Mode::AlreadyMounted << ""
                                              << "Lastik pozisyonu seçiniz !";
        QTest::newRow("mounted, in use") << Mode::AlreadyMounted << "ÖN SO"
                                         << "Lastik pozisyonu kullanımda !";
    }

    void refusedPositionsAreSaid()
    {
        QFETCH(Mode, mode);
        QFETCH(QString, letters);
        QFETCH(QString, message);
        MountWizard wizard(*m_dm, mode, nullptr);
        show(wizard);
        if (!letters.isEmpty())
            typePosition(wizard, letters);
        Messages::setNextAnswer(Messages::Answer::Ok);
        // cxButton3 is the forward button; the refusal must leave the wizard on page 0 with focus
        // back on the picker.
        click(button(wizard, "cxButton3"));
        expectLastMessage("Uyarı", message);
        QCOMPARE(wizard.currentPage(), 0);
        QCOMPARE(QApplication::focusWidget(), picker(wizard));
        QVERIFY(!button(wizard, "cxButton2")->isEnabled());
    }

    // "Kapat" after 0, 1 or 2 forward steps on either road stores nothing.
    void closingStoresNothing_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<bool>("fromStock");
        QTest::addColumn<int>("steps");
        // Three roads times 0, 1 and 2 steps give nine rows.
        for (int steps = 0; steps <= 2; ++steps) {
            QTest::addRow("mount, new tyre, %d steps", steps) << Mode::ChooseTyre << false << steps;
            QTest::addRow("mount, from stock, %d steps", steps) << Mode::ChooseTyre << true << steps;
            QTest::addRow("mounted, %d steps", steps) << Mode::AlreadyMounted << false << steps;
        }
    }

    void closingStoresNothing()
    {
        QFETCH(Mode, mode);
        QFETCH(bool, fromStock);
        QFETCH(int, steps);
        MountWizard wizard(*m_dm, mode, nullptr);
        show(wizard);
        // "ÖN SA" picks the free "ÖN SAĞ", so each forward click passes the position check.
        typePosition(wizard, "ÖN SA");
        if (fromStock)
            wizard.findChildren<QRadioButton *>()[1]->click();
        for (int step = 0; step < steps; ++step)
            click(button(wizard, "cxButton3"));
        QCOMPARE(wizard.session().steps(), steps);
        // cxButton1 closes the wizard; the tyre card table must be left closed as well.
        click(button(wizard, "cxButton1"));
        QVERIFY(!wizard.isVisible());
        expectNothingStored();
        QVERIFY(!m_dm->Tbl_Lastik_Kart.isActive());
    }

    void mountedTyreWizardKeepsItsPositionAfterGoingBack()
    {
        MountWizard wizard(*m_dm, Mode::AlreadyMounted, nullptr);
        show(wizard);
        QCOMPARE(wizard.objectName(), QString("Frm_Takili_Lastik"));
        QCOMPARE(wizard.pageCount(), 3);
        typePosition(wizard, "AR");
        QCOMPARE(picker(wizard)->position(), QString("ARKA SOL"));
        click(button(wizard, "cxButton3"));
        // The condition comes first and takes the keyboard.
        auto *tyreGrid = wizard.findChild<ui::PropertyGrid *>("cxDBVerticalGrid1");
        QWidget *condition = QApplication::focusWidget();
        // The expected focus is the DURUM editor of the property grid.
        QCOMPARE(condition, tyreGrid->editor("DURUM"));
        QCOMPARE(condition->accessibleName(), QString("Lastik Durumu"));
        auto *choice = qobject_cast<QComboBox *>(condition);
        QVERIFY(choice);
        choice->setCurrentIndex(choice->findText("KAPLAMA"));
        // Return confirms the combo box choice before the next step.
        QTest::keyClick(choice, Qt::Key_Return);
        click(button(wizard, "cxButton3"));
        QCOMPARE(button(wizard, "cxButton3")->text(), QString("Son"));
        // Going back from the last page lands on page 1, where back is disabled, so the position
        // page cannot be reopened.
        click(button(wizard, "cxButton2"));
        QCOMPARE(wizard.currentPage(), 1);
        QVERIFY(!button(wizard, "cxButton2")->isEnabled());
        QCOMPARE(button(wizard, "cxButton3")->text(), QString("İleri >>"));
        click(button(wizard, "cxButton3"));
        // The second click, on "Son", finishes and closes the wizard.
        click(button(wizard, "cxButton3"));
        QVERIFY(!wizard.isVisible());
        // The new tyre row carries the chosen position, and the "KAPLAMA" condition is stored as
        // DURUM 2.
        QCOMPARE(committedRows("SELECT ARAC_ID, POZISYON, STOK_DURUM, DURUM FROM LASTIK WHERE ID NOT IN (10, 20, 21)"),
                 QStringList{"1|ARKA SOL|1|2"});
        QCOMPARE(committedRows("SELECT TARIH, HAREKET_ACIKLAMA FROM LASTIK_HAREKET"),
                 QStringList{"2025-01-20|YENİ LASTİK TAKILDI"});
    }

    void anEmptyStockTabHoldsTheStepForward()
    {
        MountWizard wizard(*m_dm, Mode::ChooseTyre, nullptr);
        show(wizard);
        typePosition(wizard, "ÖN SA");
        wizard.findChildren<QRadioButton *>()[1]->click();
        click(button(wizard, "cxButton3"));
        auto *tabs = wizard.findChild<QTabBar *>("cxTabControl1");
        auto *list = wizard.findChild<ui::DataGrid *>("cxGrid1");
        // Tab 0 lists both warehouse tyres; tab 3 lists none, tab 2 only the used tyre 21.
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(list->footerText("SERI_NO"), QString("Kayıt: 2"));
        tabs->setCurrentIndex(3); // "Kamplama Lastikler": none in the warehouse
        QCOMPARE(list->footerText("SERI_NO"), QString("Kayıt: 0"));
        // An empty list leaves nothing to choose, so forward stays disabled.
        QVERIFY(!button(wizard, "cxButton3")->isEnabled());
        tabs->setCurrentIndex(2); // "Çıkma Lastikler"
        QCOMPARE(list->footerText("SERI_NO"), QString("Kayıt: 1"));
        QVERIFY(button(wizard, "cxButton3")->isEnabled());
        tabs->setCurrentIndex(3);
        // Going back to page 0 enables forward again even though the stock list was on the empty
        // tab.
        click(button(wizard, "cxButton2"));
        QVERIFY(button(wizard, "cxButton3")->isEnabled());
        click(button(wizard, "cxButton1"));
    }

    void positionChange_data()
    {
        QTest::addColumn<QString>("letters");
        QTest::addColumn<QString>("message"); // empty: saved
        QTest::newRow("its own position") << "ÖN SO"
                                          << "Lastik pozisyonu kullanımda !";
        QTest::newRow("none chosen") << ""
                                     << "Lastik pozisyonu seçiniz !";
        QTest::newRow("a free one") << "AR"
                                    << "";
    }

    void positionChange()
    {
        QFETCH(QString, letters);
        QFETCH(QString, message);
        // Makes tyre 10 the current row of Tbl_Arac_Lastik before the form opens.
        QVERIFY(m_dm->Tbl_Arac_Lastik.locate("ID", 10));
        PositionChangeForm form(*m_dm, nullptr);
        show(form);
        QCOMPARE(form.windowTitle(), QString("Lastik Pozisyon Değişim"));
        if (!letters.isEmpty())
            typePosition(form, letters);
        // An answer is queued only when a warning is expected, since an unused answer would fail
        // the check in cleanup.
        if (!message.isEmpty())
            Messages::setNextAnswer(Messages::Answer::Ok);
        // The keyboard way to "Kaydet": Tab from the drop-down, then Enter.
        QTest::keyClick(picker(form), Qt::Key_Tab);
        // Tab from the picker must reach cxButton3 ("Kaydet") directly.
        QCOMPARE(QApplication::focusWidget(), button(form, "cxButton3"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        if (message.isEmpty()) {
            QVERIFY(!form.isVisible());
            QCOMPARE(form.result(), int(QDialog::Accepted));
            QCOMPARE(committedRows("SELECT POZISYON FROM LASTIK WHERE ID = 10"), QStringList{"ARKA SOL"});
            QCOMPARE(committedRows("SELECT LASTIK_ID, TARIH, POZISYON, HAREKET_ACIKLAMA FROM LASTIK_HAREKET"),
                     QStringList{"10|2025-01-20|ARKA SOL|LASTİK POZİSYON DEĞİŞİM"});
            // The open table's current record shows the new position, not only the committed row.
            QCOMPARE(m_dm->Tbl_Arac_Lastik.fieldByName("POZISYON").asString(), QString("ARKA SOL"));
        } else {
            expectLastMessage("Uyarı", message);
            QVERIFY(form.isVisible());
            QCOMPARE(QApplication::focusWidget(), picker(form));
            // After a refusal the form is closed with cxButton1, which rejects the dialog.
            click(button(form, "cxButton1"));
            QCOMPARE(form.result(), int(QDialog::Rejected));
            expectNothingStored();
        }
    }
};

// QTEST_MAIN builds the widget application that these tests need, since they show dialogs.
QTEST_MAIN(TestMountWizard)
#include "tst_mount_wizard.moc"
