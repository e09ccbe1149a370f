/*
 * Reads and writes the remembered login of Acilis.ini, keeping the password in the credential
 * store rather than in the file. load takes the tick, company and user from the ini, and the
 * password from a legacy SIFRE value when one is there, else from the credential store. save first
 * settles the credential store for the previous and the new user, then rewrites the section with
 * SIFRE empty.
 */
#include "catalog/remembered_login.h"

#include "catalog/password_codec.h"
#include "platform/ini_file.h"

#include <QFileInfo>

namespace pelvo::catalog {

namespace {
const QString kSection = QStringLiteral("ACILIS");
const QString kRemember = QStringLiteral("ANIMSA");
const QString kCompany = QStringLiteral("FIRMA");
const QString kUser = QStringLiteral("KULLANICI");
const QString kLegacyPassword = QStringLiteral("SIFRE");
const QString kTrue = QStringLiteral("True");
const QString kFalse = QStringLiteral("False");
} // namespace

RememberedLoginStore::RememberedLoginStore(const QString &settingsFolder, CredentialStore &credentials)
    : m_settingsFolder(settingsFolder), m_credentials(credentials)
{
}

QString RememberedLoginStore::iniPath() const { return m_settingsFolder + u"/Acilis.ini"; }

// One entry per installation and user, so that two installations on one desktop keep
// their remembered passwords apart.
QString RememberedLoginStore::credentialKey(const QString &user) const
{
    // The absolute path gives the same key whether the settings folder was given relative or
    // absolute.
    return user + u'@' + QFileInfo(iniPath()).absoluteFilePath();
}

RememberedLogin RememberedLoginStore::load()
{
    RememberedLogin login;
    platform::IniFile ini;
    if (!ini.load(iniPath()))
        return login;
    login.remember = ini.value(kSection, kRemember) == kTrue;
    login.company = ini.value(kSection, kCompany);
    login.user = ini.value(kSection, kUser);
    // A legacy SIFRE value takes precedence over the credential store and is read even when
    // remembering is not ticked.
    if (const QString legacy = ini.value(kSection, kLegacyPassword); !legacy.isEmpty())
        login.password = DecodePassword(legacy);
    else if (login.remember && !login.user.isEmpty())
        login.password = m_credentials.readPassword(credentialKey(login.user)).value_or(QString());
    return login;
}

void RememberedLoginStore::save(const RememberedLogin &login)
{
    platform::IniFile ini;
    // The file as it stands is read so that the previously remembered user is known below.
    ini.load(iniPath()); // a missing file is written anew

    const QString previousUser = ini.value(kSection, kUser);
    // The previous user's password is forgotten when remembering is turned off or the user
    // changed, so no stored password outlives its entry in the file.
    if (!previousUser.isEmpty() && (!login.remember || previousUser != login.user))
        m_credentials.removePassword(credentialKey(previousUser));
    if (login.remember && !login.user.isEmpty())
        m_credentials.writePassword(credentialKey(login.user), login.password);

    ini.setValue(kSection, kRemember, login.remember ? kTrue : kFalse);
    ini.setValue(kSection, kCompany, login.remember ? login.company : QString());
    ini.setValue(kSection, kUser, login.remember ? login.user : QString());
    ini.setValue(kSection, kLegacyPassword,
                 QString()); // the password lives in the credential store
    // A failed write is only logged: the caller gets no error, and the credential store has
    // already been changed above.
    if (!ini.save(iniPath()))
        qWarning("Remembered login not written to %s: %s", qUtf8Printable(iniPath()),
                 qUtf8Printable(ini.errorString()));
}

} // namespace pelvo::catalog
