/*
 * Runs LoginService against a temporary catalog and its fleet databases. initTestCase seeds four
 * companies and four users once, each through its own committed connection. init then builds fresh
 * modules and a LoginService and opens the catalog before every test, and cleanup destroys them.
 * Each test calls tryLogin and checks the LoginResult fields (outcome, message, fleetPath,
 * companyTitle, notice) and whether the fleet module's Database ended up connected. The catalog is
 * shared by all test functions, so rows one test changes stay changed for the tests declared after
 * it.
 */
#include "catalog/app_settings.h"
#include "catalog/catalog_module.h"
#include "catalog/login_service.h"
#include "catalog/password_hash.h"
#include "catalog/startup_error.h"
#include "db/connection.h"
#include "db/fleet_module.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "tests/support/temp_database.h"

#include <QTest>

using namespace pelvo::catalog;
using pelvo::db::Connection;
using pelvo::db::Statement;
using pelvo::db::Transaction;

// Registers LoginOutcome with Qt's meta-type system so it can be a QTest data column and be read
// back with QFETCH in failureTable.
Q_DECLARE_METATYPE(pelvo::catalog::LoginOutcome)

namespace {

// Runs one statement against the catalog in a connection of its own and commits, as
// another workstation would.
QVariant runOnCatalog(const QString &path, const QString &sql, const QVariantMap &parameters = {})
{
    // A local connection of its own, so whatever it commits is what LoginService's separate
    // catalog connection must be able to see.
    Connection connection;
    connection.setDatabasePath(path);
    connection.connect();
    Transaction transaction(connection);
    Statement statement(transaction, sql);
    // Parameters are bound by name, so the key order of the QVariantMap does not matter.
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        statement.setParameter(it.key(), it.value());
    QVariant result;
    statement.execute();
    // Only statements that produce columns are fetched; INSERT, UPDATE and DELETE leave the result
    // as a null QVariant.
    if (statement.columnCount() > 0 && statement.fetch())
        result = statement.value(0);
    statement.closeCursor();
    // The commit is what makes the change visible to other connections;
    // everyAttemptSeesTheCatalogAsCommittedNow and the hashing test depend on it.
    transaction.commit();
    connection.disconnect();
    return result;
}

// DATA_YOL is the fleet file's base name: the tests expect the fleet path to be the database
// folder plus DATA_YOL plus ".Fdb", for example "silinmis" gives path("silinmis.Fdb").
void addCompany(const QString &catalog, int id, const QString &code, const QString &dataYol)
{
    runOnCatalog(catalog, "INSERT INTO FIRMA_TANIM (ID, FIRMA_KODU, DATA_YOL) VALUES (:ID, :KOD, :YOL)",
                 {{"ID", id}, {"KOD", code}, {"YOL", dataYol}});
}

// SIFRE receives either a hashPassword result or, for a user of an older installation, the plain
// password itself.
void addUser(const QString &catalog, int id, const QString &name, const QString &sifre)
{
    runOnCatalog(catalog, "INSERT INTO KULLANICI (ID, KULLANICI_ADI, SIFRE) VALUES (:ID, :AD, :SIFRE)",
                 {{"ID", id}, {"AD", name}, {"SIFRE", sifre}});
}

QString storedSifre(const QString &catalog, int id)
{
    // With no matching row the null QVariant converts to an empty QString.
    return runOnCatalog(catalog, "SELECT SIFRE FROM KULLANICI WHERE ID = :ID", {{"ID", id}}).toString();
}

} // namespace

// The catalog holds, in this order: DEMO, two companies coded IKIZ, and KAYIP whose fleet
// file is missing; users ali, two named veli, and eski with a plain password of an older
// installation.
class TestLoginService : public QObject {
    Q_OBJECT
    pelvo::test::TempDatabase m_temp;
    // Path of the catalog file, used by the helpers that write to it directly behind
    // LoginService's back.
    QString m_catalog;
    std::unique_ptr<CatalogModule> m_catalogModule;
    std::unique_ptr<pelvo::db::FleetModule> m_fleetModule;
    // LoginService is built from references to the two modules, so it must be destroyed before
    // them; cleanup resets it first.
    std::unique_ptr<LoginService> m_login;
    // The company codes openCatalog returned in init, checked as they came.
    QStringList m_companyCodes;

private slots:
    void initTestCase()
    {
        m_catalog = m_temp.createCatalog();
        // Fleet files exist for DEMO and both IKIZ companies only; KAYIP's "silinmis" has no file,
        // so opening it fails.
        m_temp.createFleet("2008_10_29_22.Fdb");
        m_temp.createFleet("ikiz_birinci.Fdb");
        m_temp.createFleet("ikiz_ikinci.Fdb");
        addCompany(m_catalog, 1, "DEMO", "2008_10_29_22");
        addCompany(m_catalog, 2, "IKIZ", "ikiz_birinci");
        addCompany(m_catalog, 3, "IKIZ", "ikiz_ikinci");
        addCompany(m_catalog, 4, "KAYIP", "silinmis");
        addUser(m_catalog, 10, "ali", hashPassword("Gizli1"));
        addUser(m_catalog, 11, "veli", hashPassword("Parola"));
        addUser(m_catalog, 12, "veli", hashPassword("Baska"));
        // Stored unhashed, as an older installation left it.
        addUser(m_catalog, 13, "eski", "Düz Şifre");
    }

