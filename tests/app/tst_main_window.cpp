/*
 * Checks the main window's outward shape and commands: its caption and frame, toolbar order, menus
 * and the forms they open, and the page control with its hidden tabs. It also covers which dataset
 * opens when, the exit and close paths, the layout stores run on close, and the help actions. Each
 * slot builds a fresh CompanyWindow in init. Cleanup destroys it before verifyAnswersUsed, so each
 * test must use exactly the message answers it queues. Slots that close or exit the window flush
 * deferred deletes, so that m_company->window reads as null once the window has gone.
 */
#include "app/forms/about_box.h"
#include "app/forms/main_window.h"
#include "app/pages/inventory_page.h"
#include "app/pages/tyre_analysis_page.h"
#include "app/pages/vehicle_page.h"
#include "catalog/catalog_module.h"
#include "catalog/maker_contact.h"
#include "db/fleet_module.h"
#include "db/statement.h"
#include "tests/app/company_window.h"
#include "tests/support/program_install.h"
#include "tests/support/temp_database.h"
#include "tests/support/url_recorder.h"
#include "tests/support/widgets/form_test.h"
#include "ui/messages.h"

#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrlQuery>
#include <QtTest>

using pelvo::app::MainWindow;
using pelvo::ui::Messages;

class TestMainWindow : public pelvo::test::FormTest {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void caption();
    void toolbarOrder();
    void definitionsMenu();
    void helpMenu();
    void pages();
    void toolbarSwitchesPages_data();
    void toolbarSwitchesPages();
    void vehicleDatasetsOpenOnShow();
    void inventoryStartsOnTheWarehouseEveryTime();
    void vehicleButtonRereadsThePage();
    void datasetFailureIsShownAndTheWindowStays();
    void coversTheWorkArea();
    void displayConventions();
    void exitQuestion_data();
    void exitQuestion();
    void exitWhenTheFinalCommitFails();
    void closeBoxKeepsTheConnection();
    void layoutStoresRunOnClose_data();
    void layoutStoresRunOnClose();
    void programFolder();
    void webPageAndMail();
    void aboutBox();

private:
    QStringList actionTexts(const QMenu *menu) const;
    void closeWindow();
    // These helpers look their widget up by object name on every call, so they always find the
    // current window's children, including those of a window built again during a test.
    QToolBar *toolBar() const { return m_company->window->findChild<QToolBar *>("dxBarManager1Bar1"); }
    QToolButton *toolButton(const QString &name) const { return toolBar()->findChild<QToolButton *>(name); }
    QTabWidget *pageControl() const { return m_company->window->findChild<QTabWidget *>("cxPageControl1"); }
    QMenu *definitionsPopup() const { return m_company->window->findChild<QMenu *>("dxBarPopupMenu1"); }
    QMenu *helpPopup() const { return m_company->window->findChild<QMenu *>("dxBarPopupMenu2"); }

    std::unique_ptr<pelvo::test::CompanyWindow> m_company;
};

void TestMainWindow::init()
{
    clearAnswers();
    m_company = std::make_unique<pelvo::test::CompanyWindow>();
}

void TestMainWindow::cleanup()
{
    m_company.reset();
    verifyAnswersUsed();
}

