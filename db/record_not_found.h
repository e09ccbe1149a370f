#pragma once

#include <QString>

#include <stdexcept>

namespace pelvo::db {

// The record a command is to work on is not there (its list is empty, or another workstation
// has deleted it): something to tell the user, not a failure of the database.
class RecordNotFound : public std::runtime_error {
public:
    explicit RecordNotFound(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}

    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace pelvo::db
