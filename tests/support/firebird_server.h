#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace pelvo::test {

// The Firebird server the server tests share, started for the test run by
// tests/server/firebird-server.sh as a ctest fixture: where it listens, the SYSDBA password
// made for the run, and the means to stop it and start it again under running clients.
class FirebirdServer {
public:
    // The run's server. Its password becomes this process's deployment setting
    // (ISC_PASSWORD) before the first connection is made; fails the test when no server runs.
    static const FirebirdServer &shared();

    // "127.0.0.1/PORT:" + `localPath`, the way a workstation names a database on the server.
    QString remotePath(const QString &localPath) const;
    QString password() const { return m_password; }

    // The environment of a client process: the deployment setting and no display.
    QProcessEnvironment clientEnvironment() const;

    // Stops the server: every client loses its connection. resume() starts it again on the
    // same port with the same password.
    void halt() const;
    void resume() const;

private:
    FirebirdServer();
    void run(const QString &command) const;

    QString m_state;
    QString m_port;
    QString m_password;
};

} // namespace pelvo::test
