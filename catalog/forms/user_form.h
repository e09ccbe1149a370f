#pragma once

#include "catalog/forms/definition_form.h"

namespace pelvo::catalog {

class CatalogModule;
class UserDefinitions;

// The user definitions "Kullanıcı Bilgisi": the users of the catalog, added, changed and
// deleted. A password is never shown: the list shows placeholders, the editor starts empty
// and keeps the stored password unless a new one is typed.
class UserForm : public DefinitionForm {
    Q_OBJECT
public:
    UserForm(CatalogModule &catalog, QWidget *parent);

private:
    // "Kullanıcı Sil"
    void remove();
    UserDefinitions &users() const;
};

} // namespace pelvo::catalog
