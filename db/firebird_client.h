#pragma once

#include <QString>

namespace Firebird {
class IMaster;
class IUtil;
class IProvider;
} // namespace Firebird

namespace pelvo::db {

// The process-wide entry into the Firebird client library. The first call prepares the
// embedded engine's environment (see engine_environment.h) before the library reads it.
class FirebirdClient {
public:
    static Firebird::IMaster *master();
    static Firebird::IUtil *util();
    static Firebird::IProvider *provider();
};

} // namespace pelvo::db
