/*
 * Builds DbError from a client status vector. The formatted text becomes the message and each
 * error code in the vector is collected. When those codes show a lost or unreachable server, a
 * Turkish explanation for the user goes before the client's own text. isConnectionLost() later
 * checks the same code list.
 */
#include "db/db_error.h"

#include "db/firebird_client.h"

#include <firebird/Interface.h>

#include <algorithm>

namespace pelvo::db {

namespace {

// The codes of an attachment whose server is gone; the client's texts for them say nothing
// a user can act on.
const int kConnectionLost[] = {isc_net_read_err, isc_net_write_err, isc_conn_lost, isc_lost_db_connection,
                               isc_att_shutdown};

bool lostConnection(const QVector<int> &codes)
{
    return std::any_of(std::begin(kConnectionLost), std::end(kConnectionLost),
                       [&](int code) { return codes.contains(code); });
}

} // namespace

DbError::DbError(const QString &message, int code, QVector<int> codes)
    : std::runtime_error(message.toStdString()), m_message(message), m_code(code), m_codes(std::move(codes))
{
    // A lone code still counts for hasCode() and isConnectionLost(): DbError("x", 335544336) gets
    // codes {335544336}, while code 0 adds nothing.
    if (m_codes.isEmpty() && code != 0)
        m_codes.append(code);
}

DbError DbError::fromStatus(const Firebird::IStatus *status)
{
    char text[2048] = {};
    FirebirdClient::util()->formatStatus(text, sizeof text, const_cast<Firebird::IStatus *>(status));

    QVector<int> codes;
    const intptr_t *v = status->getErrors();
    // The vector is kind/value pairs ending in isc_arg_end; only isc_arg_gds values are error
    // codes, and the rest are arguments to them.
    while (v && *v != isc_arg_end) {
        const intptr_t kind = v[0];
        if (kind == isc_arg_gds)
            codes.append(int(v[1]));
        // Every argument kind takes one value, except the counted string.
        v += (kind == isc_arg_cstring) ? 3 : 2;
    }
    QString message = QString::fromUtf8(text).trimmed();
    if (lostConnection(codes)) {
        message = u"Veritabanı sunucusuyla bağlantı koptu. Kaydedilmemiş işlemler sunucuya ulaşmadı; kaydedilmiş "
                  u"olanlar yerinde. Sunucu yeniden çalıştığında programı kapatıp yeniden açın.\n" +
                  message;
    } else if (codes.contains(isc_network_error)) {
        message =
            u"Veritabanı sunucusuna ulaşılamadı. Sunucunun çalıştığını ve ağ bağlantısını denetleyin.\n" + message;
    }
    // value(0) gives 0 for an empty list, so a status with no codes yields code() 0.
    return DbError(message, codes.value(0), codes);
}

bool DbError::isConnectionLost() const { return lostConnection(m_codes); }

} // namespace pelvo::db
