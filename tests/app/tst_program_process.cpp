#include "tests/support/program_install.h"

#include <QFile>
#include <QProcess>
#include <QTest>

// The real program, run as a process from a program folder of its own.
class TestProgramProcess : public QObject {
    Q_OBJECT
private slots:
    void aTerminationRequestEndsTheProgramInOrder()
    {
        pelvo::test::ProgramInstall install;
        install.addCompany("DEMO", "2026_01_02_03");
        install.addUser("demo", "gizli");
        const QString program = install.programFolder() + "/pelvo";
        QVERIFY(QFile::copy(PELVO_PROGRAM, program));

        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(environment);
        process.start(program);
        QVERIFY(process.waitForStarted());
        // Wait until the login has connected the catalog: the engine has then set its own
        // handlers, which would keep a terminated process running.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(install.databaseFolder() + "/FIRMA.FDB") &&
                                     process.state() == QProcess::Running,
                                 10000);
        QTest::qWait(1500);
        process.terminate();
        QVERIFY2(process.waitForFinished(15000), "the program did not end on SIGTERM");
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        QVERIFY(!QFile::exists(install.acilisIni())); // left like "İptal": nothing remembered
    }
};

QTEST_GUILESS_MAIN(TestProgramProcess)
#include "tst_program_process.moc"