// The window frees itself on close; deferred deletes are run so that its end can be seen.
void TestMainWindow::closeWindow()
{
    m_company->window->close();
    // With nullptr as the receiver, the posted deferred deletes of every object are delivered, not
    // only the window's.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList TestMainWindow::actionTexts(const QMenu *menu) const
{
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts << action->text();
    return texts;
}

void TestMainWindow::caption()
{
    QCOMPARE(m_company->window->windowTitle(), "Velsa Yazılım - Pelvo Programı 2.0.1");
    // The class-wide instance must point to the window just built.
    QCOMPARE(MainWindow::instance(), m_company->window.data());
    const Qt::WindowFlags flags = m_company->window->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    // The maximize button is left out, and coversTheWorkArea checks that the window already fills
    // the screen's available area.
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
}

void TestMainWindow::toolbarOrder()
{
    QToolBar *bar = toolBar();
    QVERIFY(!bar->isMovable());
    QVERIFY(!bar->isFloatable());
    QStringList items;
    QToolButton *exit = nullptr;
    // Separators become "|" and tool buttons their text; any other widget on the bar is recorded
    // as "~".
    for (QAction *action : bar->actions()) {
        if (action->isSeparator()) {
            items << "|";
        } else if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action))) {
            items << button->text();
            QCOMPARE(button->toolTip(), button->text());
            QVERIFY(!button->icon().isNull());
            // Overwritten for each button, so after the loop this holds the last tool button, the
            // exit command.
            exit = button;
        } else {
            items << "~"; // the spring that pushes the last button to the right
        }
    }
    QCOMPARE(items, QStringList({"Araç Lastik", "|", "Lastik Envanter", "Lastik Hareket", "Ölçüm Listesi",
                                 "Lastik Analiz", "|", "Tanımlar", "|", "Yardım", "|", "~", "Programdan Çıkış"}));
    // The exit button's right edge must lie within 16 pixels of the bar's width, which shows it
    // has been pushed to the far end.
    QVERIFY(exit->geometry().right() > bar->width() - 16);
    // The Tanımlar and Yardım entries carry the two popups; this checks by object name which
    // buttons own them.
    QCOMPARE(toolButton("dxBarLargeButton1")->menu(), definitionsPopup());
    QCOMPARE(toolButton("dxBarLargeButton2")->menu(), helpPopup());
}

void TestMainWindow::definitionsMenu()
{
    QCOMPARE(actionTexts(definitionsPopup()),
             QStringList({"Araç Tipi", "Lastik Marka", "Lastik Model", "Lastik Ebat", "Lastik Desen", "Lastik Tipi",
                          "Lastik Pozisyon", "Kullanıcı Tanımları", "Şirket Bilgilerim"}));
    // Every entry opens its form over the main window; the forms' captions differ.
    const QList<QPair<QString, QString>> forms = {{"TFrm_Arac_Tipi", "Araç Tipi Tanımları"},
                                                  {"TFrm_Lastik_Marka", "Lastik Marka Tanımları"},
                                                  {"TFrm_Lastik_Model", "Lastik Model Tanımları"},
                                                  {"TFrm_Lastik_Ebat", "Lastik Ebat Tanımları"},
                                                  {"TFrm_Lastik_Desen", "Lastik Desen Tanımları"},
                                                  {"TFrm_Lastik_Tipi", "Lastik Tipi Tanımları"},
                                                  {"TFrm_Lastik_Pozisyon", "Lastik Pozisyon Tanımları"},
                                                  {"TFrm_Kullanici", "Kullanıcı Bilgisi"},
                                                  {"TFrm_Firma_Tanimlari", "Firma Bilgisi"}};
    const QList<QAction *> actions = definitionsPopup()->actions();
    // The sizes must match before the loop, since each action's expected form is read from forms
    // by the same index.
    QCOMPARE(actions.size(), forms.size());
    for (int entry = 0; entry < actions.size(); ++entry) {
        QAction *action = actions[entry];
        QVERIFY(action->isEnabled());
        QString opened;
        // Each form is checked for its parent and caption and then rejected, so the next action
        // starts with no form open.
        pelvo::test::onNextDialog([&](QDialog &form) {
            opened = form.objectName();
            QCOMPARE(form.parentWidget(), m_company->window.data());
            QCOMPARE(form.windowTitle(), forms[entry].second);
            form.reject();
        });
        action->trigger();
        QCOMPARE(opened, forms[entry].first);
    }
}

void TestMainWindow::helpMenu()
{
    // The doubled space in the first entry is part of the expected text.
    QCOMPARE(actionTexts(helpPopup()), QStringList({"Velsa Yazılım  Hakkında", "Velsa Yazılım Web Sayfası",
                                                    "Velsa Yazılım'a E-Mail Gönder", "Programın Çalıştığı Klasör"}));
    for (const QAction *action : helpPopup()->actions())
        QVERIFY(action->isEnabled());
}

