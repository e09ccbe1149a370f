/*
 * Drives the login dialog over a test program install that holds one company, VELSA with DATA1,
 * and one user, ALI. The tests cover captions, key handling, failed and successful logins, the
 * remembered login, startup failures and the contact links. Each test gets a fresh install and an
 * in-memory credential store. openForm hooks the main window to the login before showing the form.
 * The form makes its catalog, fleet and report modules as children of the application, not of
 * itself. closeSession therefore deletes them and the main window by hand, taking the module
 * pointers before the form goes.
 */
#include "app/forms/main_window.h"
#include "catalog/catalog_module.h"
#include "catalog/forms/login_form.h"
#include "catalog/maker_contact.h"
#include "catalog/memory_credential_store.h"
#include "db/fleet_module.h"
#include "db/schema_script.h"
#include "tests/support/program_install.h"
#include "tests/support/url_recorder.h"
#include "tests/support/widgets/form_test.h"
#include "ui/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrlQuery>
#include <QtTest>

using pelvo::app::MainWindow;
using pelvo::catalog::LoginForm;
using pelvo::test::iniValue;
using pelvo::ui::Messages;

// Each slot is a QtTest test function; the _data slots supply rows to the slot of the same name.
class TestLoginForm : public pelvo::test::FormTest {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void captions();
    void labels_data();
    void labels();
    void modulesCreatedInOrderAndOwnedByTheApplication();
    void toolkitTextsAreTurkish();
    void companiesListedInSelectOrder();
    void tabOrder();
    void keyMoves_data();
    void keyMoves();
    void escapeDoesNotClose();
    void failedLogin_data();
    void failedLogin();
    void successfulLogin_data();
    void successfulLogin();
    void rememberedLoginLogsInWithEnter();
    void cancelLeavesNothingBehind();
    void fleetDatabaseThatCannotBeOpened();
    void plainPasswordOfAnOlderCatalogIsToldAndLogsIn();
    void startupFailure_data();
    void startupFailure();
    void contactLinks();

private:
    LoginForm &openForm();
    void closeSession();
    void typeLogin(const QString &company, const QString &user, const QString &password);
    // The open form's controls, by their object names.
    QComboBox *companyBox() const { return m_form->findChild<QComboBox *>("cxComboBox1"); }
    QLineEdit *userEditor() const { return m_form->findChild<QLineEdit *>("cxTextEdit1"); }
    QLineEdit *passwordEditor() const { return m_form->findChild<QLineEdit *>("cxTextEdit2"); }
    QCheckBox *rememberBox() const { return m_form->findChild<QCheckBox *>("cb1"); }
    QPushButton *okButton() const { return m_form->findChild<QPushButton *>("cxButton1"); }
    QPushButton *cancelButton() const { return m_form->findChild<QPushButton *>("cxButton2"); }

    // Replaced by one test that needs an older catalog; every other test uses the install made in
    // init.
    std::unique_ptr<pelvo::test::ProgramInstall> m_install;
    // The form gets a raw pointer to this store. The form is destroyed in closeSession before init
    // replaces the store for the next test.
    std::unique_ptr<pelvo::catalog::MemoryCredentialStore> m_credentials;
    // Set by openForm or startupFailure; closeSession resets it and deletes the modules it made.
    std::unique_ptr<LoginForm> m_form;
};

void TestLoginForm::init()
{
    clearAnswers();
    m_install = std::make_unique<pelvo::test::ProgramInstall>();
    // One company and one user form the baseline that every test's typed logins are checked
    // against.
    m_install->addCompany("VELSA", "DATA1");
    m_install->addUser("ALI", "Gizli1");
    m_credentials = std::make_unique<pelvo::catalog::MemoryCredentialStore>();
}

void TestLoginForm::cleanup()
{
    // The form and its modules go before the install they were opened on.
    closeSession();
    m_install.reset();
    verifyAnswersUsed();
}

// The modules belong to the application; each test ends its own so the next starts clean.
void TestLoginForm::closeSession()
{
    // Deleting a null pointer does nothing, so this also runs when no login opened the main
    // window.
    delete MainWindow::instance();
    if (!m_form)
        return;
    // The pointers must be taken before the reset, because the form is the only way to reach them.
    // The modules are not its children, so resetting it leaves them alive.
    QList<QObject *> modules = {m_form->fleetModule(), m_form->catalogModule(), m_form->reportModule()};
    m_form.reset();
    qDeleteAll(modules);
}

