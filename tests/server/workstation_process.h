#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace pelvo::test {

// A workstation client (tests/server/client/workstation.cpp) running as a process of its
// own, connected through the test server; the test gives it orders and reads its answers.
class WorkstationProcess {
public:
    struct Answer {
        bool ok = false;
        QString text; // what was asked for, or the error's message
    };

    WorkstationProcess();
    ~WorkstationProcess();

    bool isRunning() const { return m_process.state() == QProcess::Running; }
    // Sends one order (its fields joined by tabs) and waits for the answer.
    Answer ask(const QStringList &order);
    // Ends the process at once, as a power cut or the task manager would.
    void kill();

private:
    QProcess m_process;
    QByteArray m_pending;
};

} // namespace pelvo::test
