#pragma once

#include "catalog/credential_store.h"

namespace pelvo::catalog {

// The desktop's credential store (Secret Service, KWallet, Windows Credential Manager,
// macOS Keychain) through QtKeychain. Its jobs are asynchronous; each one is waited for
// in a local event loop with a short time-out, so a missing or locked keyring costs a
// moment at most and simply means "no store". The service name is a stored key, not the
// program's shown name: passwords saved under it must still be found after a rename.
class KeychainCredentialStore : public CredentialStore {
public:
    explicit KeychainCredentialStore(const QString &service = QStringLiteral("Velsa Pelvo"));

    std::optional<QString> readPassword(const QString &key) override;
    bool writePassword(const QString &key, const QString &password) override;
    void removePassword(const QString &key) override;

private:
    QString m_service;
};

} // namespace pelvo::catalog
