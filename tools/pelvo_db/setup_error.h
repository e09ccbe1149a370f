#pragma once

#include <QString>

#include <stdexcept>

namespace pelvo::setup {

// A failure of pelvo-db, told in one line that names what failed and the path or code
// concerned. The command-line tool prints it and exits with a non-zero status.
class SetupError : public std::runtime_error {
public:
    explicit SetupError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// A command line that cannot be understood; the tool exits with status 2.
class UsageError : public SetupError {
public:
    using SetupError::SetupError;
};

// Runs `work`; a database error is re-thrown as a SetupError that says what was being done
// (`what`) and to which file, with the server's text joined into one line.
template <typename Work>
auto withDatabaseContext(const QString &what, const QString &path, Work &&work) -> decltype(work());

// The server's messages span several lines; one line is easier to read in a terminal log.
QString singleLine(const QString &text);

} // namespace pelvo::setup

#include "db/db_error.h"

namespace pelvo::setup {

template <typename Work>
auto withDatabaseContext(const QString &what, const QString &path, Work &&work) -> decltype(work())
{
    try {
        return work();
    } catch (const db::DbError &error) {
        throw SetupError(what + u": " + path + u": " + singleLine(error.message()));
    }
}

} // namespace pelvo::setup
