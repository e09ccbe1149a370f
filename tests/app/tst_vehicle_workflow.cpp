/*
 * Runs the program from its login form into the main window, adds one vehicle on the vehicle card
 * using only the keyboard, then checks the vehicle grid and the committed ARAC row. init builds a
 * temporary program install with one company and one user plus an in-memory credential store. The
 * login, once submitted, creates the main window that the test then drives. cleanup deletes the
 * main window, then the login form, then the three modules it handed out, then the install.
 */
#include "app/forms/main_window.h"
#include "app/pages/vehicle_page.h"
#include "catalog/catalog_module.h"
#include "catalog/forms/login_form.h"
#include "catalog/memory_credential_store.h"
#include "db/fleet_module.h"
#include "tests/support/program_install.h"
#include "tests/support/temp_database.h"
#include "tests/support/widgets/form_test.h"
#include "tests/support/widgets/grid_driving.h"
#include "tests/support/widgets/typing.h"
#include "ui/grid/data_grid.h"
#include "ui/messages.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using pelvo::app::MainWindow;
using pelvo::catalog::LoginForm;
using pelvo::test::onNextDialog;
using pelvo::test::typeText;
using pelvo::ui::Messages;

// What a user does on the first morning: logs in, adds a vehicle with the keyboard alone and
// finds it in the list.
class TestVehicleWorkflow : public pelvo::test::FormTest {
    Q_OBJECT
    std::unique_ptr<pelvo::test::ProgramInstall> m_install;
    // Passed to the login form as a raw pointer, so it must outlive m_login.
    std::unique_ptr<pelvo::catalog::MemoryCredentialStore> m_credentials;
    std::unique_ptr<LoginForm> m_login;

    // Types into whatever has the keyboard, then presses Enter.
    static void typeAndEnter(const QString &text)
    {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        typeText(focus, text);
        // Enter goes to the widget holding focus after typing, the one the card then moves on
        // from.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

private slots:
    void init()
    {
        clearAnswers();
        m_install = std::make_unique<pelvo::test::ProgramInstall>();
        m_install->addCompany("VELSA", "DATA1");
        m_install->addUser("ALI", "Gizli1");
        m_credentials = std::make_unique<pelvo::catalog::MemoryCredentialStore>();
    }

    void cleanup()
    {
        delete MainWindow::instance();
        if (m_login) {
            // The module pointers are taken before the login form is reset and deleted after it.
            QList<QObject *> modules = {m_login->fleetModule(), m_login->catalogModule(), m_login->reportModule()};
            m_login.reset();
            qDeleteAll(modules);
        }
        m_install.reset();
        verifyAnswersUsed();
    }

    void addsAVehicleWithTheKeyboardOnly()
    {
        m_login = std::make_unique<LoginForm>(m_install->programFolder(), m_credentials.get());
        // Connected before the login is submitted, so a successful login opens the main window.
        pelvo::app::showMainWindowOnLogin(*m_login);
        m_login->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_login.get()));
        m_login->findChild<QComboBox *>("cxComboBox1")->setEditText("VELSA");
        m_login->findChild<QLineEdit *>("cxTextEdit1")->setText("ALI");
        auto *password = m_login->findChild<QLineEdit *>("cxTextEdit2");
        password->setText("Gizli1");
        // Enter in the password field submits the login; the main window exists by the next line.
        QTest::keyClick(password, Qt::Key_Return);
        MainWindow *window = MainWindow::instance();
        QVERIFY(window);
        auto *vehiclePage = window->findChild<pelvo::app::VehiclePage *>();
        pelvo::db::FleetModule &fleet = *m_login->fleetModule();
        // Seeds one vehicle type, so Down in the type field picks it as the first entry.
        fleet.Transaction.executeImmediate("INSERT INTO ARAC_TIPI (ID, ARAC_TIPI) VALUES (1, 'ÇEKİCİ')");
        fleet.Transaction.commitRetaining();

        bool typed = false;
        onNextDialog([&](QDialog &card) {
            QVERIFY(QTest::qWaitForWindowExposed(&card));
            QCOMPARE(card.windowTitle(), "Araç Tanımları");
            // Each Enter moves to the next field in turn: plate, make, model, type, the two
            // pressures, KM and engine hours.
            typeAndEnter("34 KLV 77"); // "Araç Plaka" has the keyboard when the card opens
            typeAndEnter("MERCEDES");
            typeAndEnter("ACTROS");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); // the first type in the list
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            typeAndEnter("8");
            typeAndEnter("9");
            typeAndEnter("125000");
            typeAndEnter("3400");
            // Enter on the last row leads to "Kaydet"; Enter there saves.
            auto *save = qobject_cast<QPushButton *>(QApplication::focusWidget());
            QVERIFY(save);
            QCOMPARE(save->text(), "Kaydet");
            QTest::keyClick(save, Qt::Key_Return);
            typed = true;
        });
        // The handler runs while the card is modal; typed proves it ran to the save.
        vehiclePage->button("cxButton1")->click();
        QVERIFY(typed);
        QVERIFY(Messages::answeredMessages().isEmpty());

        QCOMPARE(columnTexts(*vehiclePage->vehicleGrid(), "PLAKA"), QStringList({"34 KLV 77"}));
        QCOMPARE(columnTexts(*vehiclePage->vehicleGrid(), "TIPI"), QStringList({"ÇEKİCİ"}));
        const QString path = m_install->fleetPath("DATA1");
        QCOMPARE(pelvo::test::committedScalar(path, "SELECT COUNT(*) FROM ARAC").toInt(), 1);
        QCOMPARE(pelvo::test::committedScalar(
                     path, "SELECT PLAKA || '|' || MARKA || '|' || MODEL || '|' || TIPI || '|' || ON_LASTIK_BASINCI "
                           "|| '|' || ARKA_LASTIK_BASINCI || '|' || KM || '|' || MOTOR_SAAT FROM ARAC")
                     .toString(),
                 "34 KLV 77|MERCEDES|ACTROS|ÇEKİCİ|8.00|9.00|125000|3400");
    }
};

QTEST_MAIN(TestVehicleWorkflow)
#include "tst_vehicle_workflow.moc"
