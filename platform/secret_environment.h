#pragma once

#include <QString>

#include <optional>

namespace pelvo::platform {

// Deployment secrets arrive in environment variables: ISC_PASSWORD (the Firebird client's
// convention for a server's SYSDBA) and PELVO_PASSWORD (pelvo-db's first user). Every
// program the process starts would inherit them, so they are moved out of the environment
// into the process's memory: by main() before anything else runs, and again before a
// program is started, should one have been set since.
void takeSecretsFromEnvironment();

// The value the secret `name` had when it was taken from the environment; nothing where
// it was not set, or is not one of the secrets above.
std::optional<QString> environmentSecret(const char *name);

} // namespace pelvo::platform
