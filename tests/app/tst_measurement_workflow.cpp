/*
 * Runs a whole tread check from the vehicle tab: test rows are inserted through the program's
 * transaction, a vehicle is chosen and the measure button is pressed. Two dialogs follow in turn,
 * the readings form and then the measurement form, and they are filled from the keyboard. The test
 * then reads back the stored slip, its lines, the vehicle's new readings and the summed list. init
 * waits until the window is exposed, so keyboard focus behaves as it does on screen.
 */
#include "app/pages/fleet_list_page.h"
#include "app/pages/vehicle_page.h"
#include "platform/clock.h"
#include "tests/app/company_window.h"
#include "tests/support/query_rows.h"
#include "tests/support/widgets/form_test.h"
#include "tests/support/widgets/grid_driving.h"
#include "tests/support/widgets/typing.h"
#include "ui/grid/data_grid.h"
#include "ui/grid/grid_bands.h"
#include "ui/messages.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace pelvo;

// A morning's tread check: the user picks a vehicle in the vehicle tab, presses
// "Lastik Ölçüm", types the readings and the depths of its tyres with the keyboard, and the
// slip is stored with a line per tyre.
class TestMeasurementWorkflow : public test::FormTest {
    Q_OBJECT
    std::unique_ptr<test::CompanyWindow> m_company;

    // Finds the focus widget again before each character, so the typing follows focus when it
    // moves during the text.
    static void typeIntoFocus(const QString &text)
    {
        for (const QChar c : text)
            test::typeText(QApplication::focusWidget(), QString(c));
    }

    static void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

private slots:
    void init()
    {
        clearAnswers();
        m_company = std::make_unique<test::CompanyWindow>();
        QVERIFY(QTest::qWaitForWindowExposed(m_company->window));
    }

    void cleanup()
    {
        m_company.reset();
        verifyAnswersUsed();
    }

