/*
 * Creates a new company's fleet database in one of two ways: by copying the empty template file
 * into a local database folder, or by creating the database through the engine and running the
 * fleet schema for a server path. A free name is chosen first, then the database is made, then it
 * is checked to open and hold the LASTIK table. The object owns the result: a failing constructor
 * removes what it made and rethrows, and the destructor drops the database unless m_kept is set.
 * Every failure reaches the caller as a FleetDatabaseError with a message for the user.
 */
#include "catalog/new_fleet_database.h"

#include "catalog/app_settings.h"
#include "catalog/fleet_database_file.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/engine_environment.h"
#include "db/schema_script.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "platform/file_copy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace pelvo::catalog {

namespace {

QString shown(const QString &path) { return QDir::toNativeSeparators(path); }

// A database on a server cannot be looked for as a file: it is there when it answers.
bool databaseAnswers(const QString &path)
{
    // Any DbError counts as "not there", so a path whose server cannot be reached is also treated
    // as free.
    try {
        db::Connection connection;
        connection.setDatabasePath(path);
        connection.connect();
        connection.disconnect();
        return true;
    } catch (const db::DbError &) {
        return false;
    }
}

} // namespace

FleetDatabaseRoute fleetDatabaseRoute(const QString &databaseFolder)
{
    return db::EngineEnvironment::isRemotePath(databaseFolder) ? FleetDatabaseRoute::CreateFromSchema
                                                               : FleetDatabaseRoute::CopyTemplate;
}

FleetDatabaseError::FleetDatabaseError(const QString &message) : std::runtime_error(message.toStdString()) {}

NewFleetDatabase::NewFleetDatabase(const QString &databaseFolder, const QDateTime &moment,
                                   const QStringList &namesInUse, FleetDatabaseRoute route)
    : m_remote(db::EngineEnvironment::isRemotePath(databaseFolder))
{
    // An empty folder is rejected before a name is chosen or anything is made.
    if (databaseFolder.isEmpty())
        throw FleetDatabaseError(QStringLiteral("Veri tabanı klasörü bilinmiyor; yeni firmanın veritabanı "
                                                "oluşturulamadı."));
    // Choosing the path creates nothing, so it stays outside the try below.
    choosePath(databaseFolder, moment, namesInUse);
    // A constructor that fails runs no destructor: what it made is removed here.
    try {
        if (route == FleetDatabaseRoute::CopyTemplate)
            copyTemplate(databaseFolder);
        else
            createFromSchema();
        verifyOpens();
    } catch (...) {
        // m_made stays false until this object has itself made the file or database. A failure
        // before that point, such as a missing template, therefore never removes a path that
        // belongs to something else.
        if (m_made)
            remove();
        throw;
    }
}

NewFleetDatabase::~NewFleetDatabase()
{
    if (!m_kept)
        remove();
}

void NewFleetDatabase::choosePath(const QString &databaseFolder, const QDateTime &moment, const QStringList &namesInUse)
{
    const QString base = fleetDatabaseName(moment);
    // The loop has no upper bound and ends only at a free name. For example, if the base and
    // base_2 are taken, attempt 3 returns base_3. The check against namesInUse ignores letter
    // case.
    for (int attempt = 1;; ++attempt) {
        m_name = attempt == 1 ? base : base + u'_' + QString::number(attempt);
        m_path = fleetPath(databaseFolder, m_name);
        if (!namesInUse.contains(m_name, Qt::CaseInsensitive) && !isTaken(m_path))
            return;
    }
}

bool NewFleetDatabase::isTaken(const QString &path) const
{
    // A local path counts as taken when a file exists under that name in any letter case.
    return m_remote ? databaseAnswers(path) : !existingFileInAnyCase(path).isEmpty();
}

