#include "db/engine_environment.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <cstdlib>

#ifndef _WIN32
#include <csignal>
#include <unistd.h>
#endif

namespace pelvo::db {

namespace {

// Where the Debian packages put the engine's own files (character sets, messages).
const char *const kInstalledRoots[] = {
    "/usr/lib/x86_64-linux-gnu/firebird/3.0",
    "/usr/lib/aarch64-linux-gnu/firebird/3.0",
    "/usr/lib/firebird/3.0",
    "/opt/firebird",
};

const QByteArray kConfig = "# Written by Pelvo: every process of the program shares the engine.\n"
                           "ServerMode = SuperClassic\n"
                           "# 2048 pages of 8 KB per database: the default 256 makes large lists and\n"
                           "# bulk writes go to disk page by page.\n"
                           "DefaultDbCachePages = 2048\n";

QString installedRoot()
{
    for (const char *root : kInstalledRoots) {
        if (QFileInfo::exists(QString::fromLatin1(root) + QStringLiteral("/intl/libfbintl.so")))
            return QString::fromLatin1(root);
    }
    return {};
}

QString defaultBase()
{
#ifdef _WIN32
    return QDir::tempPath() + QStringLiteral("/pelvo-firebird");
#else
    // One fixed place per user, so that processes started with different TMPDIR still meet.
    return QStringLiteral("/tmp/pelvo-firebird-%1").arg(::getuid());
#endif
}

// Writes `contents` to `path` unless it already holds exactly that; atomic, so that a
// process starting at the same moment never reads half a file.
void writeIfDifferent(const QString &path, const QByteArray &contents)
{
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == contents)
        return;
    existing.close();
    QSaveFile out(path);
    if (out.open(QIODevice::WriteOnly)) {
        out.write(contents);
        out.commit();
    }
}

// The engine refuses a linked character-set library, so the file is copied.
void copyIfDifferent(const QString &from, const QString &to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return;
    const QFileInfo target(to);
    if (target.exists() && target.size() == source.size())
        return;
    writeIfDifferent(to, source.readAll());
}

QString g_configDir;
QString g_lockDir;

} // namespace

void EngineEnvironment::prepare()
{
    static bool done = false;
    if (done)
        return;
    done = true;

    if (qEnvironmentVariableIsSet("FIREBIRD")) {
        g_configDir = qEnvironmentVariable("FIREBIRD");
        g_lockDir = qEnvironmentVariable("FIREBIRD_LOCK");
        return;
    }

    const QString base = defaultBase();
    g_configDir = base + QStringLiteral("/conf");
    g_lockDir = base + QStringLiteral("/lock");
    QDir().mkpath(g_configDir + QStringLiteral("/intl"));
    QDir().mkpath(g_lockDir);
    QFile::setPermissions(base, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ExeOwner);

    writeIfDifferent(g_configDir + QStringLiteral("/firebird.conf"), kConfig);
    const QString root = installedRoot();
    if (!root.isEmpty()) {
        copyIfDifferent(root + QStringLiteral("/intl/libfbintl.so"),
                        g_configDir + QStringLiteral("/intl/libfbintl.so"));
        copyIfDifferent(root + QStringLiteral("/intl/fbintl.conf"),
                        g_configDir + QStringLiteral("/intl/fbintl.conf"));
        copyIfDifferent(root + QStringLiteral("/firebird.msg"),
                        g_configDir + QStringLiteral("/firebird.msg"));
    }

    qputenv("FIREBIRD", QFile::encodeName(g_configDir));
    qputenv("FIREBIRD_LOCK", QFile::encodeName(g_lockDir));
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
