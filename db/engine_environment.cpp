#include "db/engine_environment.h"

#include "db/engine_folder.h"

#include <QFile>
#include <QRegularExpression>

#ifndef _WIN32
#include <csignal>
#endif

namespace pelvo::db {

namespace {

QString g_configDir;
QString g_lockDir;

} // namespace

void EngineEnvironment::prepare()
{
    static bool done = false;
    if (done)
        return;

    if (qEnvironmentVariableIsSet("FIREBIRD")) {
        g_configDir = qEnvironmentVariable("FIREBIRD");
        g_lockDir = qEnvironmentVariable("FIREBIRD_LOCK");
        done = true;
        return;
    }

    // A failure leaves the environment untouched, so that the engine never starts from a
    // folder that failed its checks; the next attempt checks again.
    const EngineFolder folder = prepareEngineFolder(defaultEngineFolder());
    g_configDir = folder.config;
    g_lockDir = folder.lock;
    qputenv("FIREBIRD", QFile::encodeName(g_configDir));
    qputenv("FIREBIRD_LOCK", QFile::encodeName(g_lockDir));
    done = true;
}

QString EngineEnvironment::configDirectory() { return g_configDir; }

QString EngineEnvironment::lockDirectory() { return g_lockDir; }

bool EngineEnvironment::isRemotePath(const QString &databasePath)
{
    // host[/port]:path, where a single letter before the colon is a Windows drive.
    static const QRegularExpression server(QStringLiteral("^([^:/\\\\]{2,}|[^:/\\\\]+/\\d+):"));
    return server.match(databasePath).hasMatch();
}

#ifndef _WIN32
struct EngineEnvironment::SignalGuard::Saved {
    struct sigaction interrupt {};
    struct sigaction terminate {};
};

EngineEnvironment::SignalGuard::SignalGuard() : m_saved(new Saved)
{
    sigaction(SIGINT, nullptr, &m_saved->interrupt);
    sigaction(SIGTERM, nullptr, &m_saved->terminate);
}

EngineEnvironment::SignalGuard::~SignalGuard()
{
    sigaction(SIGINT, &m_saved->interrupt, nullptr);
    sigaction(SIGTERM, &m_saved->terminate, nullptr);
    delete m_saved;
}
#else
struct EngineEnvironment::SignalGuard::Saved {};
EngineEnvironment::SignalGuard::SignalGuard() : m_saved(nullptr) {}
EngineEnvironment::SignalGuard::~SignalGuard() = default;
#endif

} // namespace pelvo::db
