#pragma once

#include "catalog/definition_session.h"
#include "catalog/new_fleet_database.h"

namespace pelvo::catalog {

// Defining companies on Tbl_Firma_Tanim. Saving a new company makes its database first
// (NewFleetDatabase: never over an existing file, verified to open) and commits the row
// with its DATA_YOL only then; when anything fails, neither the row nor the file is kept.
// A changed company keeps its DATA_YOL and its file. Companies are never deleted.
class CompanyDefinitions : public DefinitionSession {
public:
    explicit CompanyDefinitions(CatalogModule &catalog);

    // The folder new databases go to, read when the form is shown; the route follows from
    // it unless set afterwards with setRoute().
    void setDatabaseFolder(const QString &folder);
    void setRoute(FleetDatabaseRoute route) { m_route = route; }

protected:
    void check() override;
    std::function<void()> complete() override;

private:
    QStringList namesInUse() const;

    QString m_databaseFolder;
    FleetDatabaseRoute m_route = FleetDatabaseRoute::CopyTemplate;
};

} // namespace pelvo::catalog
