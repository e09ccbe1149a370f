/*
 * Drives the ReplacementWizard window, built on a ReplacementSession, with real clicks and
 * keystrokes, finding widgets by object name. Before each test, init seeds vehicles and tyres,
 * selects vehicle 1 and tyre 10, and shows the wizard. cleanup destroys the wizard before the
 * fixture it refers to and then calls verifyAnswersUsed. The tests check the committed tables
 * after each run: only the Son button stores a replacement, and closing from any page stores
 * nothing.
 */
#include "db/fleet_module.h"
#include "platform/clock.h"
#include "tests/support/fleet_fixture.h"
#include "tests/support/query_rows.h"
#include "tests/support/widgets/form_test.h"
#include "tests/support/widgets/typing.h"
#include "tyres/forms/replacement_wizard.h"
#include "tyres/forms/tyre_summary.h"
#include "ui/property/property_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace pelvo;
using namespace pelvo::tyres;

// Vehicle 1 (selected) carries the removed tyre 10 at "ÖN SOL" and tyre 12 (Lassa) at
// "ARKA SOL"; vehicle 2 carries tyre 11 at "ÖN SAĞ"; tyre 20 waits in the warehouse.
class TestReplacementWizard : public test::FormTest {
    Q_OBJECT
    std::unique_ptr<test::FleetFixture> m_fleet;
    std::unique_ptr<platform::FixedClock> m_clock;
    std::unique_ptr<ReplacementWizard> m_wizard;
    db::FleetModule *m_dm = nullptr;

    QStringList committedRows(const QString &sql) { return test::queryRows(m_dm->Database.databasePath(), sql); }
    QPushButton *next() { return m_wizard->nextButton(); }
    QPushButton *back() { return m_wizard->backButton(); }
    QRadioButton *kind(int id)
    {
        // The index follows the child order in cxRadioGroup2, which the tests use as 0 new tyre, 1
        // warehouse, 2 other vehicle and 3 same vehicle.
        return m_wizard->findChild<QGroupBox *>("cxRadioGroup2")->findChildren<QRadioButton *>()[id];
    }
    QGroupBox *destinations() { return m_wizard->findChild<QGroupBox *>("cxRadioGroup1"); }

private slots:
    void init()
    {
        clearAnswers();
        m_clock = std::make_unique<platform::FixedClock>(QDate(2025, 6, 14));
        m_fleet = std::make_unique<test::FleetFixture>();
        m_dm = &m_fleet->dm();
        m_fleet->exec("INSERT INTO ARAC (ID, PLAKA) VALUES (1, '34 ABC 01')");
        m_fleet->exec("INSERT INTO ARAC (ID, PLAKA) VALUES (2, '06 XYZ 02')");
        m_fleet->exec("INSERT INTO LASTIK (ID, ARAC_ID, POZISYON, STOK_DURUM, DURUM, MARKA, SERI_NO) "
                      "VALUES (10, 1, 'ÖN SOL', 1, 1, 'Pirelli', 'S-10')");
        m_fleet->exec("INSERT INTO LASTIK (ID, ARAC_ID, POZISYON, STOK_DURUM, DURUM) VALUES (11, 2, 'ÖN SAĞ', 1, 0)");
        m_fleet->exec("INSERT INTO LASTIK (ID, ARAC_ID, POZISYON, STOK_DURUM, DURUM, MARKA, SERI_NO) "
                      "VALUES (12, 1, 'ARKA SOL', 1, 0, 'Lassa', 'S-12')");
        m_fleet->exec("INSERT INTO LASTIK (ID, SERI_NO, DURUM, STOK_DURUM) VALUES (20, 'N-20', 0, 0)");
        m_dm->Transaction.commitRetaining();
        m_dm->Tbl_Arac_Liste.open();
        QVERIFY(m_dm->Tbl_Arac_Liste.locate("ID", 1));
        m_dm->Tbl_Arac_Lastik.open();
        QVERIFY(m_dm->Tbl_Arac_Lastik.locate("ID", 10));
        // Built after the datasets are positioned, so the first page can show the selected tyre
        // 10.
        m_wizard = std::make_unique<ReplacementWizard>(*m_dm, nullptr);
        m_wizard->show();
        // Waits until the window is on screen, so the visibility and focus checks below are
        // meaningful.
        QVERIFY(QTest::qWaitForWindowExposed(m_wizard.get()));
    }

    void cleanup()
    {
        // The wizard is destroyed first because it was built on *m_dm, which lives inside m_fleet.
        m_wizard.reset();
        m_dm = nullptr;
        m_fleet.reset();
        m_clock.reset();
        verifyAnswersUsed();
    }

    void theFirstPageShowsTheRemovedTyreAndBothChoices()
    {
        QCOMPARE(m_wizard->windowTitle(), QString("Lastik Değiştirme İşlemi"));
        QVERIFY(kind(0)->isChecked());
        // The first destination button is checked by default.
        QVERIFY(destinations()->findChildren<QRadioButton *>()[0]->isChecked());
        auto *removed = m_wizard->findChild<TyreSummary *>("removedTyre");
        QCOMPARE(removed->value("SERI_NO"), QString("S-10"));
        QCOMPARE(removed->value("POZISYON"), QString("ÖN SOL"));
        QVERIFY(!back()->isEnabled());
        QCOMPARE(next()->text(), QString("İleri >>"));
    }

    void aSwapGreysOutTheDestinationAndKeepsIt()
    {
        // The fourth destination button maps to RemovalDestination::Warranty, as the last check
        // shows.
        QRadioButton *warranty = destinations()->findChildren<QRadioButton *>()[3];
        warranty->click();
        kind(2)->click();
        // The other-vehicle and same-vehicle swaps grey out the whole destination box.
        QVERIFY(!destinations()->isEnabled());
        kind(3)->click();
        QVERIFY(!destinations()->isEnabled());
        kind(1)->click();
        QVERIFY(destinations()->isEnabled());
        QVERIFY(warranty->isChecked());
        QCOMPARE(m_wizard->session().destination(), RemovalDestination::Warranty);
    }

