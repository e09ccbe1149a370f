/*
 * Keeps passwords in a hash keyed by name. While marked unavailable, reads return nothing, writes
 * fail and removals do nothing, and the stored entries stay as they were.
 */
#include "catalog/memory_credential_store.h"

namespace pelvo::catalog {

std::optional<QString> MemoryCredentialStore::readPassword(const QString &key)
{
    if (!m_available || !m_entries.contains(key))
        return std::nullopt;
    return m_entries.value(key);
}

bool MemoryCredentialStore::writePassword(const QString &key, const QString &password)
{
    if (!m_available)
        return false;
    m_entries.insert(key, password);
    return true;
}

void MemoryCredentialStore::removePassword(const QString &key)
{
    if (m_available)
        m_entries.remove(key);
}

} // namespace pelvo::catalog
