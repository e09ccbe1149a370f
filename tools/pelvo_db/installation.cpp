#include "tools/pelvo_db/installation.h"

#include "catalog/app_settings.h"
#include "catalog/fleet_database_file.h"
#include "catalog/password_hash.h"
#include "db/connection.h"
#include "db/schema_script.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "platform/file_copy.h"
#include "platform/ini_file.h"
#include "tools/pelvo_db/empty_database.h"
#include "tools/pelvo_db/setup_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <vector>

namespace pelvo::setup {

namespace {

// Remembers the files and folders one installation run made, and removes them again
// unless the run got to its end: a failed run leaves the folder as it found it.
class CreatedFiles {
public:
    CreatedFiles() = default;
    CreatedFiles(const CreatedFiles &) = delete;
    CreatedFiles &operator=(const CreatedFiles &) = delete;
    ~CreatedFiles()
    {
        if (m_kept)
            return;
        for (auto it = m_paths.rbegin(); it != m_paths.rend(); ++it) {
            if (QFileInfo(*it).isDir())
                QDir().rmdir(*it);
            else
                QFile::remove(*it);
        }
    }
    void add(const QString &path) { m_paths.push_back(path); }
    void keep() { m_kept = true; }

private:
    std::vector<QString> m_paths;
    bool m_kept = false;
};

// The folder as Db_Ayar.ini should hold it: absolute, without a trailing separator.
QString absoluteFolder(const QString &dir)
{
    return QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(dir).absoluteFilePath()));
}

// One installation at a time in a folder: another run would find this one's files
// half-made and take them for an interrupted installation. The lock of a run that was
// killed is taken over, its process being gone.
class FolderLock {
public:
    explicit FolderLock(const QString &folder) : m_lock(QDir(folder).filePath(QStringLiteral(".pelvo-db.lock")))
    {
        m_lock.setStaleLockTime(0); // stale only when its process is gone, however long a run takes
        if (m_lock.tryLock(0))
            return;
        if (m_lock.error() == QLockFile::LockFailedError)
            throw SetupError(u"Bu veri klasöründe başka bir kurulum sürüyor: " + QDir::toNativeSeparators(folder));
        throw SetupError(u"Kurulum kilidi alınamadı: " + QDir::toNativeSeparators(m_lock.fileName()));
    }

private:
    QLockFile m_lock;
};

[[noreturn]] void refuseAsExisting(const QString &existing, const QString &what)
{
    throw SetupError(what + u" zaten var, dokunulmadı: " + QDir::toNativeSeparators(existing));
}

void refuseExisting(const QString &path, const QString &what)
{
    const QString existing = catalog::existingFileInAnyCase(path);
    if (!existing.isEmpty())
        refuseAsExisting(existing, what);
}

// An interrupted installation leaves the catalog or the template without a row (the
// company and the user are its last step); such a file is returned to be replaced.
// Anything else that exists is refused untouched.
QString emptyLeftover(const QString &path, const QString &what)
{
    const QString existing = catalog::existingFileInAnyCase(path);
    if (existing.isEmpty())
        return {};
    if (!isEmptyDatabase(existing))
        refuseAsExisting(existing, what);
    return existing;
}

void removeLeftovers(const QStringList &leftovers)
{
    for (const QString &path : leftovers) {
        if (!QFile::remove(path))
            throw SetupError(u"Yarım kalmış kurulumdan kalan dosya silinemedi: " + QDir::toNativeSeparators(path));
    }
}

void makeFolder(const QString &path, CreatedFiles &created)
{
    if (QFileInfo(path).isDir())
        return;
    if (!QDir().mkdir(path))
        throw SetupError(u"Klasör oluşturulamadı: " + QDir::toNativeSeparators(path));
    created.add(path);
}

void createFromScript(const QString &path, const QString &script, const QString &what, CreatedFiles &created)
{
    // This run's file from the moment the engine starts to write it: a creation that fails
    // half-way (a full disk) leaves a partial file behind. One that is there already is no
    // file of this run, and the engine refuses it.
    if (!QFileInfo::exists(path))
        created.add(path);
    withDatabaseContext(what + u" oluşturulamadı", path, [&] {
        db::Connection connection;
        connection.setDatabasePath(path);
        connection.createDatabase();
        db::runScript(connection, script);
        connection.disconnect();
    });
}

void copyTemplate(const QString &templatePath, const QString &fleetPath, CreatedFiles &created)
{
    if (const auto failure = platform::copyToNewFile(templatePath, fleetPath))
        throw SetupError(u"Şablon veritabanı kopyalanamadı: " + templatePath + u" -> " + fleetPath + u": " +
                         failure->path + u": " + failure->reason);
    created.add(fleetPath);
}

