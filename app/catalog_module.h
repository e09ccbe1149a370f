#pragma once

#include "db/connection.h"
#include "db/dataset.h"
#include "db/transaction.h"

#include <QObject>

namespace pelvo::app {

// The company catalog module: the connection to FIRMA.FDB, its one transaction, and the
// company and user datasets. Both tables draw keys from GEN_FIRMA_TANIM_ID.
class TFrm_DataModule_Firma : public QObject {
    Q_OBJECT
public:
    explicit TFrm_DataModule_Firma(QObject *parent = nullptr);
    ~TFrm_DataModule_Firma() override;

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
class TFrm_DataModule_Rapor : public QObject {
    Q_OBJECT
public:
    explicit TFrm_DataModule_Rapor(QObject *parent = nullptr);
};

} // namespace pelvo::app
