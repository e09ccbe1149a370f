/*
 * Sets up a program folder whose Ayarlar/Db_Ayar.ini names a temporary database folder holding a
 * catalog, and adds companies and users to that catalog. Each insert opens its own connection to
 * FIRMA.FDB, binds exactly two parameters, commits and disconnects, so the program under test then
 * reads committed rows. iniValue() reads such files back line by line.
 */
#include "tests/support/program_install.h"

#include "catalog/password_hash.h"
#include "db/connection.h"
#include "db/statement.h"
#include "db/transaction.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace pelvo::test {

namespace {

void writeText(const QString &path, const QString &content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("Cannot write %s", qUtf8Printable(path));
    file.write(content.toUtf8());
}

} // namespace

ProgramInstall::ProgramInstall(Catalog catalog)
{
    // The settings folder must exist before Db_Ayar.ini is written into it, because writeText
    // aborts when it cannot open the file.
    QDir().mkpath(settingsFolder());
    if (catalog == Catalog::Older)
        m_databases.createOlderCatalog(20);
    else
        m_databases.createCatalog();
    // Db_Ayar.ini gets a single section, written with CRLF line ends, that names the database
    // folder.
    writeDbAyar(u"[DB_YOL]\r\nVeri Tabanı Yol=" + databaseFolder() + u"\r\n");
}

void ProgramInstall::writeDbAyar(const QString &content) const { writeText(dbAyarIni(), content); }

void ProgramInstall::writeAcilis(const QString &content) const { writeText(acilisIni(), content); }

void ProgramInstall::execute(const QString &sql, const QString &first, const QString &second) const
{
    db::Connection connection;
    connection.setDatabasePath(m_databases.path(QStringLiteral("FIRMA.FDB")));
    connection.connect();
    {
        db::Transaction transaction(connection);
        db::Statement statement(transaction, sql);
        statement.setParameter(0, first);
        statement.setParameter(1, second);
        statement.execute();
        transaction.commit();
    }
    connection.disconnect();
}

void ProgramInstall::addCompany(const QString &code, const QString &dataYol, bool createFleet) const
{
    execute(QStringLiteral("INSERT INTO FIRMA_TANIM (ID, FIRMA_KODU, DATA_YOL) "
                           "VALUES (GEN_ID(GEN_FIRMA_TANIM_ID, 1), :FIRMA_KODU, :DATA_YOL)"),
            code, dataYol);
    if (createFleet)
        this->createFleet(dataYol);
}

void ProgramInstall::addUser(const QString &name, const QString &password) const
{
    addPlainUser(name, catalog::hashPassword(password));
}

void ProgramInstall::addPlainUser(const QString &name, const QString &password) const
{
    // Users take their ids from GEN_FIRMA_TANIM_ID, the same generator as companies, so the two
    // tables draw from one sequence.
    execute(QStringLiteral("INSERT INTO KULLANICI (ID, KULLANICI_ADI, SIFRE) "
                           "VALUES (GEN_ID(GEN_FIRMA_TANIM_ID, 1), :KULLANICI_ADI, :SIFRE)"),
            name, password);
}

// A dataYol of FIRMA1 names FIRMA1.Fdb in the database folder, the same file that createFleet
// makes.
QString ProgramInstall::fleetPath(const QString &dataYol) const { return m_databases.path(dataYol + u".Fdb"); }

void ProgramInstall::createFleet(const QString &dataYol) const { m_databases.createFleet(dataYol + u".Fdb"); }

std::optional<QString> iniValue(const QString &path, const QString &section, const QString &key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QString current;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")));
    for (const QString &line : lines) {
        if (line.startsWith(u'[')) {
            // For "[DB_YOL]", mid(1, 6) gives DB_YOL. Splitting on \r?\n accepts both CRLF and LF
            // files. A key must start its line and be followed directly by '=', and the first
            // match in the section wins.
            current = line.mid(1, line.indexOf(u']') - 1);
        } else if (current == section && line.startsWith(key + u'=')) {
            return line.mid(key.size() + 1);
        }
    }
    return std::nullopt;
}

} // namespace pelvo::test
