#pragma once

#include <QString>

#include <stdexcept>

namespace pelvo::catalog {

// A failure that ends the program before the login can be shown (no settings file, no
// catalog); its message names the file or path that failed.
class StartupError : public std::runtime_error {
public:
    explicit StartupError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace pelvo::catalog