void TestMainWindow::pages()
{
    QTabWidget *pages = pageControl();
    // Five pages with the tab bar hidden, so pages change only through the toolbar; the first four
    // are checked for caption and a cxTabSheet1 to cxTabSheet4 object name, and the fifth only for
    // its caption and type.
    QCOMPARE(pages->count(), 5);
    QVERIFY(pages->tabBar()->isHidden());
    QCOMPARE(pages->currentIndex(), 0);
    const QStringList captions = {"Araç Lastik Listesi", "Lastik Envanter Listesi", "LASTİK HAREKET", "ÖLÇÜM LİSTESİ"};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(pages->tabText(i), captions[i]);
        QCOMPARE(pages->widget(i)->objectName(), QString("cxTabSheet%1").arg(i + 1));
    }
    QVERIFY(qobject_cast<pelvo::app::VehiclePage *>(pages->widget(0)));
    QVERIFY(qobject_cast<pelvo::app::InventoryPage *>(pages->widget(1)));
    QCOMPARE(pages->tabText(4), "LASTİK ANALİZ");
    QVERIFY(qobject_cast<pelvo::app::TyreAnalysisPage *>(pages->widget(4)));
}

void TestMainWindow::toolbarSwitchesPages_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("page");
    // Each row pairs a toolbar button's object name with the page index it must show.
    QTest::newRow("Lastik Envanter") << "dxBarLargeButton4" << 1;
    QTest::newRow("Lastik Hareket") << "dxBarLargeButton6" << 2;
    QTest::newRow("Ölçüm Listesi") << "dxBarLargeButton7" << 3;
    QTest::newRow("Lastik Analiz") << "tyreAnalysisButton" << 4;
}

void TestMainWindow::toolbarSwitchesPages()
{
    QFETCH(QString, button);
    QFETCH(int, page);
    QTest::mouseClick(toolButton(button), Qt::LeftButton);
    QCOMPARE(pageControl()->currentIndex(), page);
    QVERIFY(pageControl()->tabBar()->isHidden());
    // dxBarLargeButton3 brings page 0 back from each of the other pages.
    QTest::mouseClick(toolButton("dxBarLargeButton3"), Qt::LeftButton);
    QCOMPARE(pageControl()->currentIndex(), 0);
}

void TestMainWindow::vehicleDatasetsOpenOnShow()
{
    // These three datasets are already open after construction, before any button has been
    // pressed.
    QVERIFY(m_company->fleet.Tbl_Arac_Liste.isActive());
    QVERIFY(m_company->fleet.Tbl_Arac_Lastik.isActive());
    QVERIFY(m_company->fleet.Tbl_ALastik_Hareket.isActive());
}

void TestMainWindow::inventoryStartsOnTheWarehouseEveryTime()
{
    auto *inventory = m_company->window->findChild<pelvo::app::InventoryPage *>();
    // The inventory dataset stays closed until its toolbar button is first pressed.
    QVERIFY(!m_company->fleet.Tbl_Lastik_Envanter.isActive());
    QTest::mouseClick(toolButton("dxBarLargeButton4"), Qt::LeftButton);
    QCOMPARE(inventory->subTabs()->currentIndex(), int(pelvo::app::InventoryPage::Warehouse));
    QVERIFY(m_company->fleet.Tbl_Lastik_Envanter.isActive());
    // Leaving the page on Scrap and coming back must still land on Warehouse.
    inventory->subTabs()->setCurrentIndex(pelvo::app::InventoryPage::Scrap);
    QTest::mouseClick(toolButton("dxBarLargeButton3"), Qt::LeftButton);
    QTest::mouseClick(toolButton("dxBarLargeButton4"), Qt::LeftButton);
    QCOMPARE(inventory->subTabs()->currentIndex(), int(pelvo::app::InventoryPage::Warehouse));
}

// "Araç Lastik" reads the vehicle list again, so vehicles other workstations added show up.
void TestMainWindow::vehicleButtonRereadsThePage()
{
    // The program's list starts empty; a second connection then adds a vehicle and commits it
    // outside the program's transaction.
    QCOMPARE(m_company->fleet.Tbl_Arac_Liste.recordCount(), 0);
    pelvo::db::Connection other;
    other.setDatabasePath(m_company->install.fleetPath("DATA1"));
    other.connect();
    {
        // The transaction is scoped so that it is committed and destroyed before its connection is
        // closed.
        pelvo::db::Transaction work(other);
        work.executeImmediate("INSERT INTO ARAC (ID, PLAKA) VALUES (1, '34 YEN 34')");
        work.commit();
    }
    other.disconnect();
    // The test leaves page 0 first and then returns to it; the count going from 0 to 1 shows that
    // returning reads the list again.
    QTest::mouseClick(toolButton("dxBarLargeButton6"), Qt::LeftButton);
    QTest::mouseClick(toolButton("dxBarLargeButton3"), Qt::LeftButton);
    QCOMPARE(pageControl()->currentIndex(), 0);
    QCOMPARE(m_company->fleet.Tbl_Arac_Liste.recordCount(), 1);
}