    void init()
    {
        m_catalogModule = std::make_unique<CatalogModule>();
        m_fleetModule = std::make_unique<pelvo::db::FleetModule>();
        m_login = std::make_unique<LoginService>(*m_catalogModule, *m_fleetModule);
        // Every test starts from a freshly opened catalog and an unconnected fleet module.
        m_companyCodes = m_login->openCatalog(m_temp.folder());
    }

    void cleanup()
    {
        // Reverse order of construction, because m_login refers to both modules.
        m_login.reset();
        m_fleetModule.reset();
        m_catalogModule.reset();
    }

    void connectsTheCatalogInTheDatabaseFolder()
    {
        QVERIFY(m_catalogModule->IBDatabase.isConnected());
        QCOMPARE(m_catalogModule->IBDatabase.databasePath(), catalogPath(m_temp.folder()));
        QCOMPARE(m_login->databaseFolder(), m_temp.folder());
    }

    void missingCatalogIsAStartupErrorNamingThePath()
    {
        // A folder with a blank in its name in which no catalog was created.
        const QString folder = m_temp.path("bos klasor");
        try {
            m_login->openCatalog(folder);
            QFAIL("no StartupError");
        } catch (const StartupError &error) {
            const QString expectedStart = "Firma veritabanı açılamadı:\n" + folder + "/FIRMA.FDB\n";
            QVERIFY2(error.message().startsWith(expectedStart), qPrintable(error.message()));
            // The message must go on past the expected prefix.
            QVERIFY(error.message().size() > expectedStart.size()); // the client's own text follows
        }
        QVERIFY(!m_catalogModule->IBDatabase.isConnected());
    }

    void companyCodesKeepSelectOrderAndRepeats()
    {
        // Four rows in, four codes out: no sorting and no removal of the repeated IKIZ.
        QCOMPARE(m_companyCodes, QStringList({"DEMO", "IKIZ", "IKIZ", "KAYIP"}));
    }