void addFirstCompanyAndUser(const QString &catalogPath, const InstallationRequest &request, const QString &dataYol)
{
    withDatabaseContext(QStringLiteral("Firma ve kullanıcı kaydedilemedi"), catalogPath, [&] {
        db::Connection connection;
        connection.setDatabasePath(catalogPath);
        connection.connect();
        db::Transaction transaction(connection);
        const QString generator = QStringLiteral("GEN_FIRMA_TANIM_ID");

        db::Statement company(transaction, QStringLiteral("INSERT INTO FIRMA_TANIM (ID, FIRMA_KODU, UNVANI, DATA_YOL) "
                                                          "VALUES (:ID, :FIRMA_KODU, :UNVANI, :DATA_YOL)"));
        company.setParameter(QStringLiteral("ID"), connection.nextGeneratorValue(transaction, generator));
        company.setParameter(QStringLiteral("FIRMA_KODU"), request.companyCode);
        company.setParameter(QStringLiteral("UNVANI"), request.title.isEmpty() ? QVariant() : request.title);
        company.setParameter(QStringLiteral("DATA_YOL"), dataYol);
        company.execute();

        // The first user may do everything; nothing reads the five rights yet.
        db::Statement user(transaction, QStringLiteral("INSERT INTO KULLANICI (ID, KULLANICI_ADI, SIFRE, EKLE, "
                                                       "SIL, DEGISTIR, INCELE, YONETICI) "
                                                       "VALUES (:ID, :KULLANICI_ADI, :SIFRE, 1, 1, 1, 1, 1)"));
        user.setParameter(QStringLiteral("ID"), connection.nextGeneratorValue(transaction, generator));
        user.setParameter(QStringLiteral("KULLANICI_ADI"), request.userName);
        user.setParameter(QStringLiteral("SIFRE"), catalog::hashPassword(request.password));
        user.execute();

        transaction.commit();
        connection.disconnect();
    });
}

QString writeDatabaseFolderSetting(const QString &programDir, const QString &dataDir, CreatedFiles &created)
{
    makeFolder(catalog::settingsFolder(programDir), created);
    const QString path = catalog::databaseFolderFile(programDir);
    platform::IniFile ini; // a fresh file: UTF-8 with CRLF line ends, whatever was there before
    ini.setValue(QStringLiteral("DB_YOL"), QStringLiteral("Veri Tabanı Yol"), dataDir);
    if (!ini.save(path))
        throw SetupError(u"Ayar dosyası yazılamadı: " + path + u": " + ini.errorString());
    return path;
}

void requireText(const QString &value, const QString &what)
{
    if (value.isEmpty())
        throw SetupError(what + u" boş olamaz");
}

} // namespace

InstallationResult initInstallation(const InstallationRequest &request)
{
    requireText(request.companyCode, QStringLiteral("Firma kodu"));
    requireText(request.userName, QStringLiteral("Kullanıcı adı"));
    requireText(request.password, QStringLiteral("Parola"));
    requireText(request.programDir, QStringLiteral("Program klasörü"));
    if (!QFileInfo(request.dataDir).isDir())
        throw SetupError(u"Veri klasörü bulunamadı: " + request.dataDir);
    if (!QFileInfo(request.programDir).isDir())
        throw SetupError(u"Program klasörü bulunamadı: " + request.programDir);

    const QString folder = absoluteFolder(request.dataDir);
    const QString programDir = absoluteFolder(request.programDir);
    InstallationResult result;
    result.dataYol = fleetDatabaseName(request.now);
    result.catalogPath = catalog::catalogPath(folder);
    const QString templateFolder = catalog::databasePath(folder, QStringLiteral("Bos_Data"));
    result.templatePath = catalog::databasePath(templateFolder, QStringLiteral("DATA.FDB"));
    // ".Fdb" exactly as the login opens it: on a case-sensitive file system any other
    // spelling would not be found.
    result.fleetPath = catalog::fleetPath(folder, result.dataYol);

    // Said in so many words: the lock file, the first thing written, would only fail to appear.
    if (!QFileInfo(folder).isWritable())
        throw SetupError(u"Veri klasörüne yazılamıyor: " + folder + u" (yazma izni yok ya da salt okunur)");
    const FolderLock lock(folder);
    for (const QString &leftover : {emptyLeftover(result.catalogPath, QStringLiteral("Katalog veritabanı")),
                                    emptyLeftover(result.templatePath, QStringLiteral("Boş şablon veritabanı"))}) {
        if (!leftover.isEmpty())
            result.replacedFiles.append(QDir::toNativeSeparators(leftover));
    }
    refuseExisting(result.fleetPath, QStringLiteral("Firma veritabanı"));
    removeLeftovers(result.replacedFiles);

    CreatedFiles created;
    makeFolder(templateFolder, created);
    createFromScript(result.templatePath, db::fleetSchemaScript(), QStringLiteral("Boş şablon veritabanı"), created);
    copyTemplate(result.templatePath, result.fleetPath, created);
    createFromScript(result.catalogPath, db::catalogSchemaScript(), QStringLiteral("Katalog veritabanı"), created);
    addFirstCompanyAndUser(result.catalogPath, request, result.dataYol);
    result.settingsPath = writeDatabaseFolderSetting(programDir, folder, created);
    created.keep();
    return result;
}

} // namespace pelvo::setup
