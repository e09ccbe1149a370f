/*
 * Specialises the definition session for companies: check refuses a row with an empty company
 * code. When adding, complete prepares a new fleet database named against the DATA_YOL values
 * already listed, and writes its name into the row. It returns a step that keeps that file, and
 * the session runs it only after the commit.
 */
#include "catalog/company_definitions.h"

#include "catalog/catalog_module.h"
#include "platform/clock.h"

#include <memory>

namespace pelvo::catalog {

namespace {
const QString kDataYol = QStringLiteral("DATA_YOL");
}

CompanyDefinitions::CompanyDefinitions(CatalogModule &catalog) : DefinitionSession(catalog, catalog.Tbl_Firma_Tanim) {}

void CompanyDefinitions::setDatabaseFolder(const QString &folder)
{
    m_databaseFolder = folder;
    // The route is reset to the one derived from the folder, so a setRoute call only lasts if it
    // comes after this.
    m_route = fleetDatabaseRoute(folder);
}

void CompanyDefinitions::check()
{
    if (dataset().fieldByName(QStringLiteral("FIRMA_KODU")).asString().isEmpty())
        throw EntryRefused(QStringLiteral("Firma Kodu boş bırakılamaz"));
}

std::function<void()> CompanyDefinitions::complete()
{
    if (mode() != DefinitionMode::Adding)
        return {};
    // A shared_ptr lets the copyable std::function returned below hold the prepared database until
    // save runs keep() after the commit.
    auto database = std::make_shared<NewFleetDatabase>(m_databaseFolder, platform::Clock::now(), namesInUse(), m_route);
    dataset().edit();
    dataset().fieldByName(kDataYol).setAsString(database->name());
    return [database] { database->keep(); };
}

// Names other companies hold, though their files may be gone or out of reach.
QStringList CompanyDefinitions::namesInUse() const
{
    QStringList names;
    const int field = dataset().fieldIndex(kDataYol);
    // Every row of the list counts, so a new name avoids the names of all listed companies.
    for (int row = 0; row < dataset().recordCount(); ++row)
        names.append(dataset().value(row, field).toString());
    return names;
}

} // namespace pelvo::catalog
