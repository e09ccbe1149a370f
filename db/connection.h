#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

namespace Firebird {
class IAttachment;
}

namespace pelvo::db {

class Transaction;

// One attachment to one database. A plain path opens the file with the embedded engine;
// "host:path" or "host/port:path" goes to a Firebird server. The user name defaults to
// "SYSDBA" and the password to the client's ISC_PASSWORD convention, taken out of the
// environment (see secret_environment.h) and always passed on explicitly; both are
// deployment settings, never shown or logged.
class Connection : public QObject {
    Q_OBJECT
public:
    explicit Connection(QObject *parent = nullptr);
    ~Connection() override;

    void setDatabasePath(const QString &path) { m_path = path; }
    QString databasePath() const { return m_path; }
    void setUserName(const QString &user) { m_user = user; }
    void setPassword(const QString &password) { m_password = password; }
    // Pages of this connection's own page cache (the embedded engine gives each connection
    // one); 0 keeps the engine's setting. Read when the connection is made.
    void setPageBuffers(int pages) { m_pageBuffers = pages; }

    // Connects anew; an open attachment is disconnected first, or let go when its server
    // went away (DbError::isConnectionLost), so that a workstation can go on once its
    // server runs again.
    void connect();
    // Commits every open transaction of this connection, then detaches. The engine would
    // refuse to detach with an open transaction, and the work would be lost. If a commit
    // fails, its error is passed on and the connection stays as it was, still attached,
    // with the failed transaction's work open.
    void disconnect();
    bool isConnected() const { return m_attachment != nullptr; }

    // Creates an empty database file (dialect 3, UTF8) and leaves it connected.
    void createDatabase();
    // Deletes the connected database, its file included, and closes the connection. Works
    // through the engine, so also on a server, where no file of it can be reached from here.
    // Work still open in its transactions is given up.
    void dropDatabase();

    Firebird::IAttachment *attachment() const;

    // The columns of a table, in their stored order.
    QStringList tableColumns(Transaction &transaction, const QString &table);

    // The next value of a generator; a value drawn is never given back.
    qint64 nextGeneratorValue(Transaction &transaction, const QString &generator);

signals:
    // Statements and datasets release their server handles here.
    void aboutToDisconnect();
    void disconnected();

private:
    friend class Transaction;
    void attach(bool create);
    // Lets go of the attachment, giving up any transaction still open.
    void detach();

    QString m_path;
    QString m_user;
    QString m_password;
    int m_pageBuffers = 0;
    Firebird::IAttachment *m_attachment = nullptr;
    QList<Transaction *> m_transactions;
    QHash<QString, QStringList> m_tableColumns;
};

// Rejects anything but a plain SQL identifier: names that reach SQL text unquoted.
QString checkedIdentifier(const QString &name);

} // namespace pelvo::db
