#include "db/connection.h"

#include "db/db_error.h"
#include "db/engine_environment.h"
#include "db/fb_call.h"
#include "db/firebird_client.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "platform/secret_environment.h"

#include <firebird/Interface.h>

#include <QRegularExpression>

using namespace Firebird;

namespace pelvo::db {

QString checkedIdentifier(const QString &name)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    if (!identifier.match(name).hasMatch())
        throw DbError(QStringLiteral("Geçersiz SQL adı: %1").arg(name));
    return name;
}

Connection::Connection(QObject *parent)
    : QObject(parent), m_user(QStringLiteral("SYSDBA")),
      m_password(platform::environmentSecret("ISC_PASSWORD").value_or(QString()))
{
}

Connection::~Connection()
{
    if (!m_attachment)
        return;
    try {
        disconnect();
        return;
    } catch (const DbError &) {
    }
    // Nothing more can be done for the work at this point; the engine keeps the database
    // consistent without it.
    try {
        detach();
    } catch (const DbError &) {
    }
}

IAttachment *Connection::attachment() const
{
    if (!m_attachment)
        throw DbError(QStringLiteral("Veritabanı bağlı değil."));
    return m_attachment;
}

void Connection::connect()
{
    if (m_attachment) {
        try {
            disconnect();
        } catch (const DbError &error) {
            // A server that went away took the attachment and its open work with it: there
            // is nothing left to commit or to detach, and a new attachment is the way on.
            if (!error.isConnectionLost())
                throw;
            try {
                detach();
            } catch (const DbError &) {
            }
        }
    }
    attach(false);
}

void Connection::createDatabase()
{
    if (m_attachment)
        disconnect();
    attach(true);
}

void Connection::attach(bool create)
{
    const QByteArray path = m_path.toUtf8();
    withStatus([&](ThrowStatusWrapper *status) {
        IXpbBuilder *dpb = FirebirdClient::util()->getXpbBuilder(status, IXpbBuilder::DPB, nullptr, 0);
        const auto dispose = qScopeGuard([dpb] { dpb->dispose(); });
        dpb->insertInt(status, isc_dpb_sql_dialect, 3);
        dpb->insertTag(status, isc_dpb_utf8_filename);
        dpb->insertString(status, isc_dpb_lc_ctype, "UTF8");
        if (!m_user.isEmpty())
            dpb->insertString(status, isc_dpb_user_name, m_user.toUtf8().constData());
        if (!m_password.isEmpty())
            dpb->insertString(status, isc_dpb_password, m_password.toUtf8().constData());
        if (!EngineEnvironment::isRemotePath(m_path)) {
            // A plain path always means this process's own engine, even when a server
            // runs on the machine (the client would otherwise go through it).
            dpb->insertString(status, isc_dpb_config, "Providers=Engine12");
        }
        if (m_pageBuffers > 0)
            dpb->insertInt(status, isc_dpb_num_buffers, m_pageBuffers);
        if (create) {
            dpb->insertInt(status, isc_dpb_page_size, 8192);
            dpb->insertString(status, isc_dpb_set_db_charset, "UTF8");
        }
        IProvider *provider = FirebirdClient::provider();
        const EngineEnvironment::SignalGuard keepSignalHandlers;
        const auto length = dpb->getBufferLength(status);
        const auto *buffer = dpb->getBuffer(status);
        m_attachment = create ? provider->createDatabase(status, path.constData(), length, buffer)
                              : provider->attachDatabase(status, path.constData(), length, buffer);
    });
}

void Connection::disconnect()
{
    if (!m_attachment)
        return;
    // Every commit comes before anything is let go: should one fail, the connection, its
    // datasets and the work of the failed transaction stay as they were, to be tried again.
    for (Transaction *transaction : std::as_const(m_transactions))
        transaction->commit();
    detach();
}

void Connection::dropDatabase()
{
    if (!m_attachment)
        throw DbError(QStringLiteral("Silinecek veritabanına bağlı değil: ") + m_path);
    emit aboutToDisconnect();
    m_tableColumns.clear();
    for (Transaction *transaction : std::as_const(m_transactions))
        transaction->release();
    // On success the engine lets go of the attachment itself; on failure it stays attached.
    withStatus([&](ThrowStatusWrapper *status) { m_attachment->dropDatabase(status); });
    m_attachment = nullptr;
    emit disconnected();
}

void Connection::detach()
{
    emit aboutToDisconnect();
    m_tableColumns.clear();
    // Only a transaction whose commit failed at the very end is still open here.
    for (Transaction *transaction : std::as_const(m_transactions))
        transaction->release();
    std::optional<DbError> failure;
    try {
        withStatus([&](ThrowStatusWrapper *status) { m_attachment->detach(status); });
    } catch (const DbError &error) {
        failure = error;
        m_attachment->release();
    }
    m_attachment = nullptr;
    emit disconnected();
    if (failure)
        throw *failure;
}

QStringList Connection::tableColumns(Transaction &transaction, const QString &table)
{
    const QString key = table.toUpper();
    const auto cached = m_tableColumns.constFind(key);
    if (cached != m_tableColumns.constEnd())
        return *cached;
    Statement query(transaction, QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                                                "WHERE RDB$RELATION_NAME = :TABLE_NAME "
                                                "ORDER BY RDB$FIELD_POSITION"));
    query.setParameter(0, key);
    query.execute();
    QStringList columns;
    while (query.fetch())
        columns.append(query.value(0).toString());
    if (columns.isEmpty())
        throw DbError(QStringLiteral("Tablo bulunamadı: %1").arg(table));
    m_tableColumns.insert(key, columns);
    return columns;
}

qint64 Connection::nextGeneratorValue(Transaction &transaction, const QString &generator)
{
    Statement query(transaction,
                    QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(checkedIdentifier(generator)));
    return query.scalar().toLongLong();
}

} // namespace pelvo::db