LoginForm &TestLoginForm::openForm()
{
    m_form = std::make_unique<LoginForm>(m_install->programFolder(), m_credentials.get());
    // Hooked before show, so a successful login opens the main window, which the tests then find
    // through MainWindow::instance.
    pelvo::app::showMainWindowOnLogin(*m_form);
    m_form->show();
    return *m_form;
}

void TestLoginForm::typeLogin(const QString &company, const QString &user, const QString &password)
{
    // setEditText puts the text in the editable box without adding an item to its list.
    companyBox()->setEditText(company);
    userEditor()->setText(user);
    passwordEditor()->setText(password);
}

void TestLoginForm::captions()
{
    LoginForm &form = openForm();
    QCOMPARE(form.windowTitle(), "Velsa Yazılım - Pelvo Programı 2.0.1");
    QCOMPARE(form.findChild<QGroupBox *>()->title(), " Kullanıcı Girişi ");
    QCOMPARE(rememberBox()->text(), "Kullanıcı Bilgilerini Anımsa ");
    QVERIFY(!rememberBox()->isChecked());
    QCOMPARE(okButton()->text(), "&Tamam");
    QCOMPARE(cancelButton()->text(), "İ&ptal");
    for (QPushButton *button : {okButton(), cancelButton()}) {
        // Both buttons have the same fixed 75×25 size and a pointing-hand cursor.
        QCOMPARE(button->size(), QSize(75, 25));
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
    }
    QCOMPARE(passwordEditor()->echoMode(), QLineEdit::Password);
    QVERIFY(companyBox()->isEditable());
    // No close, minimise or maximise button: the form is left through its own buttons.
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes keep the window from being resized.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QCOMPARE(form.font().family(), "Tahoma");
}

void TestLoginForm::labels_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("company") << "Firma Kodu :";
    QTest::newRow("user") << "Kullanıcı Adı:";
    QTest::newRow("password") << "Şifre           :";
    QTest::newRow("web caption") << "Web Sitemiz :";
    QTest::newRow("mail caption") << "E-Mail  :";
    // The maker's texts come from the same catalog functions, so these rows follow any change
    // there.
    QTest::newRow("maker") << pelvo::catalog::maker::name();
    QTest::newRow("web") << pelvo::catalog::maker::webAddress();
    QTest::newRow("mail") << pelvo::catalog::maker::supportMail();
}

void TestLoginForm::labels()
{
    QFETCH(QString, text);
    LoginForm &form = openForm();
    QStringList texts;
    for (const QLabel *label : form.findChildren<QLabel *>())
        texts << label->text();
    // On failure, all label texts are printed joined by '|', to show what was found.
    QVERIFY2(texts.contains(text), qPrintable(texts.join(u'|')));
}

void TestLoginForm::modulesCreatedInOrderAndOwnedByTheApplication()
{
    // Made on the stack and never shown. Its destructor runs at the end of scope, but the modules
    // belong to the application and are deleted by hand below.
    LoginForm form(m_install->programFolder(), m_credentials.get());
    const QObjectList owned = qApp->children();
    // An object's children list keeps creation order, so these indexes show catalog first, then
    // fleet, then report.
    const qsizetype catalog = owned.indexOf(form.catalogModule());
    const qsizetype fleet = owned.indexOf(form.fleetModule());
    const qsizetype report = owned.indexOf(form.reportModule());
    QVERIFY(catalog >= 0);
    QVERIFY(catalog < fleet);
    QVERIFY(fleet < report);
    // Creating the form connects nothing; the show step connects the catalog.
    QVERIFY(!form.catalogModule()->IBDatabase.isConnected());
    QVERIFY(!form.fleetModule()->Database.isConnected());
    delete form.fleetModule();
    delete form.catalogModule();
    delete form.reportModule();
}

void TestLoginForm::toolkitTextsAreTurkish()
{
    openForm();
    // Once the form is open, Qt's own strings such as Cancel come back in Turkish.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), "İptal");
}

void TestLoginForm::companiesListedInSelectOrder()
{
    // Two more rows, one repeating VELSA; the false argument leaves their fleet files uncreated.
    m_install->addCompany("ACME", "DATA2", false);
    m_install->addCompany("VELSA", "DATA3", false);
    LoginForm &form = openForm();
    QStringList items;
    for (int i = 0; i < companyBox()->count(); ++i)
        items << companyBox()->itemText(i);
    // Items keep the order the rows come back in, with the duplicate code listed twice rather than
    // merged.
    QCOMPARE(items, QStringList({"VELSA", "ACME", "VELSA"}));
    QVERIFY(form.catalogModule()->IBDatabase.isConnected());
    // After show, focus starts in the company box.
    QCOMPARE(form.focusWidget(), companyBox());
}

