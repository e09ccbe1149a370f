#include "db/connection.h"
#include "db/schema_script.h"
#include "db/transaction.h"
#include "tests/support/program_install.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <unistd.h>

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
        QTRY_VERIFY_WITH_TIMEOUT(
            QFile::exists(copy.install.databaseFolder() + "/FIRMA.FDB") && process.state() == QProcess::Running, 10000);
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

    // A start that fails says what failed and where on stderr as well as on screen, and the
    // program ends with exit code 1 once the message is closed (here by a termination request).
    void aFailedStartIsReportedOnStderr_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("message"); // %1: the file named
        QTest::newRow("a folder in place of Db_Ayar.ini")
            << "folder"
            << "Pelvo: Veri tabanı ayar dosyasının yerinde bir klasör var:\n%1\n";
        QTest::newRow("Db_Ayar.ini unreadable") << "unreadable"
                                                << "Pelvo: Veri tabanı ayar dosyası okunamadı (okuma izni yok):\n%1\n";
        QTest::newRow("FIRMA.FDB without the company tables") << "not a catalog"
                                                              << "Pelvo: Firma veritabanı okunamadı:\n%1\n";
    }
    void aFailedStartIsReportedOnStderr()
    {
        QFETCH(QString, situation);
        QFETCH(QString, message);
        ProgramCopy copy;
        QVERIFY(copy.copied);
        const QString ini = copy.install.dbAyarIni();
        QString program = copy.program();
        QStringList arguments;
        if (situation == "folder") {
            QVERIFY(QFile::remove(ini));
            QVERIFY(QDir().mkpath(ini));
            message = message.arg(ini);
        } else if (situation == "unreadable") {
            QVERIFY(QFile::setPermissions(ini, {}));
            message = message.arg(ini);
            // Root reads every file; without these two capabilities it is held to the modes.
            if (::geteuid() == 0) {
                arguments = {"--bounding-set=-dac_override,-dac_read_search", program};
                program = "setpriv";
            }
        } else {
            const QString folder = copy.install.databaseFolder() + "/baska";
            QVERIFY(QDir().mkpath(folder));
            pelvo::db::createDatabaseFromScript(folder + "/FIRMA.FDB", pelvo::db::fleetSchemaScript());
            copy.install.writeDbAyar("[DB_YOL]\r\nVeri Tabanı Yol=" + folder + "\r\n");
            message = message.arg(folder + "/FIRMA.FDB");
        }

        QProcess process;
        process.setProcessEnvironment(offscreen());
        process.start(program, arguments);
        QVERIFY(process.waitForStarted());
        QString errors;
        QTRY_VERIFY_WITH_TIMEOUT((errors += QString::fromUtf8(process.readAllStandardError())).contains(message) ||
                                     process.state() != QProcess::Running,
                                 20000);
        QVERIFY2(errors.contains(message), qPrintable(errors));
        QCOMPARE(process.state(), QProcess::Running); // the message box waits for the user
        process.terminate();
        QVERIFY2(process.waitForFinished(15000), "the program did not end on SIGTERM");
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 1);
    }

    // Where Qt would find no display and abort, the program says so and ends.
    void withoutADisplayTheProgramSaysSoAndEnds()
    {
        ProgramCopy copy;
        QVERIFY(copy.copied);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(name);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(copy.program());
        QVERIFY(process.waitForFinished(15000));
        const QString errors = QString::fromUtf8(process.readAllStandardError());
        QVERIFY2(process.exitStatus() == QProcess::NormalExit, qPrintable(errors));
        QCOMPARE(process.exitCode(), 1);
        QVERIFY2(errors.startsWith("Pelvo: pencereleri gösterecek ekran bulunamadı: DISPLAY ve WAYLAND_DISPLAY"),
                 qPrintable(errors));
    }
};

QTEST_GUILESS_MAIN(TestProgramProcess)
#include "tst_program_process.moc"
