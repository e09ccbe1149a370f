#pragma once

#include <QString>

namespace pelvo::db {

// The embedded engine reads its configuration from the folder named by the FIREBIRD
// environment variable and keeps its lock files in FIREBIRD_LOCK. Every process of the
// program (the program itself, pelvo-db, the tests) must agree on both, and the engine
// must run as SuperClassic, or two processes cannot open one database file at once.
//
// prepare() sets both variables to the program's own folder (see engine_folder.h), unless
// FIREBIRD is already set (an administrator's own configuration wins), and writes the
// configuration there. It is called by FirebirdClient before the client library is first
// used, and throws DbError, leaving both variables unset, when the folder is unfit.
class EngineEnvironment {
public:
    static void prepare();

    // The configuration and lock folders in force after prepare().
    static QString configDirectory();
    static QString lockDirectory();

    // True for a path that names a server ("host:path", "host/port:path"), false for a
    // plain file path, including a Windows drive path such as "C:\Pelvo\FIRMA.FDB".
    static bool isRemotePath(const QString &databasePath);

    // The engine sets its own SIGINT and SIGTERM handlers at the first attach, and they
    // leave the process running; the program's own (or the default) handlers are put back
    // when the guard ends.
    class SignalGuard {
    public:
        SignalGuard();
        ~SignalGuard();
        SignalGuard(const SignalGuard &) = delete;
        SignalGuard &operator=(const SignalGuard &) = delete;

    private:
        struct Saved;
        Saved *m_saved;
    };
};

} // namespace pelvo::db
