#pragma once

#include <QStringList>
#include <QTemporaryDir>

namespace pelvo::test {

// An office's installation on the test server, made as the README tells an administrator:
// pelvo-db init on the server's machine (the company "DEMO", the user "demo" with the
// password "gizli"), then Db_Ayar.ini naming the folder as host/port:path. The company's
// fleet holds the vehicle 1 ("34 ABC 34", make "ESKI") and the warehouse tyres 1 to 3.
class ServerOffice {
public:
    ServerOffice();

    // Empty when the installation was made; otherwise what went wrong.
    QString failure() const { return m_failure; }

    QString programFolder() const { return m_dir.filePath(QStringLiteral("program")); }
    // The database folder as the workstations name it.
    QString serverFolder() const;
    QString fleet() const; // the company's database, through the server

    // Committed rows, read through the server by a connection of its own (see queryRows).
    QStringList rows(const QString &sql) const;
    void execute(const QString &sql) const;

private:
    QString localFolder() const { return m_dir.filePath(QStringLiteral("veri")); }

    QTemporaryDir m_dir;
    QString m_dataYol;
    QString m_failure;
};

} // namespace pelvo::test
