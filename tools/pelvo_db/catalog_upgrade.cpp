#include "tools/pelvo_db/catalog_upgrade.h"

#include "catalog/app_settings.h"
#include "catalog/password_hash.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "tools/pelvo_db/setup_error.h"

#include <QFileInfo>

#include <utility>
#include <vector>

namespace pelvo::setup {

namespace {

// The width a catalog made today gives KULLANICI.SIFRE: room for any hash the program writes.
constexpr int kPasswordWidth = 255;

int passwordColumnWidth(db::Transaction &transaction)
{
    db::Statement query(transaction, QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R "
                                                    "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                                                    "WHERE R.RDB$RELATION_NAME = 'KULLANICI' "
                                                    "AND R.RDB$FIELD_NAME = 'SIFRE'"));
    const QVariant width = query.scalar();
    if (width.isNull())
        throw SetupError(u"Katalogda KULLANICI.SIFRE sütunu yok: " + transaction.connection().databasePath());
    return width.toInt();
}

// Runs `work` in `transaction` and commits; on any failure the transaction is withdrawn,
// since its own end (and the connection's) would commit what was written so far.
template <typename Work> auto committedOrWithdrawn(db::Transaction &transaction, Work &&work)
{
    try {
        auto result = work();
        transaction.commit();
        return result;
    } catch (...) {
        try {
            transaction.rollback();
        } catch (const db::DbError &) {
            // The transaction is gone with its connection: nothing of it was stored.
        }
        throw;
    }
}

// The server applies a changed column type only when its transaction commits, so the
// widening is committed on its own before any hash is written. Widening alone changes no
// stored value: a run that stops after it leaves a catalog the next run finishes.
void widenPasswordColumn(db::Connection &connection)
{
    db::Transaction transaction(connection);
    committedOrWithdrawn(transaction, [&] {
        transaction.executeImmediate(
            QStringLiteral("ALTER TABLE KULLANICI ALTER COLUMN SIFRE TYPE VARCHAR(%1)").arg(kPasswordWidth));
        return true;
    });
}

int hashPlainPasswords(db::Connection &connection)
{
    db::Transaction transaction(connection);
    return committedOrWithdrawn(transaction, [&] {
        std::vector<std::pair<qint64, QString>> plain;
        {
            db::Statement users(transaction, QStringLiteral("SELECT ID, SIFRE FROM KULLANICI"));
            users.execute();
            while (users.fetch()) {
                const QString stored = users.value(1).toString();
                if (!stored.isEmpty() && !catalog::isPasswordHash(stored))
                    plain.emplace_back(users.value(0).toLongLong(), stored);
            }
        }
        db::Statement update(transaction, QStringLiteral("UPDATE KULLANICI SET SIFRE = :SIFRE WHERE ID = :ID"));
        for (const auto &[id, password] : plain) {
            update.setParameter(QStringLiteral("SIFRE"), catalog::hashPassword(password));
            update.setParameter(QStringLiteral("ID"), id);
            update.execute();
        }
        return int(plain.size());
    });
}

} // namespace

CatalogUpgradeResult upgradeCatalog(const QString &dataDir)
{
    if (!QFileInfo(dataDir).isDir())
        throw SetupError(u"Veri klasörü bulunamadı: " + dataDir);
    CatalogUpgradeResult result;
    result.catalogPath = catalog::catalogPath(dataDir);
    if (!QFileInfo::exists(result.catalogPath))
        throw SetupError(u"Katalog veritabanı bulunamadı: " + result.catalogPath);

    db::Connection connection;
    connection.setDatabasePath(result.catalogPath);
    withDatabaseContext(QStringLiteral("Katalog açılamadı"), result.catalogPath, [&] { connection.connect(); });
    {
        db::Transaction transaction(connection);
        result.passwordWidthBefore = withDatabaseContext(QStringLiteral("Katalog okunamadı"), result.catalogPath,
                                                         [&] { return passwordColumnWidth(transaction); });
        transaction.commit();
    }
    result.passwordWidthAfter = result.passwordWidthBefore;
    if (result.passwordWidthBefore < kPasswordWidth) {
        withDatabaseContext(QStringLiteral("Şifre sütunu genişletilemedi"), result.catalogPath,
                            [&] { widenPasswordColumn(connection); });
        result.passwordWidthAfter = kPasswordWidth;
    }
    result.hashedUsers = withDatabaseContext(QStringLiteral("Şifreler özetlenemedi, hiçbiri değiştirilmedi"),
                                             result.catalogPath, [&] { return hashPlainPasswords(connection); });
    withDatabaseContext(QStringLiteral("Katalog kapatılamadı"), result.catalogPath, [&] { connection.disconnect(); });
    return result;
}

} // namespace pelvo::setup
