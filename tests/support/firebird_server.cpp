/*
 * Reads the port and the SYSDBA password that the fixture script wrote into its state folder, each
 * from the first line of its own file, and runs that script to halt or resume the server. The
 * single instance is made on the first shared() call, which also sets ISC_PASSWORD in this
 * process. A missing file or a failed script run aborts the whole test process.
 */
#include "tests/support/firebird_server.h"

#include <QFile>
#include <QProcess>

namespace pelvo::test {

namespace {

QString firstLine(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("The test server is not running (no %s): run the tests through ctest, which starts it.",
               qUtf8Printable(path));
    return QString::fromUtf8(file.readLine()).trimmed();
}

} // namespace

FirebirdServer::FirebirdServer()
    : m_state(QStringLiteral(PELVO_SERVER_STATE)), m_port(firstLine(m_state + u"/port")),
      m_password(firstLine(m_state + u"/password"))
{
    qputenv("ISC_PASSWORD", m_password.toUtf8());
}

const FirebirdServer &FirebirdServer::shared()
{
    static const FirebirdServer server;
    return server;
}

QString FirebirdServer::remotePath(const QString &localPath) const { return u"127.0.0.1/" + m_port + u':' + localPath; }

QProcessEnvironment FirebirdServer::clientEnvironment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ISC_PASSWORD"), m_password);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

void FirebirdServer::run(const QString &command) const
{
    QProcess script;
    script.setProcessChannelMode(QProcess::ForwardedChannels);
    script.start(QStringLiteral(PELVO_SERVER_SCRIPT), {command, m_state});
    // A run that lasts longer than 60 seconds, that crashes, or that exits with a non-zero code
    // counts as a failure.
    if (!script.waitForFinished(60000) || script.exitStatus() != QProcess::NormalExit || script.exitCode() != 0)
        qFatal("firebird-server.sh %s failed", qUtf8Printable(command));
}

void FirebirdServer::halt() const { run(QStringLiteral("halt")); }

void FirebirdServer::resume() const { run(QStringLiteral("resume")); }

} // namespace pelvo::test
