#pragma once

#include <QObject>
#include <QString>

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
