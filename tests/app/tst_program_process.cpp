#include "db/connection.h"
#include "db/transaction.h"
#include "tests/app/program_install.h"

#include <QFile>
#include <QProcess>
#include <QTest>

#include <csignal>

namespace {

constexpr auto kCompany = "DEMO";
constexpr auto kFleet = "2026_01_02_03";

// A program folder with the real program, a company whose fleet holds one vehicle, and a user.
struct ProgramCopy {
    ProgramCopy()
    {
        install.addCompany(kCompany, kFleet);
        install.addUser("demo", "gizli");
        pelvo::db::Connection fleet;
        fleet.setDatabasePath(install.fleetPath(kFleet));
        fleet.connect();
        pelvo::db::Transaction work(fleet);
        work.executeImmediate("INSERT INTO ARAC (ID, PLAKA, MARKA) VALUES (1, '34 ABC 34', 'ESKI')");
        work.commit();
        copied = QFile::copy(PELVO_PROGRAM, program());
    }
    QString program() const { return install.programFolder() + "/pelvo"; }

    pelvo::test::ProgramInstall install;
    bool copied = false;
};

QProcessEnvironment offscreen()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    return environment;
}

} // namespace

// The real program, run as a process from a program folder of its own.
class TestProgramProcess : public QObject {
    Q_OBJECT
private slots:
    void aTerminationRequestAtTheLoginEndsTheProgram()
    {
        ProgramCopy copy;
        QVERIFY(copy.copied);

        QProcess process;
        process.setProcessEnvironment(offscreen());
        process.start(copy.program());
        QVERIFY(process.waitForStarted());
        // Wait until the login has connected the catalog: the engine has then set its own
        // handlers, which would keep a terminated process running.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(copy.install.databaseFolder() + "/FIRMA.FDB") &&
                                     process.state() == QProcess::Running,
                                 10000);
        QTest::qWait(1500);
        process.terminate();
        QVERIFY2(process.waitForFinished(15000), "the program did not end on SIGTERM");
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        QVERIFY(!QFile::exists(copy.install.acilisIni())); // left like "İptal": nothing remembered
    }

    // After a login, the main window's grids watch the fleet module's datasets: the window
    // must go before the module, and the module's end commits what was posted.
    void theEndAfterALoginCommitsThePendingWork_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("SIGTERM") << "SIGTERM";
        QTest::newRow("Ctrl+C") << "SIGINT";
        QTest::newRow("main window closed") << "close";
    }
    void theEndAfterALoginCommitsThePendingWork()
    {
        QFETCH(QString, end);
        ProgramCopy copy;
        QVERIFY(copy.copied);

        QProcess process;
        QProcessEnvironment environment = offscreen();
        environment.insert("QT_PLUGIN_PATH", PELVO_DRIVER_PLUGINS);
        environment.insert("QT_QPA_GENERIC_PLUGINS",
                           QString("pelvo-driver:DEMO;demo;gizli;YENI MARKA") + (end == "close" ? ";close" : ""));
        process.setProcessEnvironment(environment);
        process.start(copy.program());
        QVERIFY(process.waitForStarted());
        QByteArray output;
        QTRY_VERIFY_WITH_TIMEOUT((output += process.readAllStandardOutput()).contains("pending work posted") ||
                                     process.state() != QProcess::Running,
                                 20000);
        QVERIFY2(output.contains("pending work posted"), process.readAllStandardError().constData());
        // Posted, not yet committed: another workstation still reads the old value.
        const QString fleet = copy.install.fleetPath(kFleet);
        if (end != "close") {
            QCOMPARE(pelvo::test::committedScalar(fleet, "SELECT MARKA FROM ARAC").toString(), "ESKI");
            ::kill(pid_t(process.processId()), end == "SIGTERM" ? SIGTERM : SIGINT);
        }

        QVERIFY2(process.state() == QProcess::NotRunning || process.waitForFinished(15000), "the program did not end");
        const QByteArray errors = process.readAllStandardError();
        QVERIFY2(process.exitStatus() == QProcess::NormalExit, errors.constData());
        QCOMPARE(process.exitCode(), 0);
        QCOMPARE(pelvo::test::committedScalar(fleet, "SELECT MARKA FROM ARAC").toString(), "YENI MARKA");
    }
};

QTEST_GUILESS_MAIN(TestProgramProcess)
#include "tst_program_process.moc"