void TestMainWindow::datasetFailureIsShownAndTheWindowStays()
{
    // The window is destroyed and the database closed, so the datasets of the window built next
    // fail to open; one Ok is queued for the error box that follows.
    delete m_company->window;
    m_company->fleet.Database.disconnect();
    Messages::setNextAnswer(Messages::Answer::Ok);
    m_company->window = new MainWindow(m_company->catalog, m_company->fleet, m_company->install.programFolder());
    m_company->window->show();

    // Exactly one message must appear, with a critical icon, and the window must still be shown on
    // page 0.
    QCOMPARE(Messages::answeredMessages().size(), 1);
    QCOMPARE(Messages::answeredMessages().constFirst().icon, Messages::Icon::Critical);
    QVERIFY(m_company->window->isVisible());
    QCOMPARE(pageControl()->currentIndex(), 0);
}

void TestMainWindow::coversTheWorkArea()
{
    const QRect area = m_company->window->screen()->availableGeometry();
    const QRect frame = m_company->window->frameGeometry();
    QCOMPARE(frame.topLeft(), area.topLeft());
    // The frame starts at the work area's corner and is one pixel larger each way; for a 1920×1040
    // area that gives a 1921×1041 frame.
    QCOMPARE(frame.size(), area.size() + QSize(1, 1));
}

void TestMainWindow::displayConventions()
{
    // The default locale must group thousands with a comma and use a point for decimals, both in
    // output and when parsing.
    QCOMPARE(QLocale().toString(1234.5, 'f', 2), "1,234.50");
    bool ok = false;
    QCOMPARE(QLocale().toDouble("1,234.50", &ok), 1234.5);
    QVERIFY(ok);
}

void TestMainWindow::exitQuestion_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Hayır") << false;
    QTest::newRow("Evet") << true;
}

void TestMainWindow::exitQuestion()
{
    QFETCH(bool, yes);
    // The window moves to page 1 first, so the No case can show that it stays where it was.
    QTest::mouseClick(toolButton("dxBarLargeButton4"), Qt::LeftButton);
    Messages::setNextAnswer(yes ? Messages::Answer::Yes : Messages::Answer::No);

    QTest::mouseClick(toolButton("dxBarLargeButton5"), Qt::LeftButton);
    // Runs the window's deferred delete, so in the Yes case the guarded pointer reads null before
    // the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(Messages::answeredMessages().size(), 1);
    const Messages::Shown shown = Messages::answeredMessages().constFirst();
    QCOMPARE(shown.caption, "Uyarı");
    QCOMPARE(shown.text, "Programdan çıkmak istiyor musunuz?");
    QCOMPARE(shown.icon, Messages::Icon::Information);
    QCOMPARE(shown.buttons, Messages::Buttons::YesNo);
    // Yes ends the program: the window, the instance and the connection are all gone; No leaves
    // all three untouched.
    if (yes) {
        QVERIFY(!m_company->window);
        QVERIFY(!MainWindow::instance());
        QVERIFY(!m_company->fleet.Database.isConnected());
    } else {
        QVERIFY(m_company->window && m_company->window->isVisible());
        QCOMPARE(pageControl()->currentIndex(), 1);
        QVERIFY(m_company->fleet.Database.isConnected());
    }
}

