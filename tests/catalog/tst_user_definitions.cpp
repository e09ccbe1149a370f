/*
 * Tests UserDefinitions over a real catalog. Each test gets a fresh DefinitionsFixture with the
 * company ACME and the user ali, then builds and opens UserDefinitions on the fixture's catalog.
 * The tests drive its dataset through add, change, removeCurrent, save and cancel. They then check
 * the outcome from outside the list: committedSifre and committedNames read only what the catalog
 * has committed, and login() starts a LoginService on modules of its own. Passwords are typed into
 * newPasswordField(); SIFRE must end up holding a hash, and the list shows only the placeholder.
 */
#include "catalog/login_service.h"
#include "catalog/password_hash.h"
#include "catalog/user_definitions.h"
#include "db/dataset.h"
#include "db/fleet_module.h"
#include "tests/catalog/definitions_fixture.h"
#include "tests/support/query_rows.h"

#include <QTest>

using namespace pelvo;
using catalog::EntryRefused;
using catalog::UserDefinitions;

// User definitions on a real catalog that lists one company with its database and holds
// the user "ali" with the password "eski".
class TestUserDefinitions : public QObject {
    Q_OBJECT
    std::unique_ptr<test::DefinitionsFixture> m_fixture;
    // Built on the fixture's catalog in init; cleanup releases it before the fixture.
    std::unique_ptr<UserDefinitions> m_users;

    // Exposes the list's dataset so tests can locate rows and read fields directly.
    db::Dataset &users() { return m_users->dataset(); }
    // Mirrors typing into an editor: put the dataset into edit, then set the field from text.
    void type(const QString &field, const QString &value)
    {
        users().edit();
        users().fieldByName(field).setAsString(value);
    }
    // The user's SIFRE as committed to the catalog; changeKeepsOrReplacesThePassword compares it
    // before and after a save.
    QString committedSifre(const QString &name) const
    {
        return m_fixture->committed("SELECT SIFRE FROM KULLANICI WHERE KULLANICI_ADI = '" + name + "'").toString();
    }
    QStringList committedNames() const
    {
        // Ordered by name so that comparisons with a fixed QStringList do not depend on storage
        // order.
        return test::queryRows(m_fixture->catalogPath(), "SELECT KULLANICI_ADI FROM KULLANICI ORDER BY KULLANICI_ADI");
    }
    // A login as the next start of the program makes it, with modules of its own.
    catalog::LoginOutcome login(const QString &name, const QString &password) const
    {
        // Fresh modules share nothing with m_fixture->catalog, so a success here shows the save
        // was committed, not just posted.
        catalog::CatalogModule catalog;
        db::FleetModule fleet;
        catalog::LoginService service(catalog, fleet);
        service.openCatalog(m_fixture->folder());
        return service.tryLogin("ACME", name, password).outcome;
    }

private slots:
    void init()
    {
        // Users are installed before UserDefinitions opens, so the opened list already holds ali.
        m_fixture = std::make_unique<test::DefinitionsFixture>();
        m_fixture->install.addCompany("ACME", "2020_01_01_01");
        m_fixture->install.addUser("ali", "eski");
        m_users = std::make_unique<UserDefinitions>(m_fixture->catalog);
        m_users->open();
    }
    void cleanup()
    {
        m_users.reset();
        m_fixture.reset();
    }

    // A new user's password is stored as an argon2id hash, and a later start of the program can
    // log in with it.
    void savedUserLogsInWithAHash()
    {
        m_users->add();
        type("KULLANICI_ADI", "veli");
        type(UserDefinitions::newPasswordField(), "Gizli Şifre 1");
        m_users->save();
        const QString stored = committedSifre("veli");
        QVERIFY(stored.startsWith("$argon2id$"));
        QVERIFY(catalog::verifyPasswordHash(stored, "Gizli Şifre 1"));
        // The typed password is gone from the list's memory too.
        QVERIFY(users().locate("KULLANICI_ADI", "veli"));
        // After save the new-password field of the saved row is null, so the clear text is not
        // kept in the dataset.
        QVERIFY(users().fieldByName(UserDefinitions::newPasswordField()).isNull());
        QCOMPARE(login("veli", "Gizli Şifre 1"), catalog::LoginOutcome::Success);
        // Only the case of the first letter differs here, and the login is refused.
        QCOMPARE(login("veli", "gizli şifre 1"), catalog::LoginOutcome::WrongPassword);
    }

