/*
 * Builds the company catalog module: one connection, one transaction over it, and four datasets on
 * that transaction. Two are defined with a table and the shared generator; the other two are
 * defined with only their select. connectTo points the connection at a new path, and the
 * destructor closes it.
 */
#include "catalog/catalog_module.h"

#include "db/db_error.h"

namespace pelvo::catalog {

namespace {
const QString kGenerator = QStringLiteral("GEN_FIRMA_TANIM_ID");
}

// The initialiser order depends on the header's member order: the transaction is built over
// IBDatabase and each dataset over IBTransaction, so the connection must stay declared first.
CatalogModule::CatalogModule(QObject *parent)
    : QObject(parent), IBDatabase(this), IBTransaction(IBDatabase),
      Tbl_Firma_Tanim(IBTransaction, QStringLiteral("Tbl_Firma_Tanim"), this),
      Tbl_Kullanici(IBTransaction, QStringLiteral("Tbl_Kullanici"), this),
      Tbl_Firmalar(IBTransaction, QStringLiteral("Tbl_Firmalar"), this),
      Tbl_Kullanicilar(IBTransaction, QStringLiteral("Tbl_Kullanicilar"), this)
{
    setObjectName(QStringLiteral("TFrm_DataModule_Firma"));
    Tbl_Firma_Tanim.define(QStringLiteral("SELECT * FROM FIRMA_TANIM"), QStringLiteral("FIRMA_TANIM"), kGenerator);
    Tbl_Kullanici.define(QStringLiteral("select * from kullanici"), QStringLiteral("KULLANICI"), kGenerator);
    Tbl_Firmalar.define(QStringLiteral("SELECT * FROM FIRMA_TANIM"));
    Tbl_Kullanicilar.define(QStringLiteral("select * from kullanici"));
}

CatalogModule::~CatalogModule()
{
    // A destructor must not let an exception out, so a failed close is only logged.
    try {
        IBDatabase.disconnect();
    } catch (const db::DbError &error) {
        qWarning("Company catalog: closing failed: %s", qUtf8Printable(error.message()));
    }
}

void CatalogModule::connectTo(const QString &databasePath)
{
    // Disconnecting first lets the module be pointed at another file after an earlier connect.
    IBDatabase.disconnect();
    IBDatabase.setDatabasePath(databasePath);
    IBDatabase.connect();
}

ReportModule::ReportModule(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("TFrm_DataModule_Rapor"));
}

} // namespace pelvo::catalog
