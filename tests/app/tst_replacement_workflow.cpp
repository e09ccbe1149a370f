#include "app/pages/inventory_page.h"
#include "app/pages/vehicle_page.h"
#include "db/statement.h"
#include "platform/clock.h"
#include "tests/app/company_window.h"
#include "tests/support/query_rows.h"
#include "tests/support/widgets/form_test.h"
#include "tests/support/widgets/grid_driving.h"
#include "tests/support/widgets/typing.h"
#include "tyres/forms/replacement_wizard.h"
#include "ui/grid/data_grid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace pelvo;

// A workshop's most common job, end to end: the worn tyre of a vehicle comes off and goes to
// scrap, a tyre from the warehouse goes on in its place, all with the keyboard.
class TestReplacementWorkflow : public test::FormTest {
    Q_OBJECT
    std::unique_ptr<platform::FixedClock> m_clock;
    std::unique_ptr<test::CompanyWindow> m_company;

    QStringList committedRows(const QString &sql)
    {
        return test::queryRows(m_company->install.fleetPath("DATA1"), sql);
    }

    void exec(const QString &sql)
    {
        db::Statement statement(m_company->fleet.Transaction, sql);
        statement.execute();
    }

    void showPage(const char *toolButton)
    {
        QTest::mouseClick(m_company->window->findChild<QToolButton *>(toolButton), Qt::LeftButton);
    }

    // Presses Tab until `target` has the keyboard, as a user moving on to it would.
    static void tabTo(QWidget *target)
    {
        for (int i = 0; i < 40 && QApplication::focusWidget() != target; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), target);
    }

    static void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

    static void typeAndEnter(const QString &text)
    {
        test::typeText(QApplication::focusWidget(), text);
        press(Qt::Key_Return);
    }

private slots:
    void init()
    {
        clearAnswers();
        m_clock = std::make_unique<platform::FixedClock>(QDate(2025, 9, 2));
        m_company = std::make_unique<test::CompanyWindow>();
        exec("INSERT INTO ARAC (ID, PLAKA) VALUES (1, '34 FLT 01')");
        exec("INSERT INTO LASTIK (ID, ARAC_ID, POZISYON, STOK_DURUM, DURUM, MARKA, SERI_NO) "
             "VALUES (1, 1, 'SAĞ ÖN', 1, 1, 'Pirelli', 'ESKİ-1')");
        exec("INSERT INTO LASTIK (ID, STOK_DURUM, DURUM, MARKA, SERI_NO) VALUES (2, 0, 1, 'Lassa', 'C-2')");
        exec("INSERT INTO LASTIK (ID, STOK_DURUM, DURUM, MARKA, SERI_NO) VALUES (3, 0, 0, 'Michelin', 'YENİ-3')");
        m_company->fleet.Transaction.commitRetaining();
        showPage("dxBarLargeButton3"); // "Araç Lastik" reads the vehicles again
    }

    void cleanup()
    {
        m_company.reset();
        m_clock.reset();
        verifyAnswersUsed();
    }

    void aWornTyreIsScrappedAndAWarehouseTyreTakesItsPlace()
    {
        auto *vehicles = m_company->window->findChild<app::VehiclePage *>();
        QCOMPARE(columnTexts(*vehicles->tyreGrid(), "SERI_NO"), QStringList{"ESKİ-1"});

        bool worked = false;
        test::onNextDialog([&](QDialog &dialog) {
            // A check that fails returns early: the wizard must not stay open then.
            const auto closeWhenLeft = qScopeGuard([&] {
                if (dialog.isVisible())
                    dialog.reject();
            });
            auto *wizard = qobject_cast<tyres::ReplacementWizard *>(&dialog);
            QVERIFY(wizard);
            // First page: "Elimde Bulunan Bir Lastik", then "Çıkan Lastiği Hurdaya Ayır".
            QTRY_VERIFY(QApplication::focusWidget());
            press(Qt::Key_Down);
            QCOMPARE(wizard->session().kind(), tyres::ReplacementKind::WarehouseTyre);
            press(Qt::Key_Tab);
            press(Qt::Key_Down);
            QCOMPARE(wizard->session().destination(), tyres::RemovalDestination::Scrap);
            tabTo(wizard->nextButton());
            press(Qt::Key_Space);
            // The warehouse list: the second tyre is the new Michelin.
            auto *list = wizard->findChild<ui::DataGrid *>("cxGrid1");
            QCOMPARE(columnTexts(*list, "SERI_NO"), QStringList({"C-2", "YENİ-3"}));
            press(Qt::Key_Down);
            tabTo(wizard->nextButton());
            press(Qt::Key_Space);
            // The work data, row by row: date (today), who, name, telephone, work order, cost.
            QCOMPARE(wizard->nextButton()->text(), QString("Son"));
            press(Qt::Key_Return);
            press(Qt::Key_Return);
            typeAndEnter("Usta Ali");
            typeAndEnter("2125550101");
            typeAndEnter("İE-88");
            typeAndEnter("350");
            tabTo(wizard->nextButton());
            press(Qt::Key_Space);
            worked = true;
        });
        QTest::mouseClick(vehicles->findChild<QPushButton *>("removeAndReplaceButton"), Qt::LeftButton);
        QVERIFY(worked);

        // The vehicle tab shows the incoming tyre at the position.
        QCOMPARE(columnTexts(*vehicles->tyreGrid(), "SERI_NO"), QStringList{"YENİ-3"});
        QCOMPARE(columnTexts(*vehicles->tyreGrid(), "POZISYON"), QStringList{"SAĞ ÖN"});
        // The inventory lists the removed tyre among the scrapped ones.
        showPage("dxBarLargeButton4");
        auto *inventory = m_company->window->findChild<app::InventoryPage *>();
        inventory->subTabs()->setCurrentIndex(app::InventoryPage::Scrap);
        QCOMPARE(inventory->subTabs()->tabText(app::InventoryPage::Scrap), QString("Hurda Ayrılan Lastikler"));
        QCOMPARE(columnTexts(*inventory->tyreGrid(), "SERI_NO"), QStringList{"ESKİ-1"});
        // And the database holds exactly that.
        QCOMPARE(committedRows("SELECT ID, ARAC_ID, POZISYON, STOK_DURUM, DURUM FROM LASTIK ORDER BY ID"),
                 QStringList({"1|<null>|<null>|4|1", "2|<null>|<null>|0|1", "3|1|SAĞ ÖN|1|0"}));
        QCOMPARE(committedRows("SELECT LASTIK_ID, ARAC_ID, POZISYON, TARIH, UNVANI, FIRMA_TEL, IS_EMRI_NO, MALIYET, "
                               "HAREKET_ACIKLAMA FROM LASTIK_HAREKET ORDER BY ID"),
                 QStringList({"3|1|SAĞ ÖN|2025-09-02|Usta Ali|(212)555-0101|İE-88|350|DEPODAN ARAÇTAKİ LASTIK İLE "
                              "DEĞİŞİM YAPILDI",
                              "1|1|SAĞ ÖN|2025-09-02|Usta Ali|(212)555-0101|İE-88|350|ARAÇTAKİ LASTİK HURDAYA "
                              "GÖNDERİLDİ"}));
    }
};

QTEST_MAIN(TestReplacementWorkflow)
#include "tst_replacement_workflow.moc"
