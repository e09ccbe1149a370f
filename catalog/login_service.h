#pragma once

#include "catalog/catalog_module.h"
#include "db/fleet_module.h"

#include <QString>
#include <QStringList>

namespace pelvo::catalog {

enum class LoginOutcome {
    Silent,          // unknown company, or an empty user name or password: nothing is shown
    WrongUser,       // "Yanlış Kullanıcı Adı"
    WrongPassword,   // "Yanlış Şifre"
    FleetOpenFailed, // the company's database could not be opened; message holds the client's text
    Success,
};

struct LoginResult {
    LoginOutcome outcome = LoginOutcome::Silent;
    QString message;
    QString fleetPath;    // the fleet database tried (FleetOpenFailed) or opened (Success)
    QString companyTitle; // the company's `UNVANI`, printed atop its lists (Success)
    // Set, once per service, when the right password was still stored in clear and could not
    // be replaced by its hash: what failed and what the administrator can do about it.
    QString notice;
};

// The login's checks against the company catalog, without widgets.
class LoginService {
public:
    LoginService(CatalogModule &catalog, db::FleetModule &fleet);

    // Connects the catalog in `databaseFolder` and returns every company code, in select
    // order, neither sorted nor de-duplicated. A catalog that cannot be opened or read (a
    // file without the company tables) throws StartupError naming its path, followed by the
    // client's text.
    QStringList openCatalog(const QString &databaseFolder);
    QString databaseFolder() const { return m_databaseFolder; }

    // Checks company, user and password against the catalog as it is now; on success the
    // fleet module's Database is connected to the company's database.
    LoginResult tryLogin(const QString &company, const QString &user, const QString &password);

private:
    QStringList companyCodes();
    bool passwordMatches(const QString &typed, QString &notice);
    QString upgradeToHash(qint64 userId, const QString &password);

    CatalogModule &m_catalog;
    db::FleetModule &m_fleet;
    QString m_databaseFolder;
    bool m_noticeGiven = false;
};

} // namespace pelvo::catalog