void TestLoginForm::tabOrder()
{
    LoginForm &form = openForm();
    // Tab goes from the company box through these in this order, with cancel before OK.
    const QList<QWidget *> expected = {userEditor(), passwordEditor(), rememberBox(), cancelButton(), okButton()};
    QCOMPARE(form.focusWidget(), companyBox());
    for (QWidget *next : expected) {
        QTest::keyClick(form.focusWidget(), Qt::Key_Tab);
        QCOMPARE(form.focusWidget(), next);
    }
}

void TestLoginForm::keyMoves_data()
{
    QTest::addColumn<QString>("from");
    // The key is stored as int and cast back to Qt::Key when it is sent.
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
    // Enter and keypad Enter move on from the company box; Up and Down move between the edits like
    // Tab and Shift+Tab.
    QTest::newRow("company, Enter") << "cxComboBox1" << int(Qt::Key_Return) << "cxTextEdit1";
    QTest::newRow("company, keypad Enter") << "cxComboBox1" << int(Qt::Key_Enter) << "cxTextEdit1";
    QTest::newRow("user, Enter") << "cxTextEdit1" << int(Qt::Key_Return) << "cxTextEdit2";
    QTest::newRow("user, Down") << "cxTextEdit1" << int(Qt::Key_Down) << "cxTextEdit2";
    QTest::newRow("user, Up") << "cxTextEdit1" << int(Qt::Key_Up) << "cxComboBox1";
    QTest::newRow("password, Up") << "cxTextEdit2" << int(Qt::Key_Up) << "cxTextEdit1";
}

void TestLoginForm::keyMoves()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);
    LoginForm &form = openForm();
    auto *start = form.findChild<QWidget *>(from);
    start->setFocus();
    QTest::keyClick(start, Qt::Key(key));
    QCOMPARE(form.focusWidget()->objectName(), to);
    // Enter in the company box must not add the typed text to the list.
    QCOMPARE(companyBox()->count(), 1);
}

void TestLoginForm::escapeDoesNotClose()
{
    LoginForm &form = openForm();
    // Escape would normally reject a dialog; here the form stays open.
    QTest::keyClick(userEditor(), Qt::Key_Escape);
    QVERIFY(form.isVisible());
}

void TestLoginForm::failedLogin_data()
{
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message"); // empty: nothing is shown
    QTest::addColumn<QString>("focus");
    // Unknown company or case difference in it: no message, and focus lands on the OK button.
    QTest::newRow("unknown company") << "ACME"
                                     << "ALI"
                                     << "Gizli1"
                                     << ""
                                     << "cxButton1";
    QTest::newRow("company differs in case") << "velsa"
                                             << "ALI"
                                             << "Gizli1"
                                             << ""
                                             << "cxButton1";
    QTest::newRow("empty user") << "VELSA"
                                << ""
                                << "Gizli1"
                                << ""
                                << "cxButton1";
    QTest::newRow("empty password") << "VELSA"
                                    << "ALI"
                                    << ""
                                    << ""
                                    << "cxButton1";
    // User names are matched with case kept, so "ali" is refused like an unknown user.
    QTest::newRow("unknown user") << "VELSA"
                                  << "VELI"
                                  << "Gizli1"
                                  << "Yanlış Kullanıcı Adı"
                                  << "cxTextEdit1";
    QTest::newRow("user differs in case") << "VELSA"
                                          << "ali"
                                          << "Gizli1"
                                          << "Yanlış Kullanıcı Adı"
                                          << "cxTextEdit1";
    QTest::newRow("wrong password") << "VELSA"
                                    << "ALI"
                                    << "Gizli2"
                                    << "Yanlış Şifre"
                                    << "cxTextEdit2";
    QTest::newRow("password differs in case") << "VELSA"
                                              << "ALI"
                                              << "gizli1"
                                              << "Yanlış Şifre"
                                              << "cxTextEdit2";
    // The password is compared as typed; a trailing space is not trimmed.
    QTest::newRow("trailing space") << "VELSA"
                                    << "ALI"
                                    << "Gizli1 "
                                    << "Yanlış Şifre"
                                    << "cxTextEdit2";
}

