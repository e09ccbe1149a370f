#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace pelvo::catalog {

// How a new company's database comes into being. In a folder of this workstation it is a
// byte copy of the empty template Bos_Data/DATA.FDB. A server's folder ("host:path")
// cannot be written from here, so there the server creates the file and the fleet schema
// that built the template is run on it.
enum class FleetDatabaseRoute { CopyTemplate, CreateFromSchema };
FleetDatabaseRoute fleetDatabaseRoute(const QString &databaseFolder);

// A new company's database could not be made; the text says what failed and where.
class FleetDatabaseError : public std::runtime_error {
public:
    explicit FleetDatabaseError(const QString &message);
};

// A new company's database in the database folder, made and verified to open as a fleet
// database. Unless keep() is called, it is deleted again when this object goes, so that a
// company that is not saved leaves no file behind.
class NewFleetDatabase {
public:
    // The file is named from `moment` (fleetDatabaseName). When that name is taken, by a
    // file in the folder (in any case) or by a company's DATA_YOL in `namesInUse`, the
    // first free one of name_2, name_3, … is taken: an existing file is never overwritten.
    // Throws FleetDatabaseError when the file cannot be made or does not open.
    NewFleetDatabase(const QString &databaseFolder, const QDateTime &moment, const QStringList &namesInUse,
                     FleetDatabaseRoute route);
    ~NewFleetDatabase();
    NewFleetDatabase(const NewFleetDatabase &) = delete;
    NewFleetDatabase &operator=(const NewFleetDatabase &) = delete;

    // The company's DATA_YOL.
    QString name() const { return m_name; }
    QString path() const { return m_path; }

    // The company that names the database is saved: the database stays.
    void keep() { m_kept = true; }

private:
    void choosePath(const QString &databaseFolder, const QDateTime &moment, const QStringList &namesInUse);
    bool isTaken(const QString &path) const;
    void copyTemplate(const QString &databaseFolder);
    void createFromSchema();
    void verifyOpens() const;
    void remove() const;

    QString m_name;
    QString m_path;
    bool m_remote = false;
    bool m_made = false;
    bool m_kept = false;
};

} // namespace pelvo::catalog
