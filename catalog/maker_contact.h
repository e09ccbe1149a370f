#pragma once

#include <QString>
#include <QUrl>

// The maker's details shown on the login form and in the about box, and the addresses the
// help commands open. Deployment values: change them here and nowhere else.
namespace pelvo::catalog::maker {

// "Velsa": the maker's brand, which also stands before the program's name.
inline QString brand() { return QStringLiteral("Velsa"); }
inline QString name() { return brand() + u" Yazılım"; }
inline QString telephone() { return QStringLiteral("0 (232) 000 00 00"); }
inline QString mobile() { return QStringLiteral("0 (532) 000 00 00"); }
inline QString webAddress() { return QStringLiteral("www.velsa.com.tr"); }
inline QString supportMail() { return QStringLiteral("destek@velsa.com.tr"); }

inline QUrl webPage() { return QUrl(u"http://" + webAddress()); }

// A new mail to the support address with `subject` and an empty body.
QUrl mailTo(const QString &subject);

} // namespace pelvo::catalog::maker
