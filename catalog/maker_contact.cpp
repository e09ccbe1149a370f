#include "catalog/maker_contact.h"

#include <QUrlQuery>

namespace pelvo::catalog::maker {

QUrl mailTo(const QString &subject)
{
    QUrl url(u"mailto:" + supportMail());
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), subject);
    // An empty, not a null, text: the link keeps its "&body=".
    query.addQueryItem(QStringLiteral("body"), QStringLiteral(""));
    url.setQuery(query);
    return url;
}

} // namespace pelvo::catalog::maker
