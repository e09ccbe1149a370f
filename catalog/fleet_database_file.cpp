/*
 * Names a new company database after a moment, and finds an existing file even when its spelling
 * differs only in case: QDir name filters ignore case unless CaseSensitive is passed.
 */
#include "catalog/fleet_database_file.h"

#include <QDir>
#include <QFileInfo>

namespace pelvo::catalog {

QString fleetDatabaseName(const QDateTime &moment) { return moment.toString(QStringLiteral("yyyy_HH_mm_ss")); }

QString existingFileInAnyCase(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists())
        return path;
    const QStringList sameName = info.dir().entryList({info.fileName()}, QDir::AllEntries | QDir::Hidden);
    return sameName.isEmpty() ? QString() : info.dir().filePath(sameName.first());
}

} // namespace pelvo::catalog
