#pragma once

#include <QString>
#include <QVector>

#include <stdexcept>

namespace Firebird {
class IStatus;
}

namespace pelvo::db {

// Every failure that comes back from the database client, with the server's own text.
// `code()` is the first error code of the status vector (for example 335544336 for a
// lock conflict); `codes()` holds every one, since the server often sends a chain.
class DbError : public std::runtime_error {
public:
    DbError(const QString &message, int code = 0, QVector<int> codes = {});

    static DbError fromStatus(const Firebird::IStatus *status);

    QString message() const { return m_message; }
    int code() const { return m_code; }
    const QVector<int> &codes() const { return m_codes; }
    bool hasCode(int code) const { return m_codes.contains(code); }
    // The server went away under an attachment (stopped, restarted, the network cut): the
    // attachment and its uncommitted work are gone, and only a new connection goes on.
    bool isConnectionLost() const;

private:
    QString m_message;
    int m_code = 0;
    QVector<int> m_codes;
};

} // namespace pelvo::db
