#include "db/engine_folder.h"

#include "db/db_error.h"
#include "platform/private_folder.h"
#include "platform/system_error.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace pelvo::db {

namespace {

// Where the Debian packages put the engine's own files (character sets, messages).
const char *const kInstalledRoots[] = {
    "/usr/lib/x86_64-linux-gnu/firebird/3.0",
    "/usr/lib/aarch64-linux-gnu/firebird/3.0",
    "/usr/lib/firebird/3.0",
    "/opt/firebird",
};

// The engine's own files, copied from the installation (the engine refuses a linked one).
const char *const kEngineFiles[] = {"intl/libfbintl.so", "intl/fbintl.conf", "firebird.msg"};

const QByteArray kConfig = "# Written by Pelvo: every process of the program shares the engine.\n"
                           "ServerMode = SuperClassic\n"
                           "# 2048 pages of 8 KB per database: the default 256 makes large lists and\n"
                           "# bulk writes go to disk page by page.\n"
                           "DefaultDbCachePages = 2048\n";

QString installedRoot()
{
    for (const char *root : kInstalledRoots) {
        if (QFileInfo::exists(QString::fromLatin1(root) + QStringLiteral("/intl/libfbintl.so")))
            return QString::fromLatin1(root);
    }
    return {};
}

[[noreturn]] void fail(const QString &what) { throw DbError(u"Veritabanı motorunun klasörü kullanılamıyor.\n" + what); }

void requirePrivateFolder(const QString &path)
{
    const QString problem = platform::makePrivateFolder(path);
    if (!problem.isEmpty())
        fail(problem);
}

void removeFile(const QString &path)
{
    QFile file(path);
    if (!file.remove())
        fail(QStringLiteral("Dosya silinemedi (%1): %2").arg(platform::fileErrorText(file), path));
}

// Writes `contents` to `path` unless it already holds exactly that; atomic, so that a
// process starting at the same moment never reads half a file. A link is replaced, not
// written through: what it points to is no file of ours.
void writeIfDifferent(const QString &path, const QByteArray &contents)
{
    if (QFileInfo(path).isSymLink()) {
        removeFile(path);
    } else {
        QFile existing(path);
        if (existing.open(QIODevice::ReadOnly) && existing.readAll() == contents)
            return;
    }
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(contents) != contents.size() || !out.commit())
        fail(QStringLiteral("Dosya yazılamadı (%1): %2").arg(platform::fileErrorText(out), path));
}

// A file of the installation is copied; where the installation has none, no file of that
// name may stay for the engine to load.
void copyEngineFile(const QString &from, const QString &to)
{
    if (from.isEmpty() || !QFileInfo::exists(from)) {
        if (QFileInfo(to).exists() || QFileInfo(to).isSymLink())
            removeFile(to);
        return;
    }
    QFile source(from);
    const QByteArray contents = source.open(QIODevice::ReadOnly) ? source.readAll() : QByteArray();
    if (source.error() != QFileDevice::NoError || contents.size() != source.size())
        fail(QStringLiteral("Dosya okunamadı (%1): %2").arg(platform::fileErrorText(source), from));
    writeIfDifferent(to, contents);
}

} // namespace

QString defaultEngineFolder() { return platform::userPrivateBase() + QStringLiteral("/pelvo-firebird"); }

EngineFolder prepareEngineFolder(const QString &base)
{
    const EngineFolder folder{base + QStringLiteral("/conf"), base + QStringLiteral("/lock")};
    for (const QString &path : QStringList{base, folder.config, folder.config + QStringLiteral("/intl"), folder.lock})
        requirePrivateFolder(path);

    writeIfDifferent(folder.config + QStringLiteral("/firebird.conf"), kConfig);
    const QString root = installedRoot();
    for (const char *file : kEngineFiles) {
        const QString name = QString::fromLatin1(file);
        copyEngineFile(root.isEmpty() ? QString() : root + u'/' + name, folder.config + u'/' + name);
    }
    return folder;
}

} // namespace pelvo::db