    // Silent means nothing is shown. It is the answer for an unknown company or any empty field,
    // and it is checked before the user. WrongUser comes before WrongPassword. Case and trailing
    // blanks are never folded. An empty fleetFile means no fleet database may be connected
    // afterwards.
    void failureTable_data()
    {
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<LoginOutcome>("outcome");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("fleetFile"); // the database connected afterwards, if any

        const auto silent = LoginOutcome::Silent;
        const auto wrongUser = LoginOutcome::WrongUser;
        const auto wrongPassword = LoginOutcome::WrongPassword;
        const auto success = LoginOutcome::Success;
        QTest::newRow("unknown company") << "YOK"
                                         << "ali"
                                         << "Gizli1" << silent << ""
                                         << "";
        QTest::newRow("company code in other case") << "demo"
                                                    << "ali"
                                                    << "Gizli1" << silent << ""
                                                    << "";
        QTest::newRow("company code with a blank") << "DEMO "
                                                   << "ali"
                                                   << "Gizli1" << silent << ""
                                                   << "";
        // The company lookup comes first: an unknown company with an unknown user is still Silent,
        // not WrongUser.
        QTest::newRow("unknown company before wrong user") << "YOK"
                                                           << "kimse"
                                                           << "x" << silent << ""
                                                           << "";
        QTest::newRow("empty company") << ""
                                       << "ali"
                                       << "Gizli1" << silent << ""
                                       << "";
        QTest::newRow("empty user") << "DEMO"
                                    << ""
                                    << "Gizli1" << silent << ""
                                    << "";
        QTest::newRow("empty password") << "DEMO"
                                        << "ali"
                                        << "" << silent << ""
                                        << "";
        // An empty password wins over an unknown user: Silent rather than WrongUser.
        QTest::newRow("empty password of an unknown user") << "DEMO"
                                                           << "kimse"
                                                           << "" << silent << ""
                                                           << "";
        QTest::newRow("wrong user") << "DEMO"
                                    << "ayse"
                                    << "Gizli1" << wrongUser << "Yanlış Kullanıcı Adı"
                                    << "";
        QTest::newRow("user in other case") << "DEMO"
                                            << "Ali"
                                            << "Gizli1" << wrongUser << "Yanlış Kullanıcı Adı"
                                            << "";
        QTest::newRow("user with a trailing blank") << "DEMO"
                                                    << "ali "
                                                    << "Gizli1" << wrongUser << "Yanlış Kullanıcı Adı"
                                                    << "";
        QTest::newRow("wrong password") << "DEMO"
                                        << "ali"
                                        << "Gizli2" << wrongPassword << "Yanlış Şifre"
                                        << "";
        QTest::newRow("password in other case") << "DEMO"
                                                << "ali"
                                                << "gizli1" << wrongPassword << "Yanlış Şifre"
                                                << "";
        QTest::newRow("password with a trailing blank") << "DEMO"
                                                        << "ali"
                                                        << "Gizli1 " << wrongPassword << "Yanlış Şifre"
                                                        << "";
        // A string shaped like a stored hash is only checked as a password typed in, so it is
        // rejected.
        QTest::newRow("the hash itself as password")
            << "DEMO"
            << "ali"
            << "$argon2id$v=19$m=65536,t=2,p=1$x$y" << wrongPassword << "Yanlış Şifre"
            << "";
        QTest::newRow("success") << "DEMO"
                                 << "ali"
                                 << "Gizli1" << success << ""
                                 << "2008_10_29_22.Fdb";
        // Two companies share the code IKIZ; the one inserted first (ID 2) is used, so
        // ikiz_birinci.Fdb is opened.
        QTest::newRow("two companies with one code: the first") << "IKIZ"
                                                                << "ali"
                                                                << "Gizli1" << success << ""
                                                                << "ikiz_birinci.Fdb";
        // Of the two users named veli only the first (ID 11) is checked, so the second one's
        // password fails on the next row.
        QTest::newRow("two users with one name: the first's password") << "DEMO"
                                                                       << "veli"
                                                                       << "Parola" << success << ""
                                                                       << "2008_10_29_22.Fdb";
        QTest::newRow("two users with one name: not the second's") << "DEMO"
                                                                   << "veli"
                                                                   << "Baska" << wrongPassword << "Yanlış Şifre"
                                                                   << "";
    }
    void failureTable()
    {
        QFETCH(QString, company);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(LoginOutcome, outcome);
        QFETCH(QString, message);
        QFETCH(QString, fleetFile);

        const LoginResult result = m_login->tryLogin(company, user, password);
        QCOMPARE(result.outcome, outcome);
        QCOMPARE(result.message, message);
        pelvo::db::Connection &fleet = m_fleetModule->Database;
        // The fleet database is connected exactly when a fleet file is expected, that is, only for
        // Success rows.
        QCOMPARE(fleet.isConnected(), !fleetFile.isEmpty());
        if (!fleetFile.isEmpty()) {
            // fleetPath in the result and the connection's own path must both be the temporary
            // folder's file.
            QCOMPARE(result.fleetPath, m_temp.path(fleetFile));
            QCOMPARE(fleet.databasePath(), m_temp.path(fleetFile));
        }
    }

    void missingFleetFileLeavesTheFormOpenForAnotherTry()
    {
        // The credentials are right but KAYIP's fleet file is missing, so the outcome is
        // FleetOpenFailed with the intended path still reported.
        const LoginResult failed = m_login->tryLogin("KAYIP", "ali", "Gizli1");
        QCOMPARE(failed.outcome, LoginOutcome::FleetOpenFailed);
        QCOMPARE(failed.fleetPath, m_temp.path("silinmis.Fdb"));
        QVERIFY(!failed.message.isEmpty());
        QVERIFY(!m_fleetModule->Database.isConnected());

        // The same service accepts a new attempt at once, so the failed open leaves nothing
        // connected or blocked.
        const LoginResult next = m_login->tryLogin("DEMO", "ali", "Gizli1");
        QCOMPARE(next.outcome, LoginOutcome::Success);
        QVERIFY(m_fleetModule->Database.isConnected());
    }

    void successNamesTheCompanysTitle()
    {
        // Written through a separate committed connection; only company ID 2 gets a title, and the
        // change stays in the shared catalog for later tests.
        runOnCatalog(m_catalog, "UPDATE FIRMA_TANIM SET UNVANI = 'Öztürk Taşımacılık Ş.T.İ.' WHERE ID = 2");
        QCOMPARE(m_login->tryLogin("IKIZ", "ali", "Gizli1").companyTitle, QString("Öztürk Taşımacılık Ş.T.İ."));
        // DEMO's UNVANI was never set, which gives an empty title.
        QCOMPARE(m_login->tryLogin("DEMO", "ali", "Gizli1").companyTitle, QString());
    }

