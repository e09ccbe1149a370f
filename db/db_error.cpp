#include "db/db_error.h"

#include "db/firebird_client.h"

#include <firebird/Interface.h>

namespace pelvo::db {

DbError::DbError(const QString &message, int code, QVector<int> codes)
    : std::runtime_error(message.toStdString()), m_message(message), m_code(code), m_codes(std::move(codes))
{
    if (m_codes.isEmpty() && code != 0)
        m_codes.append(code);
}

DbError DbError::fromStatus(const Firebird::IStatus *status)
{
    char text[2048] = {};
    FirebirdClient::util()->formatStatus(text, sizeof text, const_cast<Firebird::IStatus *>(status));

    QVector<int> codes;
    const intptr_t *v = status->getErrors();
    while (v && *v != isc_arg_end) {
        const intptr_t kind = v[0];
        if (kind == isc_arg_gds)
            codes.append(int(v[1]));
        // Every argument kind takes one value, except the counted string.
        v += (kind == isc_arg_cstring) ? 3 : 2;
    }
    return DbError(QString::fromUtf8(text).trimmed(), codes.value(0), codes);
}

} // namespace pelvo::db
