/*
 * Wraps one Firebird transaction handle that is started on first use: handle() and
 * executeImmediate() call start(), which builds the parameter block and gets a handle from the
 * connection's attachment. commit() and rollback() drop the handle, while their retaining forms
 * keep it. Savepoint sets a named server savepoint inside such a transaction and rolls back to it
 * when destroyed, unless it was released or marked as ended by a commit.
 */
#include "db/transaction.h"

#include "db/connection.h"
#include "db/db_error.h"
#include "db/fb_call.h"
#include "db/firebird_client.h"

#include <firebird/Interface.h>

using namespace Firebird;

namespace pelvo::db {

Transaction::Transaction(Connection &connection, QObject *parent) : QObject(parent), m_connection(connection)
{
    m_connection.m_transactions.append(this);
}

Transaction::~Transaction()
{
    m_connection.m_transactions.removeOne(this);
    if (m_handle) {
        try {
            // A transaction still running at destruction is committed, not rolled back. commit()
            // clears m_handle only after it succeeds, so when it throws the handle is still there
            // for release() to drop.
            commit();
        } catch (const DbError &) {
            release();
        }
    }
}

void Transaction::start()
{
    if (m_handle)
        return;
    IAttachment *attachment = m_connection.attachment();
    withStatus([&](ThrowStatusWrapper *status) {
        IXpbBuilder *tpb = FirebirdClient::util()->getXpbBuilder(status, IXpbBuilder::TPB, nullptr, 0);
        const auto dispose = qScopeGuard([tpb] { tpb->dispose(); });
        tpb->insertTag(status, isc_tpb_write);
        tpb->insertTag(status, isc_tpb_nowait);
        tpb->insertTag(status, isc_tpb_read_committed);
        tpb->insertTag(status, isc_tpb_rec_version);
        // Each reserved table adds a lock_write entry followed by protected; with nowait, a
        // conflicting lock makes the start fail at once instead of waiting.
        for (const QString &table : std::as_const(m_reserved)) {
            tpb->insertString(status, isc_tpb_lock_write, checkedIdentifier(table).toUtf8().constData());
            tpb->insertTag(status, isc_tpb_protected);
        }
        m_handle = attachment->startTransaction(status, tpb->getBufferLength(status), tpb->getBuffer(status));
    });
}

ITransaction *Transaction::handle()
{
    start();
    return m_handle;
}

void Transaction::commit()
{
    if (!m_handle)
        return;
    withStatus([&](ThrowStatusWrapper *status) { m_handle->commit(status); });
    m_handle = nullptr;
    emit committed();
}

void Transaction::rollback()
{
    if (!m_handle)
        return;
    withStatus([&](ThrowStatusWrapper *status) { m_handle->rollback(status); });
    m_handle = nullptr;
    emit rolledBack();
}

void Transaction::commitRetaining()
{
    if (!m_handle)
        return;
    // The handle stays valid after a retaining commit, so the same transaction goes on;
    // committed() is still emitted as for a full commit.
    withStatus([&](ThrowStatusWrapper *status) { m_handle->commitRetaining(status); });
    emit committed();
}

void Transaction::rollbackRetaining()
{
    if (!m_handle)
        return;
    withStatus([&](ThrowStatusWrapper *status) { m_handle->rollbackRetaining(status); });
    emit rolledBack();
}

void Transaction::executeImmediate(const QString &sql)
{
    const QByteArray text = sql.toUtf8();
    ITransaction *handle = this->handle();
    withStatus([&](ThrowStatusWrapper *status) {
        // The 3 is the SQL dialect; no input or output messages are passed, so the text can take
        // no parameters and return no rows.
        m_connection.attachment()->execute(status, handle, 0, text.constData(), 3, nullptr, nullptr, nullptr, nullptr);
    });
}

void Transaction::release()
{
    if (!m_handle)
        return;
    // Tries a rollback first; only when releaseWithStatus() reports no success is the handle
    // released on the client side. Either way this object forgets the handle.
    if (!releaseWithStatus([&](ThrowStatusWrapper *status) { m_handle->rollback(status); }))
        m_handle->release();
    m_handle = nullptr;
}

Savepoint::Savepoint(Transaction &transaction) : m_transaction(transaction)
{
    // Names run PELVO_SP1, PELVO_SP2 and so on, counted across every savepoint of the process, so
    // nested savepoints in one transaction do not share a name.
    static int counter = 0;
    m_name = QStringLiteral("PELVO_SP%1").arg(++counter);
    m_transaction.executeImmediate(QStringLiteral("SAVEPOINT ") + m_name);
}

Savepoint::~Savepoint()
{
    if (!m_open)
        return;
    try {
        rollback();
    } catch (const DbError &) {
        // The transaction is already gone; there is nothing left to withdraw.
    }
}

void Savepoint::release()
{
    if (!m_open)
        return;
    // Marked closed before the statement runs, so a failed release is not followed by a rollback
    // attempt in the destructor.
    m_open = false;
    m_transaction.executeImmediate(QStringLiteral("RELEASE SAVEPOINT ") + m_name);
}

void Savepoint::rollback()
{
    if (!m_open)
        return;
    m_open = false;
    m_transaction.executeImmediate(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_name);
}

} // namespace pelvo::db
