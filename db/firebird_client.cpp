/*
 * Hands out the client's master, util and provider interfaces, each fetched once into a
 * function-local static.
 */
#include "db/firebird_client.h"

#include "db/engine_environment.h"

#include <firebird/Interface.h>

namespace pelvo::db {

Firebird::IMaster *FirebirdClient::master()
{
    // Static initialization runs prepare() before the library is first reached; if prepare()
    // throws, the static stays unset and the next call tries again.
    static Firebird::IMaster *const instance = [] {
        EngineEnvironment::prepare();
        return Firebird::fb_get_master_interface();
    }();
    return instance;
}

Firebird::IUtil *FirebirdClient::util()
{
    static Firebird::IUtil *const instance = master()->getUtilInterface();
    return instance;
}

Firebird::IProvider *FirebirdClient::provider()
{
    static Firebird::IProvider *const instance = master()->getDispatcher();
    return instance;
}

} // namespace pelvo::db
