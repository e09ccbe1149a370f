#include "db/connection.h"
#include "tests/support/temp_database.h"

#include <QTest>

#include <csignal>

namespace {
volatile std::sig_atomic_t g_terminated = 0;
void onTerminate(int) { g_terminated = 1; }
} // namespace

// Its own process: the engine installs its handlers at the first attach of a process.
class TestEngineSignals : public QObject {
    Q_OBJECT
private slots:
    void theEngineLeavesTheProgramsSignalHandlersAlone()
    {
        // The engine's own handlers would keep a terminated program running.
        std::signal(SIGTERM, onTerminate);
        std::signal(SIGINT, SIG_DFL);
        pelvo::test::TempDatabase temp;
        pelvo::db::Connection connection;
        connection.setDatabasePath(temp.createFleet());
        connection.connect();
        struct sigaction terminate {
        }, interrupt{};
        sigaction(SIGTERM, nullptr, &terminate);
        sigaction(SIGINT, nullptr, &interrupt);
        QVERIFY(terminate.sa_handler == onTerminate);
        QVERIFY(interrupt.sa_handler == SIG_DFL);
        std::raise(SIGTERM);
        QCOMPARE(int(g_terminated), 1);
    }
};

QTEST_GUILESS_MAIN(TestEngineSignals)
#include "tst_engine_signals.moc"
