#pragma once

#include "catalog/credential_store.h"

#include <QString>

namespace pelvo::catalog {

struct RememberedLogin {
    bool remember = false;
    QString company;
    QString user;
    QString password;
};

// The remembered login of Ayarlar/Acilis.ini, [ACILIS]: "ANIMSA", "FIRMA", "KULLANICI".
// The password is kept in the credential store, never in the file: "SIFRE" is always
// written empty. A non-empty "SIFRE" left by an older installation is still read (decoded)
// once, and cleared by the next save.
class RememberedLoginStore {
public:
    RememberedLoginStore(const QString &settingsFolder, CredentialStore &credentials);

    QString iniPath() const;

    // A missing file gives an empty, unticked login.
    RememberedLogin load();
    // Writes the file (creating it if needed): ticked keeps company and user and hands the
    // password to the credential store; cleared empties both and forgets the password.
    void save(const RememberedLogin &login);

private:
    QString credentialKey(const QString &user) const;

    QString m_settingsFolder;
    CredentialStore &m_credentials;
};

} // namespace pelvo::catalog
