// The titles the window system is given, read back from the X server: what the user sees in
// the title bar and the task bar, which windowTitle() alone cannot show.
#include "app/forms/main_window.h"
#include "app/forms/pelvo_application.h"
#include "catalog/catalog_module.h"
#include "catalog/forms/login_form.h"
#include "catalog/memory_credential_store.h"
#include "db/fleet_module.h"
#include "tests/app/x11_window_title.h"
#include "tests/support/program_install.h"
#include "ui/messages.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <functional>

using pelvo::ui::Messages;

using ShowBox = std::function<void()>;
Q_DECLARE_METATYPE(ShowBox)

namespace {

const QString kProgramTitle = "Velsa Yazılım - Pelvo Programı 2.0.1";

} // namespace

class TestWindowTitles : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("the window system's titles are read from an X server (run under xvfb-run)");
    }

    void init() { Messages::resetTestAnswers(); }

    void loginForm()
    {
        pelvo::test::ProgramInstall install;
        install.addCompany("DEMO", "DATA1");
        pelvo::catalog::MemoryCredentialStore credentials;
        auto login = std::make_unique<pelvo::catalog::LoginForm>(install.programFolder(), &credentials);
        // The modules the login creates belong to the application; they go after the form.
        const QList<QObject *> modules = {login->fleetModule(), login->catalogModule(), login->reportModule()};
        login->show();
        QVERIFY(QTest::qWaitForWindowExposed(login.get()));
        QTRY_COMPARE(x11WindowTitle(login->winId()), kProgramTitle);
        login.reset();
        qDeleteAll(modules);
    }

    void mainWindow()
    {
        pelvo::test::ProgramInstall install;
        install.createFleet("DATA1");
        pelvo::catalog::CatalogModule catalog;
        pelvo::db::FleetModule fleet;
        fleet.Database.setDatabasePath(install.fleetPath("DATA1"));
        fleet.Database.connect();
        QPointer<pelvo::app::MainWindow> window = new pelvo::app::MainWindow(catalog, fleet, install.programFolder());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_COMPARE(x11WindowTitle(window->winId()), kProgramTitle);
        delete window;
    }

    void messageBoxes_data()
    {
        QTest::addColumn<ShowBox>("showBox");
        QTest::addColumn<QString>("title");
        QTest::newRow("information") << ShowBox([] { Messages::information(nullptr, "Kayıt Bulunamadı !"); })
                                     << "Bilgi";
        QTest::newRow("warning") << ShowBox([] { Messages::warning(nullptr, "Şifre hatalı"); }) << "Uyarı";
        QTest::newRow("delete question") << ShowBox([] { Messages::confirmDelete(nullptr); }) << "Dikkat";
        QTest::newRow("error") << ShowBox([] { Messages::showError(nullptr, QString("lock conflict")); })
                               << "Velsa Pelvo 2.0.1";
    }

    void messageBoxes()
    {
        QFETCH(ShowBox, showBox);
        QFETCH(QString, title);
        // The box is modal: it is read and closed from the event loop its exec() runs.
        QString seen;
        QTimer poll;
        poll.setInterval(20);
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            seen = x11WindowTitle(box->winId());
            if (seen.isEmpty())
                return;
            poll.stop();
            box->buttons().constFirst()->click();
        });
        poll.start();
        showBox();
        QCOMPARE(seen, title);
    }
};

// The program's own application object, so that what it sets for the whole process is in
// force.
int main(int argc, char *argv[])
{
    pelvo::app::PelvoApplication application(argc, argv);
    TestWindowTitles test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_window_titles.moc"
