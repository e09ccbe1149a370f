/*
 * Sets up a test office installation on the shared Firebird server and gives tests a way to read
 * and write its fleet database. The constructor runs the pelvo-db init binary, writes the settings
 * file that points workstations at the server, reads the company's data name from the catalog, and
 * seeds the fleet database. fleet() builds its path from that name, so rows() and execute() need
 * the constructor to get that far. Any failure is stored in m_failure and the constructor returns
 * early.
 */
#include "tests/server/server_office.h"

#include "db/connection.h"
#include "db/transaction.h"
#include "tests/support/firebird_server.h"
#include "tests/support/query_rows.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace pelvo::test {

ServerOffice::ServerOffice()
{
    QDir().mkpath(localFolder());
    QDir().mkpath(programFolder());
    QProcess init;
    QProcessEnvironment environment = FirebirdServer::shared().clientEnvironment();
    environment.insert(QStringLiteral("PELVO_PASSWORD"), QStringLiteral("gizli"));
    init.setProcessEnvironment(environment);
    init.start(QStringLiteral(PELVO_DB_BINARY),
               {QStringLiteral("init"), localFolder(), QStringLiteral("--company"), QStringLiteral("DEMO"),
                QStringLiteral("--user"), QStringLiteral("demo"), QStringLiteral("--program-dir"), programFolder()});
    // Waits up to two minutes; a timeout or a non-zero exit stores init's stderr and stops before
    // the settings file is written.
    if (!init.waitForFinished(120000) || init.exitCode() != 0) {
        m_failure = u"pelvo-db init: " + QString::fromUtf8(init.readAllStandardError());
        return;
    }
    // The workstations' setting names the folder on the server.
    QFile settings(programFolder() + u"/Ayarlar/Db_Ayar.ini");
    if (!settings.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_failure = settings.errorString();
        return;
    }
    // The path written is the server-side one (host/port:path), not the local folder, and lines
    // end with CRLF.
    settings.write((u"[DB_YOL]\r\nVeri Tabanı Yol=" + serverFolder() + u"\r\n").toUtf8());
    settings.close();

    const QString catalog = FirebirdServer::shared().remotePath(localFolder() + u"/FIRMA.FDB");
    m_dataYol = queryRows(catalog, QStringLiteral("SELECT DATA_YOL FROM FIRMA_TANIM")).value(0);
    execute(QStringLiteral("INSERT INTO ARAC (ID, PLAKA, MARKA) VALUES (1, '34 ABC 34', 'ESKI')"));
    for (int tyre = 1; tyre <= 3; ++tyre) {
        execute(QStringLiteral("INSERT INTO LASTIK (ID, MARKA, SERI_NO, DURUM, STOK_DURUM) "
                               "VALUES (%1, 'MICHELIN', 'S-%1', 0, 0)")
                    .arg(tyre));
    }
    // Generators are set to the highest seeded IDs, so the next vehicle a workstation posts gets
    // ID 2 and the next tyre gets ID 4.
    execute(QStringLiteral("SET GENERATOR GEN_LASTIK_ID TO 3"));
    execute(QStringLiteral("SET GENERATOR GEN_ARAC_ID TO 1"));
}

QString ServerOffice::serverFolder() const { return FirebirdServer::shared().remotePath(localFolder()); }

QString ServerOffice::fleet() const { return serverFolder() + u'/' + m_dataYol + u".Fdb"; }

QStringList ServerOffice::rows(const QString &sql) const { return queryRows(fleet(), sql); }

void ServerOffice::execute(const QString &sql) const
{
    // Uses a connection of its own and commits at once, so each workstation's later reads see the
    // row. The inner block ends the transaction before the disconnect.
    db::Connection connection;
    connection.setDatabasePath(fleet());
    connection.connect();
    {
        db::Transaction transaction(connection);
        transaction.executeImmediate(sql);
        transaction.commit();
    }
    connection.disconnect();
}

} // namespace pelvo::test
