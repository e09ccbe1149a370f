#pragma once

#include "db/connection.h"
#include "db/dataset.h"
#include "db/transaction.h"

#include <QObject>

namespace pelvo::catalog {

// The company catalog module: the connection to FIRMA.FDB, its one transaction, and the
// company and user datasets. Both tables draw keys from GEN_FIRMA_TANIM_ID.
class CatalogModule : public QObject {
    Q_OBJECT
public:
    explicit CatalogModule(QObject *parent = nullptr);
    ~CatalogModule() override;

    // Closes the connection if open, sets the path and connects.
    void connectTo(const QString &databasePath);

    db::Connection IBDatabase;
    db::Transaction IBTransaction;
    db::Dataset Tbl_Firma_Tanim;
    db::Dataset Tbl_Kullanici;
    db::Dataset Tbl_Firmalar;
    db::Dataset Tbl_Kullanicilar;
};

// The report module: exists for the life of the process; nothing uses it yet.
class ReportModule : public QObject {
    Q_OBJECT
public:
    explicit ReportModule(QObject *parent = nullptr);
};

} // namespace pelvo::catalog
