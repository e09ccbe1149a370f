/*
 * Tests RememberedLoginStore, which keeps the remember flag, company and user in Acilis.ini in a
 * settings folder and the password in a credential store. init gives each test a new temporary
 * folder and an empty MemoryCredentialStore. store() builds a new RememberedLoginStore on every
 * call, so each load sees only what reached the file or the credential store. The checks cover
 * exact CRLF file bytes, the older encoded SIFRE value, code page 1254 text and the keeping of
 * unrelated file content, plus a real keychain store.
 */
#include "catalog/keychain_credential_store.h"
#include "catalog/memory_credential_store.h"
#include "catalog/password_codec.h"
#include "catalog/remembered_login.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace pelvo::catalog;

class TestRememberedLogin : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_settings;
    // Shared by every store() result; entries() shows the tests exactly what was stored.
    MemoryCredentialStore m_credentials;

    QString iniPath() const { return m_settings->filePath("Acilis.ini"); }

    void writeIni(const QByteArray &bytes)
    {
        QFile file(iniPath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // A failing check here returns from writeIni only; the calling test goes on.
        QCOMPARE(file.write(bytes), bytes.size());
    }

    QByteArray iniBytes() const
    {
        QFile file(iniPath());
        // A missing file yields "<missing>", so byte comparisons fail plainly instead of matching
        // an empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    RememberedLoginStore store() { return RememberedLoginStore(m_settings->path(), m_credentials); }

private slots:
    void init()
    {
        m_settings = std::make_unique<QTemporaryDir>();
        // Assigning a new store clears the entries and the availability set by an earlier test.
        m_credentials = MemoryCredentialStore();
    }

    void missingFileGivesAnEmptyLogin()
    {
        const RememberedLogin login = store().load();
        QVERIFY(!login.remember);
        QVERIFY(login.company.isEmpty() && login.user.isEmpty() && login.password.isEmpty());
    }

    void tickedSaveKeepsThePasswordOutOfTheFile()
    {
        // Brace order is remember, company, user, password.
        store().save({true, "DEMO", "Ali Veli", "Gizli 1"});
        // SIFRE is written empty; the password reaches only the credential store, as one entry.
        QCOMPARE(iniBytes(), QByteArray("[ACILIS]\r\nANIMSA=True\r\nFIRMA=DEMO\r\nKULLANICI=Ali Veli\r\nSIFRE=\r\n"));
        QCOMPARE(m_credentials.entries().size(), 1);
        QCOMPARE(m_credentials.entries().begin().value(), QString("Gizli 1"));

        const RememberedLogin login = store().load();
        QVERIFY(login.remember);
        QCOMPARE(login.company, QString("DEMO"));
        QCOMPARE(login.user, QString("Ali Veli"));
        QCOMPARE(login.password, QString("Gizli 1"));
    }

    void clearedSaveOverwritesARememberedLoginAndForgetsThePassword()
    {
        store().save({true, "DEMO", "ali", "Gizli1"});
        // Saving unticked blanks FIRMA and KULLANICI too, and removes the stored password.
        store().save({false, "DEMO", "ali", "Gizli1"});
        QCOMPARE(iniBytes(), QByteArray("[ACILIS]\r\nANIMSA=False\r\nFIRMA=\r\nKULLANICI=\r\nSIFRE=\r\n"));
        QVERIFY(m_credentials.entries().isEmpty());
        const RememberedLogin login = store().load();
        QVERIFY(!login.remember);
        QVERIFY(login.company.isEmpty() && login.user.isEmpty() && login.password.isEmpty());
    }

    void anotherUserReplacesTheStoredPassword()
    {
        store().save({true, "DEMO", "ali", "birinci"});
        store().save({true, "DEMO", "veli", "ikinci"});
        // Still one entry: the second user's password replaces the first's instead of being added
        // next to it.
        QCOMPARE(m_credentials.entries().size(), 1);
        QCOMPARE(store().load().password, QString("ikinci"));
    }

    void withoutACredentialStoreThePasswordIsNotRemembered()
    {
        // With no credential store the flag and names are still written, but the password is
        // dropped.
        m_credentials.setAvailable(false);
        store().save({true, "DEMO", "ali", "Gizli1"});
        QCOMPARE(iniBytes(), QByteArray("[ACILIS]\r\nANIMSA=True\r\nFIRMA=DEMO\r\nKULLANICI=ali\r\nSIFRE=\r\n"));
        const RememberedLogin login = store().load();
        QVERIFY(login.remember);
        QCOMPARE(login.user, QString("ali"));
        QCOMPARE(login.password, QString());
    }

    void legacyPasswordIsDecodedOnceAndClearedBySave()
    {
        // The encoded value is ASCII, so toLatin1 is exact; the text includes Latin-1 letters
        // above 127.
        const QByteArray legacy = EncodePassword("Eski Çifre; ÿ").toLatin1();
        writeIni("[ACILIS]\r\nANIMSA=True\r\nFIRMA=DEMO\r\nKULLANICI=ali\r\nSIFRE=" + legacy + "\r\n");
        QCOMPARE(store().load().password, QString("Eski Çifre; ÿ"));

        // After this save SIFRE is empty and the password comes from the credential store.
        store().save({true, "DEMO", "ali", "Yeni"});
        QCOMPARE(iniBytes(), QByteArray("[ACILIS]\r\nANIMSA=True\r\nFIRMA=DEMO\r\nKULLANICI=ali\r\nSIFRE=\r\n"));
        QCOMPARE(store().load().password, QString("Yeni"));
    }

    void legacyPasswordWithAForeignCharacterYieldsWhatCameBeforeIt()
    {
        // '!' is outside the alphabet, so decoding keeps only "abc".
        writeIni("[ACILIS]\r\nANIMSA=True\r\nSIFRE=" + EncodePassword("abc").toLatin1() + "!" +
                 EncodePassword("def").toLatin1() + "\r\n");
        QCOMPARE(store().load().password, QString("abc"));
    }

    void animsaTicksOnlyForTrue_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("remember");
        QTest::newRow("True") << QByteArray("ANIMSA=True\r\n") << true;
        QTest::newRow("False") << QByteArray("ANIMSA=False\r\n") << false;
        // The comparison is exact: lower case and "1" do not tick the box, nor does a missing key.
        QTest::newRow("lower case") << QByteArray("ANIMSA=true\r\n") << false;
        QTest::newRow("number") << QByteArray("ANIMSA=1\r\n") << false;
        QTest::newRow("missing") << QByteArray() << false;
    }
    void animsaTicksOnlyForTrue()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, remember);
        m_credentials.writePassword("unused", "x");
        // The file has no SIFRE line at all.
        writeIni("[ACILIS]\r\n" + line + "FIRMA=DEMO\r\nKULLANICI=ali\r\n");
        const RememberedLogin login = store().load();
        QCOMPARE(login.remember, remember);
        // Company and user are read whatever ANIMSA holds.
        QCOMPARE(login.company, QString("DEMO"));
        QCOMPARE(login.user, QString("ali"));
    }

    void windows1254FileIsReadAndWrittenBackIn1254()
    {
        // FIRMA "ŞİRKET", KULLANICI "Gülşen" in code page 1254.
        writeIni("[ACILIS]\r\nANIMSA=True\r\nFIRMA=\xDE\xDDRKET\r\nKULLANICI="
                 "G\xFCl\xFE\x65n\r\nSIFRE=\r\n");
        const RememberedLogin login = store().load();
        QVERIFY(login.remember);
        QCOMPARE(login.company, QString("ŞİRKET"));
        QCOMPARE(login.user, QString("Gülşen"));

        // Save writes back in the file's own code page rather than converting it.
        store().save({true, "ÇAĞ", "Gülşen", "p"});
        QCOMPARE(iniBytes(), QByteArray("[ACILIS]\r\nANIMSA=True\r\nFIRMA=\xC7\x41\xD0\r\nKULLANICI=G\xFCl\xFE\x65n\r\n"
                                        "SIFRE=\r\n"));
    }

    void otherContentOfTheFileIsKept()
    {
        // A comment line with non-ASCII bytes, KULLANICI before ANIMSA, a blank line and another
        // section.
        writeIni("; elle "
                 "yaz\xC4\xB1ld\xC4\xB1\r\n[ACILIS]\r\nKULLANICI=x\r\nANIMSA=False\r\n\r\n[DIGER]"
                 "\r\nA=1\r\n");
        store().save({true, "DEMO", "ali", "p"});
        // Existing keys are updated in place, the absent FIRMA and SIFRE are appended to the end
        // of ACILIS before its blank line, and the comment and DIGER stay byte for byte.
        QCOMPARE(iniBytes(), QByteArray("; elle yaz\xC4\xB1ld\xC4\xB1\r\n[ACILIS]\r\nKULLANICI=ali\r\nANIMSA=True\r\n"
                                        "FIRMA=DEMO\r\nSIFRE=\r\n\r\n[DIGER]\r\nA=1\r\n"));
    }

    // The desktop's keyring may or may not be reachable here; either way it must answer
    // consistently and never hold up the caller for good.
    void keychainStoreIsConsistentWhetherOrNotAKeyringIsReachable()
    {
        KeychainCredentialStore keychain(QStringLiteral("Velsa Pelvo test"));
        const QString key = "tst_remembered_login@" + m_settings->path();
        // The write fails when no keyring answers; only a successful write is read back and
        // removed.
        if (keychain.writePassword(key, "Gizli 1")) {
            QCOMPARE(keychain.readPassword(key), std::optional<QString>("Gizli 1"));
            keychain.removePassword(key);
        }
        // Whether the write failed or the entry was removed, no password may be read back.
        QCOMPARE(keychain.readPassword(key), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestRememberedLogin)
#include "tst_remembered_login.moc"
