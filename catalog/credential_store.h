#pragma once

#include <QString>

#include <optional>

namespace pelvo::catalog {

// Where a remembered password is kept instead of a settings file. Every failure means
// "nothing stored" or "not stored": a credential store must never stand in the way of
// a login.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;
    virtual std::optional<QString> readPassword(const QString &key) = 0;
    // False when the password could not be stored.
    virtual bool writePassword(const QString &key, const QString &password) = 0;
    virtual void removePassword(const QString &key) = 0;
};

} // namespace pelvo::catalog
