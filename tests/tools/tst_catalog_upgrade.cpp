/*
 * Tests the setup tool's catalog upgrade on real temporary Firebird databases. The upgrade widens
 * the user password column and replaces plain passwords with hashes. addUsers seeds users in one
 * committed transaction, passwordWidth reads the column's declared length from the system tables,
 * and storedPasswords reads the column back through queryRows. Each test starts from a fresh
 * TempDatabase and gives upgradeCatalog that folder; the result reports which catalog the upgrade
 * worked on and what it did.
 */
#include "catalog/password_hash.h"
#include "db/connection.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "tests/support/query_rows.h"
#include "tests/support/temp_database.h"
#include "tools/pelvo_db/catalog_upgrade.h"
#include "tools/pelvo_db/setup_error.h"

#include <QProcess>
#include <QTest>

using namespace pelvo::setup;
using pelvo::catalog::isPasswordHash;
using pelvo::catalog::verifyPasswordHash;
using pelvo::test::queryRows;

namespace {

// Reads the declared character length of KULLANICI.SIFRE from the system tables, not by writing a
// long value into it.
const QString kWidthQuery = "SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R "
                            "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                            "WHERE R.RDB$RELATION_NAME = 'KULLANICI' AND R.RDB$FIELD_NAME = 'SIFRE'";

// value(0) is an empty string when no row comes back, so a missing column reads as width 0.
int passwordWidth(const QString &catalog) { return queryRows(catalog, kWidthQuery).value(0).toInt(); }

void addUsers(const QString &catalog, const QList<QVariant> &passwords)
{
    pelvo::db::Connection connection;
    connection.setDatabasePath(catalog);
    connection.connect();
    {
        pelvo::db::Transaction transaction(connection);
        // Parameters keep every value as data: the last password, with its quote and DROP, must be
        // stored and hashed exactly as written.
        pelvo::db::Statement insert(transaction, "INSERT INTO KULLANICI (ID, KULLANICI_ADI, SIFRE) "
                                                 "VALUES (:ID, :AD, :SIFRE)");
        for (int i = 0; i < passwords.size(); ++i) {
            insert.setParameter("ID", i + 1);
            insert.setParameter("AD", QString("kullanici%1").arg(i + 1));
            // A null QString and an invalid QVariant are bound as given. The checks below find the
            // first stored as empty text and the second as SQL null.
            insert.setParameter("SIFRE", passwords[i]);
            insert.execute();
        }
        transaction.commit();
    }
    connection.disconnect();
}

QStringList storedPasswords(const QString &catalog)
{
    // queryRows renders SQL null as the text <null>, and the checks compare against that.
    return queryRows(catalog, "SELECT SIFRE FROM KULLANICI ORDER BY ID");
}

} // namespace

class TestCatalogUpgrade : public QObject {
    Q_OBJECT

private slots:
    // An older catalog whose column cannot hold a hash: widened to what a new catalog has,
    // and each plain password replaced by a hash of exactly what was stored. Empty and
    // missing passwords stay as they were; a second run, over hashes now, changes nothing.
    void olderCatalogIsWidenedAndEveryPlainPasswordHashed()
    {
        pelvo::test::TempDatabase temp;
        // An older catalog with a 20-character password column, too narrow to hold a hash.
        const QString catalog = temp.createOlderCatalog(20);
        // A catalog made as a new one, used only to learn the width a current catalog has.
        const int currentWidth = passwordWidth(temp.createCatalog("yeni.fdb"));
        addUsers(catalog, {"Düz Şifre", "boşluklu ", QString(), QVariant(), "x';DROP TABLE K;--"});
        QCOMPARE(passwordWidth(catalog), 20);

        const CatalogUpgradeResult first = upgradeCatalog(temp.folder());
        QCOMPARE(first.catalogPath, catalog);
        QCOMPARE(first.passwordWidthBefore, 20);
        QCOMPARE(first.passwordWidthAfter, currentWidth);
        QCOMPARE(passwordWidth(catalog), currentWidth);
        // Five users, of whom three are hashed: the empty password and the null one are left out.
        QCOMPARE(first.hashedUsers, 3);

        const QStringList stored = storedPasswords(catalog);
        QCOMPARE(stored.size(), 5);
        QVERIFY(verifyPasswordHash(stored[0], "Düz Şifre"));
        QVERIFY(verifyPasswordHash(stored[1], "boşluklu "));
        // The trailing blank is part of what was hashed, so checking without it fails.
        QVERIFY(!verifyPasswordHash(stored[1], "boşluklu"));
        QCOMPARE(stored[2], QString(""));
        QCOMPARE(stored[3], QString("<null>"));
        QVERIFY(verifyPasswordHash(stored[4], "x';DROP TABLE K;--"));

        // The second run sees a column that is already wide and only hashes; a width check and a
        // hash check both have to pass for nothing to change.
        const CatalogUpgradeResult second = upgradeCatalog(temp.folder());
        QCOMPARE(second.passwordWidthBefore, currentWidth);
        QCOMPARE(second.passwordWidthAfter, currentWidth);
        QCOMPARE(second.hashedUsers, 0);
        // Equal rows after the second run show that stored hashes are recognised and not hashed
        // again.
        QCOMPARE(storedPasswords(catalog), stored);
    }

