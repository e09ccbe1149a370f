#pragma once

#include "catalog/forms/definition_form.h"

namespace pelvo::catalog {

class CatalogModule;
class CompanyDefinitions;

// The company definitions "Firma Bilgisi": the companies of the catalog, a new company with
// its own database, and the data of a company. Companies are never deleted here.
class CompanyForm : public DefinitionForm {
    Q_OBJECT
public:
    // The database folder is read from Db_Ayar.ini in `programFolder` each time the form is shown.
    CompanyForm(CatalogModule &catalog, const QString &programFolder, QWidget *parent);

protected:
    void showEvent(QShowEvent *event) override;

private:
    CompanyDefinitions &companies() const;

    QString m_programFolder;
};

} // namespace pelvo::catalog