// The exit command's disconnect commits what is pending. A commit refused by the server
// (here a rule checked at commit, while another workstation holds a lock row) is shown, and
// the window, its lists and the work stay as they were; once the lock is gone, the same
// command ends the program with the work committed.
void TestMainWindow::exitWhenTheFinalCommitFails()
{
    const QString fleetPath = m_company->install.fleetPath("DATA1");
    pelvo::db::Connection other;
    other.setDatabasePath(fleetPath);
    other.connect();
    // This transaction stays open for the whole test; the lock row is removed through it later.
    pelvo::db::Transaction otherWork(other);
    // Each statement is committed on its own so that the table and the exception exist before the
    // trigger that uses them. The trigger fails any commit while KILIT holds a row owned by
    // another connection. The row inserted here belongs to `other`, so commits made through
    // otherWork still pass.
    for (const char *sql : {"CREATE TABLE KILIT (SAHIP BIGINT)", "CREATE EXCEPTION KILITLI 'Kayıtlar kilitli'",
                            "CREATE TRIGGER KILIT_DENETIMI ON TRANSACTION COMMIT AS BEGIN "
                            "IF (EXISTS (SELECT 1 FROM KILIT WHERE SAHIP <> CURRENT_CONNECTION)) "
                            "THEN EXCEPTION KILITLI; END",
                            "INSERT INTO KILIT (SAHIP) VALUES (CURRENT_CONNECTION)"}) {
        otherWork.executeImmediate(sql);
        otherWork.commit();
    }
    // The engine reads a database's triggers when a connection is made.
    delete m_company->window;
    m_company->fleet.Database.disconnect();
    m_company->fleet.Database.connect();
    m_company->window = new MainWindow(m_company->catalog, m_company->fleet, m_company->install.programFolder());
    m_company->window->show();
    // Left uncommitted in the program's own transaction, so the exit's final commit has work to
    // carry.
    m_company->fleet.Transaction.executeImmediate("INSERT INTO ARAC (ID, PLAKA) VALUES (1, '34 YEN 34')");
    // Counts through the program's own transaction, so it sees the uncommitted row, while
    // committedScalar on fleetPath sees only committed rows.
    const auto vehiclesSeenByTheProgram = [this] {
        pelvo::db::Statement count(m_company->fleet.Transaction, "SELECT COUNT(*) FROM ARAC");
        return count.scalar().toInt();
    };
    QToolButton *exit = toolButton("dxBarLargeButton5");

    // Two answers are queued: Yes to the exit question, then Ok to the error box shown when the
    // commit is refused.
    Messages::setNextAnswer(Messages::Answer::Yes);
    Messages::setNextAnswer(Messages::Answer::Ok);
    QTest::mouseClick(exit, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(Messages::answeredMessages().size(), 2);
    const Messages::Shown error = Messages::answeredMessages().at(1);
    QCOMPARE(error.icon, Messages::Icon::Critical);
    QVERIFY2(error.text.contains("Kayıtlar kilitli"), qPrintable(error.text));
    QVERIFY(m_company->window && m_company->window->isVisible());
    QVERIFY(m_company->fleet.Database.isConnected());
    QVERIFY(m_company->fleet.Tbl_Arac_Liste.isActive());
    QCOMPARE(vehiclesSeenByTheProgram(), 1);
    // Nothing was committed: the row exists only inside the program's still-open transaction.
    QCOMPARE(pelvo::test::committedScalar(fleetPath, "SELECT COUNT(*) FROM ARAC").toInt(), 0);

    otherWork.executeImmediate("DELETE FROM KILIT");
    otherWork.commit();
    // Clears the recorded messages as well, so the second exit's count starts from zero.
    Messages::resetTestAnswers();
    Messages::setNextAnswer(Messages::Answer::Yes);
    QTest::mouseClick(exit, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(Messages::answeredMessages().size(), 1);
    QVERIFY(!m_company->window);
    QVERIFY(!m_company->fleet.Database.isConnected());
    // With the lock row gone, the same exit commits the row and ends the program with no error
    // message.
    QCOMPARE(pelvo::test::committedScalar(fleetPath, "SELECT COUNT(*) FROM ARAC").toInt(), 1);
}

void TestMainWindow::closeBoxKeepsTheConnection()
{
    // Closing the window, unlike the exit command, asks nothing and leaves the connection open.
    closeWindow();
    QVERIFY(!m_company->window);
    QVERIFY(m_company->fleet.Database.isConnected());
    QVERIFY(Messages::answeredMessages().isEmpty());
}

void TestMainWindow::layoutStoresRunOnClose_data()
{
    QTest::addColumn<bool>("shiftHeld");
    QTest::addColumn<int>("stores");
    // Two stores are registered; all of them run on close unless Shift is held, in which case none
    // do.
    QTest::newRow("Shift up") << false << 2;
    QTest::newRow("Shift held") << true << 0;
}

void TestMainWindow::layoutStoresRunOnClose()
{
    QFETCH(bool, shiftHeld);
    QFETCH(int, stores);
    int stored = 0;
    m_company->window->registerLayoutStore([&stored] { ++stored; });
    m_company->window->registerLayoutStore([&stored] { ++stored; });
    // The key goes through the window system, as a real one would, to a window that
    // outlives the main window.
    QWindow keyboard;
    // The window must be shown for the key events sent to it to reach the window system.
    keyboard.show();
    if (shiftHeld)
        QTest::keyPress(&keyboard, Qt::Key_Shift, Qt::ShiftModifier);
    closeWindow();
    if (shiftHeld)
        QTest::keyRelease(&keyboard, Qt::Key_Shift);
    QCOMPARE(stored, stores);
    // Shift is released again so later tests do not start with a modifier held.
    QCOMPARE(QGuiApplication::queryKeyboardModifiers(), Qt::NoModifier);
}

void TestMainWindow::programFolder()
{
    // Opened URLs with the file scheme are collected in recorder.opened.
    pelvo::test::UrlRecorder recorder({"file"});
    Messages::setNextAnswer(Messages::Answer::Ok);
    // The fourth help entry, "Programın Çalıştığı Klasör".
    helpPopup()->actions().at(3)->trigger();

    // The message shows the folder with native separators and a trailing separator, while the
    // opened URL is its local-file form.
    const QString folder = QDir::toNativeSeparators(m_company->install.programFolder() + "/");
    QCOMPARE(Messages::answeredMessages().size(), 1);
    const Messages::Shown shown = Messages::answeredMessages().constFirst();
    QCOMPARE(shown.caption, "Bilgi");
    QCOMPARE(shown.text, "Programın Çalıştığı Klasör :\n" + folder);
    QCOMPARE(shown.icon, Messages::Icon::Information);
    QCOMPARE(recorder.opened, QList<QUrl>({QUrl::fromLocalFile(m_company->install.programFolder() + "/")}));
}

void TestMainWindow::webPageAndMail()
{
    pelvo::test::UrlRecorder recorder({"http", "mailto"});
    // The second and third help entries open the web page and the mail link, in that order.
    helpPopup()->actions().at(1)->trigger();
    helpPopup()->actions().at(2)->trigger();

    QCOMPARE(recorder.opened.size(), 2);
    QCOMPARE(recorder.opened[0], pelvo::catalog::maker::webPage());
    const QUrl mail = recorder.opened[1];
    QCOMPARE(mail.path(), pelvo::catalog::maker::supportMail());
    // The subject is decoded in full before it is compared; the mail URL must end in an empty body
    // parameter.
    QCOMPARE(QUrlQuery(mail).queryItemValue("subject", QUrl::FullyDecoded), "Velsa Yazilim Pelvo Hakkinda...");
    QVERIFY(mail.toString().endsWith("&body="));
}

void TestMainWindow::aboutBox()
{
    pelvo::app::AboutBox about(m_company->window);
    QVERIFY(about.windowFlags().testFlag(Qt::FramelessWindowHint));
    const auto *details = about.findChild<QTreeWidget *>("cxVerticalGrid1");
    auto *close = about.findChild<QPushButton *>("cxButton1");
    QStringList values;
    // Column 1 of each top-level row holds the shown value; the first three rows are fixed, and
    // the support mail only has to appear somewhere.
    for (int i = 0; i < details->topLevelItemCount(); ++i)
        values << details->topLevelItem(i)->text(1);
    QCOMPARE(values.mid(0, 3), QStringList({": Velsa Pelvo Programı", ": 2.0.1", ": Velsa Yazılım"}));
    QCOMPARE(about.findChild<QLabel *>("Image1")->text(), "Velsa Pelvo");
    QVERIFY(values.contains(": " + pelvo::catalog::maker::supportMail()));
    QCOMPARE(close->text(), "&Kapat");

    about.show();
    // The box is hidden by Escape and by its close button alike; it is shown again between the two
    // checks.
    QTest::keyClick(&about, Qt::Key_Escape);
    QVERIFY(!about.isVisible());
    about.show();
    QTest::mouseClick(close, Qt::LeftButton);
    QVERIFY(!about.isVisible());
}

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
