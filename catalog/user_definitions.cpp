/*
 * Lets users be edited in the catalog's KULLANICI table while passwords are stored only as hashes.
 * openList builds a select with two expression columns. check refuses a row without a name or
 * without any password. complete turns a typed new password into a hash in SIFRE before the row is
 * written.
 */
#include "catalog/user_definitions.h"

#include "catalog/catalog_module.h"
#include "catalog/password_hash.h"

namespace pelvo::catalog {

namespace {
const QString kPassword = QStringLiteral("SIFRE");
}

UserDefinitions::UserDefinitions(CatalogModule &catalog) : DefinitionSession(catalog, catalog.Tbl_Kullanici) {}

// The two extra columns are expressions: the dataset never writes them back.
void UserDefinitions::openList()
{
    db::Dataset &users = dataset();
    users.clearSelect();
    // The select is built line by line, and the trailing comma joins this line to the next.
    users.addSelectLine(u"SELECT KULLANICI.*, CAST(NULL AS VARCHAR(255)) AS " + newPasswordField() + u',');
    // A user with an empty or NULL SIFRE shows NULL, any other shows the placeholder, so the hash
    // never reaches the list.
    users.addSelectLine(u"IIF(COALESCE(KULLANICI.SIFRE, '') = '', NULL, '" + passwordPlaceholder() + u"') AS " +
                        shownPasswordField());
    users.addSelectLine(QStringLiteral("FROM KULLANICI"));
    users.prepare();
    users.open();
}

void UserDefinitions::removeCurrent() { dataset().remove(); }

QString UserDefinitions::newPassword() const { return dataset().fieldByName(newPasswordField()).asString(); }

void UserDefinitions::check()
{
    if (dataset().fieldByName(QStringLiteral("KULLANICI_ADI")).asString().isEmpty())
        throw EntryRefused(QStringLiteral("Kullanıcı Adı boş bırakılamaz"));
    // An existing user may keep the stored password by leaving the new one empty; a new user has
    // none stored and must type one.
    if (newPassword().isEmpty() && dataset().fieldByName(kPassword).asString().isEmpty())
        throw EntryRefused(QStringLiteral("Şifre boş bırakılamaz"));
}

std::function<void()> UserDefinitions::complete()
{
    const QString typed = newPassword();
    if (typed.isEmpty())
        return {};
    // Dataset::edit returns at once when the row is already being edited or inserted, so this
    // works for new and changed users alike.
    dataset().edit();
    dataset().fieldByName(kPassword).setAsString(hashPassword(typed));
    // Clearing the typed column means a second complete on the same row finds nothing typed and
    // keeps the hash.
    dataset().fieldByName(newPasswordField()).clear();
    return {};
}

} // namespace pelvo::catalog