void TestLoginForm::failedLogin()
{
    QFETCH(QString, company);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    LoginForm &form = openForm();
    typeLogin(company, user, password);
    // An answer is queued only for rows that expect a message, so the queue matches what each row
    // expects to be asked.
    if (!message.isEmpty())
        Messages::setNextAnswer(Messages::Answer::Ok);

    QTest::mouseClick(okButton(), Qt::LeftButton);

    const QList<Messages::Shown> shown = Messages::answeredMessages();
    if (message.isEmpty()) {
        QVERIFY(shown.isEmpty());
    } else {
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].caption, "Uyarı");
        QCOMPARE(shown[0].text, message);
        QCOMPARE(shown[0].icon, Messages::Icon::Critical);
        QCOMPARE(shown[0].buttons, Messages::Buttons::Ok);
    }
    // Focus ends on the field to correct: the user edit for a bad user, the password edit for a
    // bad password.
    QCOMPARE(form.focusWidget()->objectName(), focus);
    QVERIFY(form.isVisible());
    // A failed login opens no main window, connects no fleet database and writes no login file.
    QVERIFY(!MainWindow::instance());
    QVERIFY(!form.fleetModule()->Database.isConnected());
    QVERIFY(!QFile::exists(m_install->acilisIni()));
}

void TestLoginForm::successfulLogin_data()
{
    QTest::addColumn<bool>("remember");
    QTest::newRow("box ticked") << true;
    QTest::newRow("box clear") << false;
}

void TestLoginForm::successfulLogin()
{
    QFETCH(bool, remember);
    // An earlier remembered login is overwritten either way.
    m_install->writeAcilis("[ACILIS]\r\nANIMSA=True\r\nFIRMA=ESKI\r\nKULLANICI=ESKI\r\nSIFRE=\r\n");
    LoginForm &form = openForm();
    typeLogin("VELSA", "ALI", "Gizli1");
    rememberBox()->setChecked(remember);

    // Return in the password edit logs in as the OK button does.
    QTest::keyClick(passwordEditor(), Qt::Key_Return);

    QVERIFY(Messages::answeredMessages().isEmpty());
    QVERIFY(MainWindow::instance());
    QVERIFY(MainWindow::instance()->isVisible());
    QVERIFY(!form.isVisible());
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QVERIFY(form.fleetModule()->Database.isConnected());
    // The fleet database opened is the one named by the company's DATA1 entry.
    QCOMPARE(form.fleetModule()->Database.databasePath(), m_install->fleetPath("DATA1"));

    const QString ini = m_install->acilisIni();
    // Without the box ticked, the company and user are blanked and ANIMSA is written as False.
    QCOMPARE(iniValue(ini, "ACILIS", "ANIMSA"), remember ? "True" : "False");
    QCOMPARE(iniValue(ini, "ACILIS", "FIRMA"), remember ? "VELSA" : "");
    QCOMPARE(iniValue(ini, "ACILIS", "KULLANICI"), remember ? "ALI" : "");
    // The password never goes into the file.
    QCOMPARE(iniValue(ini, "ACILIS", "SIFRE"), "");
    // The password goes only to the credential store, and only when the box is ticked.
    QCOMPARE(m_credentials->entries().values(), remember ? QStringList{"Gizli1"} : QStringList{});
}

void TestLoginForm::rememberedLoginLogsInWithEnter()
{
    openForm();
    typeLogin("VELSA", "ALI", "Gizli1");
    rememberBox()->setChecked(true);
    // First session: log in with the box ticked, then close everything as cleanup would.
    QTest::mouseClick(okButton(), Qt::LeftButton);
    QVERIFY(MainWindow::instance());
    closeSession();

    // A new form fills all three fields from the remembered login. The password can come only from
    // the credential store, since the file holds none.
    LoginForm &form = openForm();
    QVERIFY(rememberBox()->isChecked());
    QCOMPARE(companyBox()->currentText(), "VELSA");
    QCOMPARE(userEditor()->text(), "ALI");
    QCOMPARE(passwordEditor()->text(), "Gizli1");
    // With everything filled in, focus starts on OK, so a single Return logs in.
    QCOMPARE(form.focusWidget(), okButton());

    QTest::keyClick(okButton(), Qt::Key_Return);
    QVERIFY(MainWindow::instance());
    QVERIFY(!form.isVisible());
}