    // One row another workstation is changing stops the run: every hash already written in
    // it is withdrawn, and the next run, once the row is free, does them all.
    void aRowThatCannotBeWrittenWithdrawsEveryHash()
    {
        pelvo::test::TempDatabase temp;
        const QString catalog = temp.createCatalog();
        addUsers(catalog, {"bir", "iki", "üç"});

        // A second connection keeps an uncommitted update to row 3 open, so the upgrade's write to
        // that row conflicts.
        pelvo::db::Connection other;
        other.setDatabasePath(catalog);
        other.connect();
        pelvo::db::Transaction editing(other);
        pelvo::db::Statement edit(editing, "UPDATE KULLANICI SET KULLANICI_ADI = 'duzenleniyor' WHERE ID = 3");
        edit.execute();

        try {
            upgradeCatalog(temp.folder());
            QFAIL("no SetupError");
        } catch (const SetupError &error) {
            // The message must start with the fixed text and the catalog path. The database's own
            // error follows and is not compared.
            QVERIFY2(error.message().startsWith("Şifreler özetlenemedi, hiçbiri değiştirilmedi: " + catalog + ": "),
                     qPrintable(error.message()));
        }
        // All three passwords are still plain, so the hashes already written for rows 1 and 2 went
        // back with the failed write.
        QCOMPARE(storedPasswords(catalog), QStringList({"bir", "iki", "üç"}));

        // Rolling back the other transaction frees row 3, and the rerun hashes all three.
        editing.rollback();
        other.disconnect();
        QCOMPARE(upgradeCatalog(temp.folder()).hashedUsers, 3);
        for (const QString &stored : storedPasswords(catalog))
            QVERIFY2(isPasswordHash(stored), qPrintable(stored));
    }

    // The command names the catalog and what it did, and never a password.
    void commandReportsWhatItDid()
    {
        pelvo::test::TempDatabase temp;
        const QString catalog = temp.createOlderCatalog(20);
        const int currentWidth = passwordWidth(temp.createCatalog("yeni.fdb"));
        addUsers(catalog, {"Gizli1", "Gizli2"});
        // Runs the built tool as its own process. Standard input is closed so that a read from it
        // ends at once instead of blocking the test.
        const auto run = [&]() -> QString {
            QProcess tool;
            tool.start(PELVO_DB_BINARY, {"upgrade", temp.folder()});
            tool.closeWriteChannel();
            // The result is the exit code, a newline, then standard output followed by standard
            // error, so one comparison covers all three. A timeout or crash gives a text that no
            // expectation matches.
            if (!tool.waitForFinished(120000) || tool.exitStatus() != QProcess::NormalExit)
                return QString("did not end");
            return QString::number(tool.exitCode()) + '\n' + QString::fromUtf8(tool.readAllStandardOutput()) +
                   QString::fromUtf8(tool.readAllStandardError());
        };
        // The expected text holds only the catalog, the two widths and the count, so any password
        // such as Gizli1 in the output breaks the match.
        const QString widened = QString("0\nKatalog: %1\n"
                                        "Şifre sütunu genişletildi: KULLANICI.SIFRE 20 -> %2 karakter\n"
                                        "Düz şifresi özetiyle değiştirilen kullanıcı: 2\n")
                                    .arg(catalog)
                                    .arg(currentWidth);
        QCOMPARE(run(), widened);
        // The second run finds the column wide enough and no plain passwords left to hash.
        QCOMPARE(run(), QString("0\nKatalog: %1\n"
                                "Şifre sütunu yeterince geniş: KULLANICI.SIFRE %2 karakter\n"
                                "Düz şifresi özetiyle değiştirilen kullanıcı: 0\n")
                            .arg(catalog)
                            .arg(currentWidth));
    }
};

// Runs the tests under a QCoreApplication, since no widgets are needed.
QTEST_GUILESS_MAIN(TestCatalogUpgrade)
#include "tst_catalog_upgrade.moc"
