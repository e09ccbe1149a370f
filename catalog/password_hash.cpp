/*
 * Hashes and checks user passwords with libsodium's crypto_pwhash string form, whose output
 * carries its own salt and parameters, so checking needs only the stored string and the typed
 * text.
 */
#include "catalog/password_hash.h"

#include <sodium.h>

#include <stdexcept>

namespace pelvo::catalog {

namespace {

void initialiseSodium()
{
    // The function-local static runs sodium_init once per process; a failure is remembered and
    // thrown again on every later call.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not be initialised");
}

} // namespace

QString hashPassword(const QString &password)
{
    initialiseSodium();
    const QByteArray utf8 = password.toUtf8();
    // crypto_pwhash_str writes a null-terminated ASCII string here, read back as Latin-1 below.
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, utf8.constData(), quint64(utf8.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(hash);
}

bool isPasswordHash(const QString &stored) { return stored.startsWith(QStringLiteral("$argon2")); }

bool verifyPasswordHash(const QString &stored, const QString &typed)
{
    initialiseSodium();
    // A stored value that is not a hash never verifies here; a plain password is not compared by
    // this function.
    if (!isPasswordHash(stored))
        return false;
    const QByteArray hash = stored.toLatin1();
    const QByteArray utf8 = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(), quint64(utf8.size())) == 0;
}

} // namespace pelvo::catalog
