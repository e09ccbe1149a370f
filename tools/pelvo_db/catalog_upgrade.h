#pragma once

#include <QString>

namespace pelvo::setup {

// What bringing an older catalog up to date did.
struct CatalogUpgradeResult {
    QString catalogPath;
    int passwordWidthBefore = 0; // characters KULLANICI.SIFRE held
    int passwordWidthAfter = 0;  // the same after the upgrade; equal when nothing was widened
    int hashedUsers = 0;         // plain passwords replaced by their hash
};

// Brings the catalog in `dataDir` up to date: widens KULLANICI.SIFRE where it is too narrow
// for a password hash, then replaces every plain password by its hash in one transaction
// that is withdrawn whole if any row cannot be written. Empty passwords (no one can log in
// with one) and hashes are left as they are; a second run changes nothing. Throws
// SetupError naming the catalog and what failed.
CatalogUpgradeResult upgradeCatalog(const QString &dataDir);

} // namespace pelvo::setup
