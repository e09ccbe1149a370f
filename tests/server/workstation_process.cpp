/*
 * Runs the workstation client as a child process and talks to it through its standard input and
 * output, with one tab-joined order line going out and one answer line coming back per ask(). The
 * constructor starts it with the shared server's client environment. The destructor closes its
 * input and kills it if it has not finished within 30 seconds.
 */
#include "tests/server/workstation_process.h"

#include "tests/support/firebird_server.h"

#include <QTest>

namespace pelvo::test {

WorkstationProcess::WorkstationProcess()
{
    m_process.setProcessEnvironment(FirebirdServer::shared().clientEnvironment());
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(PELVO_WORKSTATION), {});
    if (!m_process.waitForStarted())
        qFatal("The workstation client did not start: %s", PELVO_WORKSTATION);
}

WorkstationProcess::~WorkstationProcess()
{
    if (!isRunning())
        return;
    m_process.closeWriteChannel(); // the end of its orders: it disconnects and ends
    if (!m_process.waitForFinished(30000))
        kill();
}

WorkstationProcess::Answer WorkstationProcess::ask(const QStringList &order)
{
    m_process.write(order.join(u'\t').toUtf8().append('\n'));
    while (!m_pending.contains('\n')) {
        if (!isRunning() || !m_process.waitForReadyRead(60000))
            return {false, QStringLiteral("the workstation gave no answer")};
        m_pending += m_process.readAllStandardOutput();
    }
    const qsizetype end = m_pending.indexOf('\n');
    const QString line = QString::fromUtf8(m_pending.left(end));
    m_pending.remove(0, end + 1);
    const qsizetype tab = line.indexOf(u'\t');
    // With no tab in the line, indexOf gives -1, so both the status and the text are the whole
    // line.
    return {line.left(tab) == u"ok", line.mid(tab + 1)};
}

void WorkstationProcess::kill()
{
    m_process.kill();
    m_process.waitForFinished(30000);
}

} // namespace pelvo::test