    // A change without a new password keeps the stored hash; a new one replaces it.
    void changeKeepsOrReplacesThePassword_data()
    {
        // typed is what goes into the new-password field ("" means nothing is typed); loginWith is
        // the password that must work after the save.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("loginWith");
        QTest::newRow("none typed") << ""
                                    << "eski";
        QTest::newRow("new typed") << "yeni"
                                   << "yeni";
    }
    void changeKeepsOrReplacesThePassword()
    {
        QFETCH(QString, typed);
        QFETCH(QString, loginWith);
        const QString before = committedSifre("ali");
        m_users->change();
        type("KULLANICI_ADI", "ali2");
        if (!typed.isEmpty())
            type(UserDefinitions::newPasswordField(), typed);
        m_users->save();
        // With none typed the hash stays the same, so the comparison gives true == true; with
        // "yeni" a new hash is stored, giving false == false. The rename to ali2 is saved in both
        // cases.
        QCOMPARE(committedSifre("ali2") == before, typed.isEmpty());
        QCOMPARE(login("ali2", loginWith), catalog::LoginOutcome::Success);
    }

    void deleteAddCancelBringsTheUserBack()
    {
        // The row leaves the list at once, but the next two tests show the deletion is only
        // pending.
        m_users->removeCurrent();
        QCOMPARE(users().recordCount(), 0);
        m_users->add();
        type("KULLANICI_ADI", "veli");
        // Cancel undoes the pending removal as well as the add, so ali is back in both the catalog
        // and the list.
        m_users->cancel();
        QCOMPARE(committedNames(), QStringList({"ali"}));
        QCOMPARE(users().recordCount(), 1);
        QCOMPARE(users().fieldByName("KULLANICI_ADI").asString(), QString("ali"));
    }

    void deletionIsCommittedByTheNextCommit()
    {
        m_users->removeCurrent();
        QCOMPARE(committedNames(), QStringList({"ali"}));
        // The list is closed first, then the catalog's transaction is committed; only then does
        // the removal reach committedNames.
        m_users->close();
        m_fixture->catalog.IBTransaction.commitRetaining();
        QVERIFY(committedNames().isEmpty());
    }

    void emptyNameOrPasswordIsRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::newRow("no name") << ""
                                 << "parola"
                                 << "Kullanıcı Adı boş bırakılamaz";
        QTest::newRow("no password") << "veli"
                                     << ""
                                     << "Şifre boş bırakılamaz";
    }
    void emptyNameOrPasswordIsRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, message);
        m_users->add();
        type("KULLANICI_ADI", name);
        type(UserDefinitions::newPasswordField(), password);
        // save throws EntryRefused with the message of the first empty required entry.
        try {
            m_users->save();
            QFAIL("saved");
        } catch (const EntryRefused &refused) {
            QCOMPARE(refused.message(), message);
        }
        // A refused save leaves the entry pending, so the user can correct it, and nothing reaches
        // the catalog.
        QVERIFY(m_users->hasPendingEdit());
        QCOMPARE(committedNames(), QStringList({"ali"}));
    }

    // Whatever is stored, the list's password column holds the same placeholders.
    void listShowsPlaceholdersOnly()
    {
        // veli is installed after init has opened the list, so open() is called again to read both
        // rows.
        m_fixture->install.addUser("veli", "x");
        m_users->open();
        const int shown = users().fieldIndex(UserDefinitions::shownPasswordField());
        QCOMPARE(users().recordCount(), 2);
        for (int row = 0; row < users().recordCount(); ++row)
            QCOMPARE(users().value(row, shown).toString(), UserDefinitions::passwordPlaceholder());
    }
};

QTEST_GUILESS_MAIN(TestUserDefinitions)
#include "tst_user_definitions.moc"
