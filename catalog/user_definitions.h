#pragma once

#include "catalog/definition_session.h"

namespace pelvo::catalog {

// Defining users on Tbl_Kullanici. The list reads the stored password (a hash) only to
// write it back: what it shows is PASSWORD_SHOWN, a fixed row of placeholders whatever is
// stored. A password is typed into NEW_PASSWORD, never stored as typed: saving stores its
// hash in SIFRE, and keeps the stored one when nothing was typed.
class UserDefinitions : public DefinitionSession {
public:
    explicit UserDefinitions(CatalogModule &catalog);

    static QString newPasswordField() { return QStringLiteral("YENI_SIFRE"); }
    static QString shownPasswordField() { return QStringLiteral("SIFRE_GOSTERIM"); }
    static QString passwordPlaceholder() { return QStringLiteral("********"); }

    // Deletes the current user at once, uncommitted: the next commit of the catalog keeps
    // the deletion, a cancel brings the user back.
    void removeCurrent();

protected:
    void openList() override;
    void check() override;
    std::function<void()> complete() override;

private:
    QString newPassword() const;
};

} // namespace pelvo::catalog
