#pragma once

#include "catalog/credential_store.h"

#include <QHash>

namespace pelvo::catalog {

// A credential store held in memory, for tests; `setAvailable(false)` makes it behave like
// a desktop without a working keyring.
class MemoryCredentialStore : public CredentialStore {
public:
    std::optional<QString> readPassword(const QString &key) override;
    bool writePassword(const QString &key, const QString &password) override;
    void removePassword(const QString &key) override;

    void setAvailable(bool available) { m_available = available; }
    const QHash<QString, QString> &entries() const { return m_entries; }

private:
    QHash<QString, QString> m_entries;
    bool m_available = true;
};

} // namespace pelvo::catalog
