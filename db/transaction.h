#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace Firebird {
class ITransaction;
}

namespace pelvo::db {

class Connection;

// A read-write, no-wait, read-committed (record version) transaction, started on first use.
// The program keeps one such transaction open for its whole run and ends units of work
// with commitRetaining() / rollbackRetaining().
class Transaction : public QObject {
    Q_OBJECT
public:
    explicit Transaction(Connection &connection, QObject *parent = nullptr);
    ~Transaction() override;

    Connection &connection() const { return m_connection; }

    // Reserves `tables` for writing by this transaction alone, from its start to its end:
    // any other transaction, of this connection or another, that writes to one of them or
    // reserves it too fails at once with a lock conflict, and so does start() when another
    // one holds such a write already. Readers are not held up. Set before the start.
    void reserveForWriting(const QStringList &tables) { m_reserved = tables; }

    void start();
    bool isActive() const { return m_handle != nullptr; }
    // The server handle, starting the transaction if it is not yet running.
    Firebird::ITransaction *handle();

    void commit();
    void rollback();
    void commitRetaining();
    void rollbackRetaining();

    // Runs one statement without parameters or result (savepoints, DDL).
    void executeImmediate(const QString &sql);

signals:
    void committed();
    void rolledBack();

private:
    friend class Connection;
    // Drops the server handle without committing: the last resort when a commit failed.
    void release();

    Connection &m_connection;
    QStringList m_reserved;
    Firebird::ITransaction *m_handle = nullptr;
};

// Withdraws one step's writes inside a long transaction: unless release() is called,
// everything written since construction is undone when the scope ends.
class Savepoint {
public:
    explicit Savepoint(Transaction &transaction);
    ~Savepoint();
    Savepoint(const Savepoint &) = delete;
    Savepoint &operator=(const Savepoint &) = delete;

    void release();
    void rollback();
    // A commit of the transaction ends its savepoints: nothing is left to release or undo.
    void endedByCommit() { m_open = false; }

private:
    Transaction &m_transaction;
    QString m_name;
    bool m_open = true;
};

} // namespace pelvo::db
