#pragma once

#include <QDateTime>
#include <QString>

namespace pelvo::catalog {

// A company's database name for a moment: four-digit year, hours, minutes and seconds
// joined by "_" (no day or month), e.g. "2008_22_10_29".
QString fleetDatabaseName(const QDateTime &moment);

// The file at `path` in whatever case it is spelt; empty when there is none. A database
// file that differs only in case is the same file on Windows, and a copy carried there
// later would collide: it counts as existing.
QString existingFileInAnyCase(const QString &path);

} // namespace pelvo::catalog