void TestLoginForm::cancelLeavesNothingBehind()
{
    LoginForm &form = openForm();
    typeLogin("VELSA", "ALI", "Gizli1");
    QTest::mouseClick(cancelButton(), Qt::LeftButton);
    QVERIFY(!form.isVisible());
    QCOMPARE(form.result(), int(QDialog::Rejected));
    // startupFailed stays false, which tells a user's cancel apart from a failed start.
    QVERIFY(!form.startupFailed());
    QVERIFY(!MainWindow::instance());
    QVERIFY(!form.fleetModule()->Database.isConnected());
    QVERIFY(!QFile::exists(m_install->acilisIni()));
    QVERIFY(Messages::answeredMessages().isEmpty());
}

void TestLoginForm::fleetDatabaseThatCannotBeOpened()
{
    // Listed in the catalog, but its DATA2.Fdb is absent, as the message and the later createFleet
    // show.
    m_install->addCompany("YENI", "DATA2", false);
    LoginForm &form = openForm();
    typeLogin("YENI", "ALI", "Gizli1");
    Messages::setNextAnswer(Messages::Answer::Ok);
    QTest::mouseClick(okButton(), Qt::LeftButton);

    QCOMPARE(Messages::answeredMessages().size(), 1);
    const Messages::Shown shown = Messages::answeredMessages().constFirst();
    QCOMPARE(shown.icon, Messages::Icon::Critical);
    // The message names the fleet file that could not be opened.
    QVERIFY2(shown.text.contains("DATA2.Fdb"), qPrintable(shown.text));
    QVERIFY(form.isVisible());
    QVERIFY(!MainWindow::instance());
    QVERIFY(!form.fleetModule()->Database.isConnected());
    QVERIFY(!QFile::exists(m_install->acilisIni()));

    // Once the file is there, another attempt goes through.
    m_install->createFleet("DATA2");
    QTest::mouseClick(okButton(), Qt::LeftButton);
    QVERIFY(MainWindow::instance());
    QCOMPARE(form.fleetModule()->Database.databasePath(), m_install->fleetPath("DATA2"));
}

// The note comes first, as information; the login then goes on.
void TestLoginForm::plainPasswordOfAnOlderCatalogIsToldAndLogsIn()
{
    // Replaces the install from init with an older catalog before any form is open, then stores
    // the password as plain text.
    m_install = std::make_unique<pelvo::test::ProgramInstall>(pelvo::test::ProgramInstall::Catalog::Older);
    m_install->addCompany("VELSA", "DATA1");
    m_install->addPlainUser("ALI", "Gizli1");
    openForm();
    typeLogin("VELSA", "ALI", "Gizli1");
    // One Ok answers the information note; no other message is expected before the main window
    // opens.
    Messages::setNextAnswer(Messages::Answer::Ok);
    QTest::mouseClick(okButton(), Qt::LeftButton);

    QCOMPARE(Messages::answeredMessages().size(), 1);
    const Messages::Shown shown = Messages::answeredMessages().constFirst();
    QCOMPARE(shown.caption, "Bilgi");
    QCOMPARE(shown.icon, Messages::Icon::Information);
    QVERIFY2(shown.text.startsWith("Şifreniz katalogda hâlâ açık metin olarak duruyor"), qPrintable(shown.text));
    // The note names the upgrade command with this install's database folder.
    QVERIFY2(shown.text.contains("pelvo-db upgrade " + m_install->databaseFolder()), qPrintable(shown.text));
    QVERIFY(MainWindow::instance());
}

// What the user is shown when the start fails, naming the file: whole texts where they are
// the program's own; the catalog's begin with the program's words and go on with the
// client's text.
void TestLoginForm::startupFailure_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("text");       // %1: the file named
    QTest::addColumn<QString>("clientText"); // a part of the client's text that follows, if any
    QTest::newRow("no Db_Ayar.ini") << "no file"
                                    << "Veri tabanı ayar dosyası bulunamadı:\n%1"
                                    << "";
    QTest::newRow("a folder in place of Db_Ayar.ini") << "folder"
                                                      << "Veri tabanı ayar dosyasının yerinde bir klasör var:\n%1"
                                                      << "";
    QTest::newRow("no key") << "no key"
                            << "Veri tabanı ayar dosyasında [DB_YOL] \"Veri Tabanı Yol\" değeri yok:\n%1"
                            << "";
    // The catalog rows expect the program's text, the file path and a newline, then the client's
    // text containing the given word.
    QTest::newRow("no FIRMA.FDB in the folder") << "no catalog"
                                                << "Firma veritabanı açılamadı:\n%1\n"
                                                << "FIRMA.FDB";
    QTest::newRow("FIRMA.FDB without the company tables") << "not a catalog"
                                                          << "Firma veritabanı okunamadı:\n%1\n"
                                                          << "FIRMA_TANIM";
}

