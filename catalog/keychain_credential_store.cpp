#include "catalog/keychain_credential_store.h"

#include <QEventLoop>
#include <QTimer>

#include <qt6keychain/keychain.h>

namespace pelvo::catalog {

namespace {

// Long enough for a keyring that answers, short enough that a hanging one does not hold
// up the login noticeably.
constexpr int kJobTimeoutMs = 3000;

// Starts the job and waits for it; false on any error or time-out. A job that times out
// is left to finish (and delete itself) on its own; `onSuccess` is then never called.
template <typename OnSuccess> bool runJob(QKeychain::Job *job, OnSuccess onSuccess)
{
    QEventLoop loop;
    bool done = false;
    bool succeeded = false;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job *finished) {
        done = true;
        succeeded = finished->error() == QKeychain::NoError;
        if (succeeded)
            onSuccess();
        loop.quit();
    });
    QTimer::singleShot(kJobTimeoutMs, &loop, &QEventLoop::quit);
    job->setAutoDelete(true);
    job->setInsecureFallback(false); // never a plain-text file instead of the keyring
    job->start();
    if (!done) // a backend may report at once, before the loop runs
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return succeeded;
}

} // namespace

KeychainCredentialStore::KeychainCredentialStore(const QString &service) : m_service(service) {}

std::optional<QString> KeychainCredentialStore::readPassword(const QString &key)
{
    auto *job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(key);
    QString password;
    if (!runJob(job, [&] { password = job->textData(); }))
        return std::nullopt;
    return password;
}

bool KeychainCredentialStore::writePassword(const QString &key, const QString &password)
{
    auto *job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(key);
    job->setTextData(password);
    return runJob(job, [] {});
}

void KeychainCredentialStore::removePassword(const QString &key)
{
    auto *job = new QKeychain::DeletePasswordJob(m_service);
    job->setKey(key);
    runJob(job, [] {});
}

} // namespace pelvo::catalog
