#include "platform/secret_environment.h"

#include <QHash>
#include <QMutex>

namespace pelvo::platform {

namespace {

const char *const kSecrets[] = {"ISC_PASSWORD", "PELVO_PASSWORD"};

struct TakenSecrets {
    QMutex mutex;
    QHash<QByteArray, QString> values;
};

TakenSecrets &taken()
{
    static TakenSecrets secrets;
    return secrets;
}

} // namespace

void takeSecretsFromEnvironment()
{
    TakenSecrets &secrets = taken();
    const QMutexLocker lock(&secrets.mutex);
    for (const char *name : kSecrets) {
        if (!qEnvironmentVariableIsSet(name))
            continue;
        // The first value read is the one the process was started with; a later one is
        // only kept away from child programs.
        if (!secrets.values.contains(name))
            secrets.values.insert(name, qEnvironmentVariable(name));
        qunsetenv(name);
    }
}

std::optional<QString> environmentSecret(const char *name)
{
    takeSecretsFromEnvironment();
    TakenSecrets &secrets = taken();
    const QMutexLocker lock(&secrets.mutex);
    const auto found = secrets.values.constFind(name);
    if (found == secrets.values.constEnd())
        return std::nullopt;
    return *found;
}

} // namespace pelvo::platform
