#pragma once

#include <QString>

namespace pelvo::catalog {

// User passwords are kept in KULLANICI.SIFRE as a salted, slow hash (Argon2id), never in
// clear. The comparison keeps the exact meaning of a plain one: case and every blank count.
QString hashPassword(const QString &password);

// True when `stored` is such a hash (rather than a plain password of an older catalog).
bool isPasswordHash(const QString &stored);

// True when `typed` is the password `stored` was made from.
bool verifyPasswordHash(const QString &stored, const QString &typed);

} // namespace pelvo::catalog
