#include "platform/platform.h"
#include "platform/secret_environment.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <unistd.h>

using namespace pelvo::platform;

// Registered twice: headless (offscreen) and, where xvfb-run exists, on an X server.
class TestPlatform : public QObject {
    Q_OBJECT
private slots:
    void removeAliasTouchesNothingWithoutARegistry()
    {
        QTemporaryDir home;
        qputenv("HOME", home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", home.filePath("config").toLocal8Bit());
        RemoveAlias("Velsa_Lastik_Firma_201");
        RemoveAlias("Velsa_Lastik_201");
        RemoveAlias(QString());
        QVERIFY(QDir(home.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }

    void capsLockIsLeftAloneHeadless()
    {
        if (QGuiApplication::platformName() != "offscreen")
            QSKIP("runs on the offscreen platform");
        QCOMPARE(capsLockIsOn(), std::nullopt);
        QVERIFY(!switchCapsLockOn());
    }

    void capsLockIsSwitchedOnOnceUnderX11()
    {
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("runs on an X server");
        QCOMPARE(capsLockIsOn(), std::optional<bool>(false)); // a fresh X server starts with it off
        QVERIFY(switchCapsLockOn());
        QCOMPARE(capsLockIsOn(), std::optional<bool>(true));
        QVERIFY(switchCapsLockOn()); // already on: stays on, not toggled off
        QCOMPARE(capsLockIsOn(), std::optional<bool>(true));
    }

    // The desktop's handler (xdg-open here) is the program's child: a script in its place
    // records what it was given and the environment it inherited.
    void childProgramsSeeNoSecret()
    {
        if (QGuiApplication::platformName() == "offscreen")
            QSKIP("the offscreen platform starts no desktop handler");
        QTemporaryDir bin;
        QFile opener(bin.filePath("xdg-open"));
        QVERIFY(opener.open(QIODevice::WriteOnly));
        opener.write("#!/bin/sh\nenv > \"$0.tmp\"\necho \"URL=$1\" >> \"$0.tmp\"\nmv \"$0.tmp\" \"$0.record\"\n");
        opener.close();
        QVERIFY(opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("PATH", QFile::encodeName(bin.path()) + ':' + qgetenv("PATH"));
        qputenv("ISC_PASSWORD", "sunucu-parolasi");
        qputenv("PELVO_PASSWORD", "kullanici-parolasi");

        QVERIFY(openUrl(QUrl("https://pelvo.invalid/yardim")));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(opener.fileName() + ".record"), 10000);
        QFile recorded(opener.fileName() + ".record");
        QVERIFY(recorded.open(QIODevice::ReadOnly));
        const QByteArray environment = recorded.readAll();
        const QList<QByteArray> lines = environment.split('\n');
        QVERIFY(lines.contains("URL=https://pelvo.invalid/yardim"));
        QVERIFY(lines.contains("PATH=" + qgetenv("PATH")));
        for (const char *secret : {"ISC_PASSWORD", "PELVO_PASSWORD", "sunucu-parolasi", "kullanici-parolasi"})
            QVERIFY2(!environment.contains(secret), secret);
        // The program itself keeps what it was given.
        QCOMPARE(environmentSecret("ISC_PASSWORD"), std::optional<QString>("sunucu-parolasi"));
        QCOMPARE(environmentSecret("PELVO_PASSWORD"), std::optional<QString>("kullanici-parolasi"));
    }

    void terminationEndsTheEventLoopInOrder()
    {
        onTerminationRequest(qApp, [] { QCoreApplication::exit(0); });
        QTimer::singleShot(0, [] { ::kill(::getpid(), SIGTERM); });
        QTimer::singleShot(10000, [] { qApp->exit(99); }); // the request was not heard
        QCOMPARE(qApp->exec(), 0);
    }
};

int main(int argc, char **argv)
{
    pelvo::platform::routeTerminationSignals(); // before any thread, as the program does
    QGuiApplication app(argc, argv);
    TestPlatform test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_platform.moc"