    void theSameVehiclesTyreIsChosenByItsPosition()
    {
        kind(3)->click();
        next()->click();
        auto *positions = m_wizard->findChild<QComboBox *>("cxComboBox1");
        QVERIFY(positions->isVisible());
        // No position is preselected, so the combo box shows its placeholder and Next stays
        // disabled.
        QCOMPARE(positions->currentIndex(), -1);
        QCOMPARE(positions->placeholderText(), QString("Değiştirilecek Lastiği Seçiniz..."));
        QVERIFY(!next()->isEnabled());
        auto *second = m_wizard->findChild<TyreSummary *>("secondTyre");
        positions->setCurrentText("ÖN SOL");
        // ÖN SOL is tyre 10's own position, so Next stays disabled.
        QVERIFY(!next()->isEnabled());
        positions->setCurrentText("ARKA SOL");
        QVERIFY(next()->isEnabled());
        // Choosing ARKA SOL fills the secondTyre summary with tyre 12, while firstTyre keeps the
        // removed tyre.
        QCOMPARE(second->value("MARKA"), QString("Lassa"));
        QCOMPARE(second->value("SERI_NO"), QString("S-12"));
        QCOMPARE(m_wizard->findChild<TyreSummary *>("firstTyre")->value("SERI_NO"), QString("S-10"));

        next()->click();
        QCOMPARE(next()->text(), QString("Son"));
        back()->click();
        // Back keeps the chosen position, and Next stays enabled.
        QCOMPARE(positions->currentText(), QString("ARKA SOL"));
        QVERIFY(next()->isEnabled());
    }

    // The work page is typed as a user does: Enter walks the rows, the telephone goes in
    // through its mask, and the "Son" button is reached with Tab.
    void theWorkDataAreTypedWithTheKeyboard()
    {
        kind(2)->click();
        next()->click(); // the other vehicle's tyre 11 is the only one listed
        next()->click();
        auto *work = m_wizard->findChild<pelvo::ui::PropertyGrid *>("cxDBVerticalGrid2");
        // QTRY waits for the page switch and the focus change to arrive through the event loop.
        QTRY_VERIFY(work->isVisible());
        QCOMPARE(m_wizard->session().work().fieldByName("TARIH").asDate(), QDate(2025, 6, 14));
        // The date editor receives focus when the work page opens.
        QTRY_COMPARE(QApplication::focusWidget(), work->editor("TARIH"));
        for (int row = 0; row < 3; ++row) // the date, who did it, the name
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QWidget *phone = work->editor("TEL");
        QCOMPARE(QApplication::focusWidget(), phone);
        // Only digits are typed; the editor's mask gives the stored form (216)444-1234.
        test::typeText(phone, "2164441234");
        QTest::keyClick(phone, Qt::Key_Return);
        // After TEL, Enter lands on the field stored as IS_EMRI_NO.
        QWidget *order = QApplication::focusWidget();
        test::typeText(order, "İE-7");
        QTest::keyClick(order, Qt::Key_Return);
        next()->setFocus();
        // Space on the focused Son button finishes the run and closes the wizard.
        QTest::keyClick(next(), Qt::Key_Space);

        QVERIFY(!m_wizard->isVisible());
        // Two movements are stored: tyre 11 arriving at vehicle 1 ÖN SOL, then tyre 10 going to
        // vehicle 2 ÖN SAĞ, both carrying the typed phone and work order.
        QCOMPARE(
            committedRows("SELECT LASTIK_ID, ARAC_ID, POZISYON, FIRMA_TEL, IS_EMRI_NO, TARIH FROM LASTIK_HAREKET "
                          "ORDER BY ID"),
            QStringList({"11|1|ÖN SOL|(216)444-1234|İE-7|2025-06-14", "10|2|ÖN SAĞ|(216)444-1234|İE-7|2025-06-14"}));
    }

    void closingOnAnyPageStoresNothing_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("forwardClicks");
        // Each of the four kinds on its first page and on its selection page, plus the work page
        // after a warehouse tyre and after a new tyre.
        for (int k = 0; k < 4; ++k) {
            QTest::addRow("kind %d, first page", k) << k << 0;
            QTest::addRow("kind %d, selection page", k) << k << 1;
        }
        QTest::newRow("work page after a warehouse tyre") << 1 << 2;
        QTest::newRow("work page after a new tyre") << 0 << 2;
    }

    void closingOnAnyPageStoresNothing()
    {
        QFETCH(int, kind);
        QFETCH(int, forwardClicks);
        const QStringList tyres = committedRows("SELECT * FROM LASTIK ORDER BY ID");
        this->kind(kind)->click();
        for (int i = 0; i < forwardClicks; ++i)
            next()->click();
        // Closing from any page must undo the session's pending changes.
        m_wizard->closeButton()->click();
        QVERIFY(!m_wizard->isVisible());
        m_dm->Transaction.commitRetaining(); // whatever comes later must not store the run
        QCOMPARE(committedRows("SELECT * FROM LASTIK ORDER BY ID"), tyres);
        QCOMPARE(committedRows("SELECT COUNT(*) FROM LASTIK_HAREKET"), QStringList{"0"});
        // The selection dataset is closed once the wizard is gone.
        QVERIFY(!m_dm->Tbl_Lastik_Kart1.isActive());
    }
};

QTEST_MAIN(TestReplacementWizard)
#include "tst_replacement_wizard.moc"