void NewFleetDatabase::copyTemplate(const QString &databaseFolder)
{
    // The template is read from the folder's Bos_Data subfolder as DATA.FDB.
    const QString templatePath =
        databasePath(databasePath(databaseFolder, QStringLiteral("Bos_Data")), QStringLiteral("DATA.FDB"));
    if (!QFileInfo(templatePath).isFile())
        throw FleetDatabaseError(u"Boş şablon veritabanı bulunamadı: " + shown(templatePath) +
                                 u"\nYeni firmanın veritabanı oluşturulamadı; firma kaydedilmedi.");
    const std::optional<platform::FileCopyFailure> failure = platform::copyToNewFile(templatePath, m_path);
    // The failing path tells the two cases apart: the template could not be read, or the new file
    // could not be written.
    if (failure && failure->path == templatePath)
        throw FleetDatabaseError(u"Boş şablon veritabanı okunamadı: " + shown(templatePath) + u"\n" + failure->reason +
                                 u"\nYeni firmanın veritabanı oluşturulamadı; firma kaydedilmedi.");
    if (failure)
        throw FleetDatabaseError(u"Yeni firmanın veritabanı, veri tabanı klasörüne yazılamadı: " +
                                 shown(databaseFolder) + u"\n" + failure->reason + u" (" + shown(m_path) +
                                 u")\nFirma kaydedilmedi.");
    m_made = true;
}

void NewFleetDatabase::createFromSchema()
{
    db::Connection connection;
    connection.setDatabasePath(m_path);
    try {
        connection.createDatabase(); // refuses a file that is already there
        // m_made is set right after creation, so a schema script that fails still gets the new
        // database dropped by the constructor.
        m_made = true;
        db::runScript(connection, db::fleetSchemaScript());
        connection.disconnect();
    } catch (const db::DbError &error) {
        throw FleetDatabaseError(u"Yeni firmanın veritabanı oluşturulamadı: " + shown(m_path) + u"\n" +
                                 error.message() + u"\nFirma kaydedilmedi.");
    }
}

// The company is saved only with a database its login can open: one that holds the tyre table.
void NewFleetDatabase::verifyOpens() const
{
    bool fleet = false;
    try {
        db::Connection connection;
        connection.setDatabasePath(m_path);
        connection.connect();
        {
            db::Transaction transaction(connection);
            db::Statement tables(transaction, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS "
                                                             "WHERE RDB$RELATION_NAME = 'LASTIK'"));
            // The database passes only when the count of LASTIK relations is exactly one.
            fleet = tables.scalar().toInt() == 1;
            transaction.commit();
        }
        connection.disconnect();
    } catch (const db::DbError &error) {
        throw FleetDatabaseError(u"Yeni firmanın veritabanı açılamadı: " + shown(m_path) + u"\n" + error.message() +
                                 u"\nFirma kaydedilmedi.");
    }
    // A database that opens but lacks the tyre table gets its own message, which points at the
    // template.
    if (!fleet)
        throw FleetDatabaseError(u"Yeni firmanın veritabanı bir filo veritabanı değil (şablonu denetleyin): " +
                                 shown(m_path) + u"\nFirma kaydedilmedi.");
}

// Through the engine where the database opens (the only way on a server); a local file
// that does not open as a database is deleted as a file.
void NewFleetDatabase::remove() const
{
    // A dropped database is finished here. The file fallback below runs only when the engine
    // cannot open or drop it.
    try {
        db::Connection connection;
        connection.setDatabasePath(m_path);
        connection.connect();
        connection.dropDatabase();
        return;
    } catch (const db::DbError &error) {
        // A server path cannot be deleted as a file, so the database is only reported as left
        // behind.
        if (m_remote) {
            qWarning("New company database left behind: %s: %s", qUtf8Printable(m_path),
                     qUtf8Printable(error.message()));
            return;
        }
    }
    if (!QFile::remove(m_path))
        qWarning("New company database left behind: %s", qUtf8Printable(m_path));
}

} // namespace pelvo::catalog