void TestLoginForm::startupFailure()
{
    QFETCH(QString, situation);
    QFETCH(QString, text);
    QFETCH(QString, clientText);
    const QString otherFolder = m_install->databaseFolder() + "/baska";
    // %1 is the settings file for the program's own texts and the catalog file in the other folder
    // for the catalog's texts.
    text = text.arg(clientText.isEmpty() ? m_install->dbAyarIni() : otherFolder + "/FIRMA.FDB");
    if (situation == "no file") {
        QVERIFY(QFile::remove(m_install->dbAyarIni()));
    } else if (situation == "folder") {
        QVERIFY(QFile::remove(m_install->dbAyarIni()));
        // A folder created at the settings file's path.
        QVERIFY(QDir().mkpath(m_install->dbAyarIni()));
    } else if (situation == "no key") {
        // The key is spelled with a plain i, so the lookup for "Veri Tabanı Yol" does not find it.
        m_install->writeDbAyar("[DB_YOL]\r\nVeri Tabani Yol=" + m_install->databaseFolder() + "\r\n");
    } else {
        // The folder exists but has no FIRMA.FDB. For "not a catalog" it gets one built from the
        // fleet schema, which the expected text shows has no FIRMA_TANIM.
        QVERIFY(QDir().mkpath(otherFolder));
        if (situation == "not a catalog")
            pelvo::db::createDatabaseFromScript(otherFolder + "/FIRMA.FDB", pelvo::db::fleetSchemaScript());
        m_install->writeDbAyar("[DB_YOL]\r\nVeri Tabanı Yol=" + otherFolder + "\r\n");
    }
    Messages::setNextAnswer(Messages::Answer::Ok);

    // Built without openForm and its main-window hook; exec returns Rejected once the start fails
    // and the error is answered.
    m_form = std::make_unique<LoginForm>(m_install->programFolder(), m_credentials.get());
    QCOMPARE(m_form->exec(), int(QDialog::Rejected));

    QVERIFY(m_form->startupFailed());
    QVERIFY(!m_form->isVisible());
    QCOMPARE(Messages::answeredMessages().size(), 1);
    const Messages::Shown shown = Messages::answeredMessages().constFirst();
    QCOMPARE(shown.icon, Messages::Icon::Critical);
    if (clientText.isEmpty()) {
        QCOMPARE(shown.text, text);
    } else {
        QVERIFY2(shown.text.startsWith(text), qPrintable(shown.text));
        // Everything after the program's prefix must contain the client's word.
        QVERIFY2(shown.text.mid(text.size()).contains(clientText), qPrintable(shown.text));
    }
    QVERIFY(!MainWindow::instance());
}

void TestLoginForm::contactLinks()
{
    // Records http and mailto URLs as they are opened, so the clicks below open nothing outside
    // the test.
    pelvo::test::UrlRecorder recorder({"http", "mailto"});
    LoginForm &form = openForm();
    QTest::mouseClick(form.findChild<QLabel *>("WebLabel"), Qt::LeftButton);
    QTest::mouseClick(form.findChild<QLabel *>("MailLabel"), Qt::LeftButton);

    QCOMPARE(recorder.opened.size(), 2);
    // The web label opens the maker's page, and the mail label opens a mailto URL to the support
    // address.
    QCOMPARE(recorder.opened[0], pelvo::catalog::maker::webPage());
    const QUrl mail = recorder.opened[1];
    QCOMPARE(mail.scheme(), "mailto");
    QCOMPARE(mail.path(), pelvo::catalog::maker::supportMail());
    const QUrlQuery query(mail);
    // The subject is compared after full decoding, trailing space included.
    QCOMPARE(query.queryItemValue("subject", QUrl::FullyDecoded), "Velsa Pelvo Programı ");
    // The body parameter is present but empty, last in the URL.
    QVERIFY(mail.toString().endsWith("&body="));
}

// Builds the test's main function; the moc include supplies the Q_OBJECT code for this class.
QTEST_MAIN(TestLoginForm)
#include "tst_login_form.moc"