    void aSlipIsEnteredFromTheVehicleTabWithTheKeyboard()
    {
        // The clock is fixed for the test, so the slip's stored TARIH and the list's shown date
        // are known in advance.
        const platform::FixedClock clock(QDate(2025, 3, 14));
        db::FleetModule &fleet = m_company->fleet;
        fleet.Transaction.executeImmediate("INSERT INTO ARAC (ID, PLAKA, KM, MOTOR_SAAT) VALUES (1, '06 AB 11', "
                                           "125000, 3400)");
        // The second vehicle owns tyre 9 only, so the tyre grid and the slip must leave it out.
        fleet.Transaction.executeImmediate("INSERT INTO ARAC (ID, PLAKA) VALUES (2, '34 ZZ 99')");
        const QStringList positions = {"ÖN SOL", "ÖN SAĞ", "ARKA SOL DIŞ", "ARKA SAĞ DIŞ"};
        for (int i = 0; i < positions.size(); ++i)
            fleet.Transaction.executeImmediate(
                QString(
                    "INSERT INTO LASTIK (ID, ARAC_ID, STOK_DURUM, SERI_NO, POZISYON) VALUES (%1, 1, 1, 'S%1', '%2')")
                    .arg(i + 1)
                    .arg(positions[i]));
        fleet.Transaction.executeImmediate("INSERT INTO LASTIK (ID, ARAC_ID, STOK_DURUM) VALUES (9, 2, 1)");
        // Commits while keeping the transaction open; reread then shows the new rows on the page.
        fleet.Transaction.commitRetaining();
        auto *page = m_company->window->findChild<app::VehiclePage *>();
        page->reread();
        QCOMPARE(columnTexts(*page->vehicleGrid(), "PLAKA"), QStringList({"06 AB 11", "34 ZZ 99"}));
        clickRow(page->vehicleGrid()->view(), 0);
        // Selecting the first vehicle shows its four tyres only.
        QCOMPARE(page->tyreGrid()->shownDatasetRows().size(), size_t(4));

        bool readingsTyped = false;
        bool depthsTyped = false;
        // The measurement form's handler is registered inside the readings handler, so it catches
        // the next dialog, the one that opens after the readings form has closed.
        test::workNextDialog([&](QDialog &readings) {
            QCOMPARE(readings.windowTitle(), "Km-Motor Saat");
            // "125,900" is typed with a group separator and stored as 125900.
            typeIntoFocus("125,900");
            press(Qt::Key_Return);
            typeIntoFocus("3420");
            press(Qt::Key_Return);
            press(Qt::Key_Return); // "Tamam" has the keyboard by now
            QVERIFY(!readings.isVisible());
            readingsTyped = true;
            // The measurement form comes once the readings are written and their form is gone.
            test::workNextDialog([&](QDialog &form) {
                QCOMPARE(form.windowTitle(), "Lastik Ölçüm");
                // One depth per tyre, entered in the order of the tyre lines.
                for (const char *depth : {"9.5", "9.25", "7", "6.75"}) {
                    typeIntoFocus(QString::fromLatin1(depth));
                    press(Qt::Key_Return);
                }
                QTest::mouseClick(form.findChild<QPushButton *>("cxButton2"), Qt::LeftButton);
                depthsTyped = true;
            });
        });
        QPushButton *measure = page->button("measureTyresButton");
        measure->setFocus();
        // Space on the focused button presses it from the keyboard; both nested handlers must have
        // run before this returns.
        QTest::keyClick(measure, Qt::Key_Space);
        QVERIFY(readingsTyped);
        QVERIFY(depthsTyped);
        QVERIFY(ui::Messages::answeredMessages().isEmpty());

        const QString path = fleet.Database.databasePath();
        QCOMPARE(test::queryRows(path, "SELECT ARAC_ID, TARIH FROM OLCUM_FIS"), QStringList({"1|2025-03-14"}));
        // Each line keeps the old and new readings; FARK_KM is 125900 − 125000 = 900 and
        // FARK_MOTOR_SAAT is 3420 − 3400 = 20.
        QCOMPARE(test::queryRows(path, "SELECT LASTIK_ID, DERINLIK, KM, SON_KM, FARK_KM, MOTOR_SAAT, SON_MOTOR_SAAT, "
                                       "FARK_MOTOR_SAAT FROM LASTIK_OLCUM ORDER BY ID"),
                 QStringList({"1|9.5|125000|125900|900|3400|3420|20", "2|9.25|125000|125900|900|3400|3420|20",
                              "3|7|125000|125900|900|3400|3420|20", "4|6.75|125000|125900|900|3400|3420|20"}));
        QCOMPARE(test::queryRows(path, "SELECT KM, MOTOR_SAAT FROM ARAC WHERE ID = 1"), QStringList({"125900|3420"}));

        // The slip is found in "ÖLÇÜM LİSTESİ", the differences summed under its lines.
        m_company->window->findChild<QToolButton *>("dxBarLargeButton7")->click();
        auto *list = m_company->window->findChild<app::FleetListPage *>("cxTabSheet4");
        // The list reads in the background; events are processed until it reports that it is done.
        while (list->isReading())
            QCoreApplication::processEvents();
        QCOMPARE(columnTexts(*list->grid(), "PLAKA"), QStringList(4, "06 AB 11"));
        QCOMPARE(columnTexts(*list->grid(), "TARIH"), QStringList(4, "14.03.2025"));
        // The footers sum the four lines: 9.5 + 9.25 + 7 + 6.75 = 32.50, 4 × 900 = 3,600.00 and 4
        // × 20 = 80.00.
        QCOMPARE(list->grid()->footerText("DERINLIK"), "32.50");
        QCOMPARE(list->grid()->footerText("FARK_KM"), "3,600.00");
        QCOMPARE(list->grid()->footerText("FARK_MOTOR_SAAT"), "80.00");
    }
};

QTEST_MAIN(TestMeasurementWorkflow)
#include "tst_measurement_workflow.moc"
