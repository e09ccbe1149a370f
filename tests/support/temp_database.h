#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QVariant>

namespace pelvo::test {

// A folder of its own for one test, removed afterwards, with fresh databases made from the
// program's own schema scripts.
class TempDatabase {
public:
    TempDatabase();

    QString folder() const { return m_dir.path(); }
    QString path(const QString &fileName) const { return m_dir.filePath(fileName); }

    // Creates `fileName` in the folder from the fleet (or catalog) schema; returns its path.
    QString createFleet(const QString &fileName = QStringLiteral("fleet.fdb")) const;
    QString createCatalog(const QString &fileName = QStringLiteral("FIRMA.FDB")) const;
    // A catalog as older installations made it: KULLANICI.SIFRE only `passwordWidth`
    // characters wide, too narrow for a hash.
    QString createOlderCatalog(int passwordWidth, const QString &fileName = QStringLiteral("FIRMA.FDB")) const;

private:
    QTemporaryDir m_dir;
};

// The first value `sql` returns as another workstation sees the database at `path`: only
// committed work.
QVariant committedScalar(const QString &path, const QString &sql);

} // namespace pelvo::test
