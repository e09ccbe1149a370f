#include "platform/platform.h"

#include <QDir>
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
