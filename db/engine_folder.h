#pragma once

#include <QString>

namespace pelvo::db {

// The program's own folder for the embedded engine: conf/ holds the configuration the
// engine reads and the character-set code it loads at its start, lock/ the lock files every
// process of the program shares. Code loaded from there runs inside the program, so the
// folder must be reachable by this user alone, and every file in conf/ must hold exactly
// what the program puts there.
struct EngineFolder {
    QString config;
    QString lock;
};

// <the user's private base>/pelvo-firebird: the program, pelvo-db and the tests of one
// user all meet there.
QString defaultEngineFolder();

// Makes `base` and its two folders (or checks existing ones: this user's, writable by no
// one else) and writes every file of conf/ that does not hold exactly its contents. Throws
// DbError naming the folder or file and what is wrong.
EngineFolder prepareEngineFolder(const QString &base);

} // namespace pelvo::db
