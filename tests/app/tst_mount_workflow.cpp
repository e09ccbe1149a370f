#include "app/forms/main_window.h"
#include "app/pages/vehicle_page.h"
#include "catalog/catalog_module.h"
#include "db/fleet_module.h"
#include "tests/support/program_install.h"
#include "tests/support/query_rows.h"
#include "tests/support/widgets/form_test.h"
#include "tests/support/widgets/grid_driving.h"
#include "tests/support/widgets/typing.h"
#include "tools/pelvo_db/demo_data.h"
#include "ui/grid/data_grid.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>

using namespace pelvo;

// A company filled with the demo fleet, its main window open on the vehicle tab, as after
// a login. The wizard's buttons are pressed as a keyboard user does: Tab to the button, then
// Space (Enter in a wizard never presses one).
class TestMountWorkflow : public test::FormTest {
    Q_OBJECT
    std::unique_ptr<test::ProgramInstall> m_install;
    std::unique_ptr<catalog::CatalogModule> m_catalog;
    std::unique_ptr<db::FleetModule> m_fleet;
    QPointer<app::MainWindow> m_window;

    QStringList fleetRows(const QString &sql) { return test::queryRows(m_fleet->Database.databasePath(), sql); }

    static void pressKey(Qt::Key key)
    {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keyClick(focus, key);
    }

    // Tabs on until `target` has the keyboard, as a user does; a dozen keys at most.
    static void tabTo(QWidget *target)
    {
        for (int presses = 0; presses < 12 && QApplication::focusWidget() != target; ++presses)
            pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), target);
    }

private slots:
    void init()
    {
        clearAnswers();
        m_install = std::make_unique<test::ProgramInstall>();
        m_install->addCompany("DEMO", "DATA1");
        setup::DemoOptions options;
        options.vehicles = 3;
        options.seed = 11;
        setup::fillDemoData(m_install->databaseFolder(), "DEMO", options);
        m_catalog = std::make_unique<catalog::CatalogModule>();
        m_fleet = std::make_unique<db::FleetModule>();
        m_fleet->Database.setDatabasePath(m_install->fleetPath("DATA1"));
        m_fleet->Database.connect();
        m_window = new app::MainWindow(*m_catalog, *m_fleet, m_install->programFolder());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }

    void cleanup()
    {
        delete m_window;
        m_fleet.reset();
        m_catalog.reset();
        m_install.reset();
        verifyAnswersUsed();
    }

    void mountsAWarehouseTyreWithTheKeyboard()
    {
        auto *page = m_window->findChild<app::VehiclePage *>();
        QVERIFY(page);
        const QString vehicleId = m_fleet->Tbl_Arac_Liste.fieldByName("ID").asString();
        const QStringList taken =
            fleetRows("SELECT POZISYON FROM LASTIK WHERE STOK_DURUM = 1 AND ARAC_ID = " + vehicleId);
        QString position;
        for (const QString &candidate : fleetRows("SELECT LASTIK_POZISYIN FROM LASTIK_POZISYON ORDER BY ID")) {
            if (!taken.contains(candidate)) {
                position = candidate;
                break;
            }
        }
        QVERIFY2(!position.isEmpty(), "the demo vehicle has a free position");
        QVERIFY(fleetRows("SELECT COUNT(*) FROM LASTIK WHERE STOK_DURUM = 0") != QStringList{"0"});

        QString chosenTyre;
        bool finished = false;
        test::onNextDialog([&](QDialog &wizard) {
            // A step that fails here must not leave the wizard open over the test.
            const auto closeAnyway = qScopeGuard([&] {
                finished = !wizard.isVisible();
                if (wizard.isVisible())
                    wizard.reject();
            });
            auto *next = wizard.findChild<QPushButton *>("cxButton3");
            // Page 0: the kind of tyre, then the position, typed.
            QApplication::setActiveWindow(&wizard);
            QVERIFY(QTest::qWaitForWindowActive(&wizard));
            QCOMPARE(QApplication::activeWindow(), &wizard);
            pressKey(Qt::Key_Down);
            QVERIFY(wizard.findChildren<QRadioButton *>()[1]->isChecked());
            pressKey(Qt::Key_Tab);
            test::typeText(QApplication::focusWidget(), position);
            tabTo(next);
            pressKey(Qt::Key_Space);
            // Page 2: the warehouse list has the keyboard; the second tyre is picked.
            auto *stock = wizard.findChild<ui::DataGrid *>("cxGrid1");
            QVERIFY(stock->isVisible());
            pressKey(Qt::Key_Down);
            chosenTyre = m_fleet->Tbl_Lastik_Kart.fieldByName("ID").asString();
            tabTo(next);
            pressKey(Qt::Key_Space);
            // Page 3: Enter walks the work data from the date to the name.
            QCOMPARE(next->text(), QString("Son"));
            pressKey(Qt::Key_Return);
            pressKey(Qt::Key_Return);
            test::typeText(QApplication::focusWidget(), "Usta Ömer");
            pressKey(Qt::Key_Return);
            tabTo(next);
            pressKey(Qt::Key_Space);
        });
        auto *mount = page->button("mountNewTyreButton");
        mount->setFocus();
        QTest::keyClick(mount, Qt::Key_Space);
        QVERIFY(finished);

        QVERIFY(!chosenTyre.isEmpty());
        QCOMPARE(fleetRows("SELECT ARAC_ID, POZISYON, STOK_DURUM FROM LASTIK WHERE ID = " + chosenTyre),
                 QStringList{vehicleId + "|" + position + "|1"});
        QCOMPARE(
            fleetRows("SELECT POZISYON, UNVANI, HAREKET_ACIKLAMA FROM LASTIK_HAREKET WHERE LASTIK_ID = " + chosenTyre +
                      " AND ARAC_ID = " + vehicleId + " AND HAREKET_ACIKLAMA = 'DEPODAKİ LASTİK TAKILDI'"),
            QStringList{position + "|Usta Ömer|DEPODAKİ LASTİK TAKILDI"});
        // The vehicle tab lists it at its position.
        auto *tyres = m_window->findChild<ui::DataGrid *>("cxGrid2");
        const QString serial = fleetRows("SELECT SERI_NO FROM LASTIK WHERE ID = " + chosenTyre).value(0);
        const int row = columnTexts(*tyres, "POZISYON").indexOf(position);
        QVERIFY(row >= 0);
        QCOMPARE(columnTexts(*tyres, "SERI_NO").value(row), serial);
    }
};

QTEST_MAIN(TestMountWorkflow)
#include "tst_mount_workflow.moc"
