#include "catalog/login_service.h"

#include "catalog/app_settings.h"
#include "catalog/password_hash.h"
#include "catalog/startup_error.h"
#include "db/db_error.h"
#include "db/statement.h"

#include <QDir>

namespace pelvo::catalog {

namespace {

LoginResult outcome(LoginOutcome kind, const QString &message = {}, const QString &fleetPath = {})
{
    return LoginResult{kind, message, fleetPath, {}, {}};
}

void reopen(db::Dataset &dataset)
{
    dataset.close();
    dataset.open();
}

} // namespace

LoginService::LoginService(CatalogModule &catalog, db::FleetModule &fleet) : m_catalog(catalog), m_fleet(fleet) {}

QStringList LoginService::openCatalog(const QString &databaseFolder)
{
    m_databaseFolder = databaseFolder;
    const QString path = catalogPath(databaseFolder);
    const QString shownPath = QDir::toNativeSeparators(path);
    try {
        m_catalog.connectTo(path);
    } catch (const db::DbError &error) {
        throw StartupError(u"Firma veritabanı açılamadı:\n" + shownPath + u'\n' + error.message());
    }
    try {
        return companyCodes();
    } catch (const db::DbError &error) {
        throw StartupError(u"Firma veritabanı okunamadı:\n" + shownPath + u'\n' + error.message());
    }
}

QStringList LoginService::companyCodes()
{
    db::Dataset &companies = m_catalog.Tbl_Firmalar;
    reopen(companies);
    QStringList codes;
    for (companies.first(); !companies.eof(); companies.next())
        codes << companies.fieldByName(QStringLiteral("FIRMA_KODU")).asString();
    return codes;
}

LoginResult LoginService::tryLogin(const QString &company, const QString &user, const QString &password)
{
    // Reopened on every attempt, so that companies and users committed elsewhere count.
    db::Dataset &users = m_catalog.Tbl_Kullanicilar;
    db::Dataset &companies = m_catalog.Tbl_Firmalar;
    reopen(users);
    reopen(companies);

    if (!companies.locate(QStringLiteral("FIRMA_KODU"), company))
        return outcome(LoginOutcome::Silent);
    const QString dataYol = companies.fieldByName(QStringLiteral("DATA_YOL")).asString();
    if (user.isEmpty() || password.isEmpty())
        return outcome(LoginOutcome::Silent);
    if (!users.locate(QStringLiteral("KULLANICI_ADI"), user))
        return outcome(LoginOutcome::WrongUser, QStringLiteral("Yanlış Kullanıcı Adı"));
    QString notice;
    if (!passwordMatches(password, notice))
        return outcome(LoginOutcome::WrongPassword, QStringLiteral("Yanlış Şifre"));

    const QString path = fleetPath(m_databaseFolder, dataYol);
    LoginResult result;
    try {
        m_fleet.Database.disconnect();
        m_fleet.Database.setDatabasePath(path);
        m_fleet.Database.connect();
        result = outcome(LoginOutcome::Success, {}, path);
        result.companyTitle = companies.fieldByName(QStringLiteral("UNVANI")).asString();
    } catch (const db::DbError &error) {
        result = outcome(LoginOutcome::FleetOpenFailed, error.message(), path);
    }
    result.notice = notice;
    return result;
}

// Checks the current row of Tbl_Kullanicilar. A plain password left by an older catalog
// is compared as it is and, when right, replaced by its hash at once. When it cannot be,
// `notice` tells so, the first time only: the user can do nothing about it but pass it on,
// and every later login would fail the same way.
bool LoginService::passwordMatches(const QString &typed, QString &notice)
{
    db::Dataset &users = m_catalog.Tbl_Kullanicilar;
    const QString stored = users.fieldByName(QStringLiteral("SIFRE")).asString();
    if (isPasswordHash(stored))
        return verifyPasswordHash(stored, typed);
    if (stored != typed)
        return false;
    const QString failure = upgradeToHash(users.fieldByName(QStringLiteral("ID")).asInteger(), typed);
    if (!failure.isEmpty() && !m_noticeGiven) {
        m_noticeGiven = true;
        notice = u"Şifreniz katalogda hâlâ açık metin olarak duruyor ve özetiyle değiştirilemedi:\n" + failure +
                 u"\nYöneticiniz \"pelvo-db upgrade " + QDir::toNativeSeparators(m_databaseFolder) +
                 u"\" komutunu çalıştırmalı.";
    }
    return true;
}

// Best effort: a row that cannot be written now (another workstation is editing it, or the
// column of an older catalog is too narrow for a hash) stays plain; the login itself goes
// on. Returns the server's text when the row could not be written.
QString LoginService::upgradeToHash(qint64 userId, const QString &password)
{
    db::Transaction &transaction = m_catalog.IBTransaction;
    try {
        db::Statement update(transaction, QStringLiteral("UPDATE KULLANICI SET SIFRE = :SIFRE WHERE ID = :ID"));
        update.setParameter(QStringLiteral("SIFRE"), hashPassword(password));
        update.setParameter(QStringLiteral("ID"), userId);
        update.execute();
        transaction.commitRetaining();
        return {};
    } catch (const db::DbError &error) {
        qWarning("The password of user %lld stays unhashed: %s", userId, qUtf8Printable(error.message()));
        transaction.rollbackRetaining();
        return error.message();
    }
}

} // namespace pelvo::catalog