    void plainPasswordOfAnOlderCatalogIsAcceptedAndHashed()
    {
        // The plain password differs only in case and is rejected, and the stored row stays as it
        // was.
        QCOMPARE(m_login->tryLogin("DEMO", "eski", "düz şifre").outcome, LoginOutcome::WrongPassword);
        QCOMPARE(storedSifre(m_catalog, 13), QString("Düz Şifre")); // a wrong try changes nothing

        QCOMPARE(m_login->tryLogin("DEMO", "eski", "Düz Şifre").outcome, LoginOutcome::Success);
        // Read through a separate connection, so finding the hash here shows it was committed.
        const QString stored = storedSifre(m_catalog, 13); // committed: seen by another connection
        QVERIFY2(isPasswordHash(stored), qPrintable(stored));
        QVERIFY(verifyPasswordHash(stored, "Düz Şifre"));

        // Once hashed, the same password still logs in, while a trailing blank or the stored hash
        // itself is refused.
        QCOMPARE(m_login->tryLogin("DEMO", "eski", "Düz Şifre").outcome, LoginOutcome::Success);
        QCOMPARE(m_login->tryLogin("DEMO", "eski", "Düz Şifre ").outcome, LoginOutcome::WrongPassword);
        QCOMPARE(m_login->tryLogin("DEMO", "eski", stored).outcome, LoginOutcome::WrongPassword);
    }

    // An older catalog's column cannot hold a hash: the right plain password still logs in,
    // stays as it was, and the first attempt that meets this says so, whether or not the
    // company's database then opens; later attempts say nothing more.
    void plainPasswordThatCannotBeHashedIsToldOnce()
    {
        // A separate temporary install whose catalog is built by createOlderCatalog, so the main
        // catalog is untouched.
        pelvo::test::TempDatabase older;
        const QString catalog = older.createOlderCatalog(20);
        older.createFleet("eski.Fdb");
        addCompany(catalog, 1, "ESKI", "eski");
        addCompany(catalog, 2, "KAYIP", "silinmis");
        addUser(catalog, 3, "eski", "Düz Şifre");
        CatalogModule catalogModule;
        pelvo::db::FleetModule fleetModule;
        LoginService login(catalogModule, fleetModule);
        login.openCatalog(older.folder());

        // A wrong password gives no notice; only meeting the right plain password does.
        QCOMPARE(login.tryLogin("ESKI", "eski", "düz şifre").notice, QString());
        // The first right plain password is used with KAYIP, whose fleet file is missing: the
        // notice comes even though the fleet open fails.
        const LoginResult first = login.tryLogin("KAYIP", "eski", "Düz Şifre");
        QCOMPARE(first.outcome, LoginOutcome::FleetOpenFailed);
        QVERIFY2(first.notice.startsWith("Şifreniz katalogda hâlâ açık metin olarak duruyor ve özetiyle "
                                         "değiştirilemedi:\n"),
                 qPrintable(first.notice));
        // The notice ends with a line that names the database folder.
        QVERIFY2(
            first.notice.endsWith("\nYöneticiniz \"pelvo-db upgrade " + older.folder() + "\" komutunu çalıştırmalı."),
            qPrintable(first.notice));

        // The second right attempt succeeds without a notice, because the service tells it only
        // once, and the SIFRE value stays plain.
        const LoginResult second = login.tryLogin("ESKI", "eski", "Düz Şifre");
        QCOMPARE(second.outcome, LoginOutcome::Success);
        QCOMPARE(second.notice, QString());
        QCOMPARE(storedSifre(catalog, 3), QString("Düz Şifre"));
    }

    void everyAttemptSeesTheCatalogAsCommittedNow()
    {
        // Each attempt reads the catalog as now committed: Silent before the company exists,
        // WrongUser once it exists without the user, then Success once the user is added.
        QCOMPARE(m_login->tryLogin("YENI", "yeni", "Yeni1").outcome, LoginOutcome::Silent);
        addCompany(m_catalog, 20, "YENI", "2008_10_29_22");
        QCOMPARE(m_login->tryLogin("YENI", "yeni", "Yeni1").outcome, LoginOutcome::WrongUser);
        addUser(m_catalog, 21, "yeni", hashPassword("Yeni1"));
        QCOMPARE(m_login->tryLogin("YENI", "yeni", "Yeni1").outcome, LoginOutcome::Success);
        // The added rows are removed so the catalog is back to what initTestCase left.
        runOnCatalog(m_catalog, "DELETE FROM FIRMA_TANIM WHERE ID = 20");
        runOnCatalog(m_catalog, "DELETE FROM KULLANICI WHERE ID = 21");
    }
};

// Runs without a GUI application, since no widgets are involved.
QTEST_GUILESS_MAIN(TestLoginService)
#include "tst_login_service.moc"
