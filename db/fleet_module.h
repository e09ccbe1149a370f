#pragma once

#include "db/connection.h"
#include "db/dataset.h"
#include "db/statement.h"
#include "db/transaction.h"

#include <QObject>

namespace pelvo::db {

// The fleet data module: the one way into a company's fleet database. It holds the
// connection, its two transactions, every named dataset the lists and forms share, and the
// general query. A dataset is its own data source: a detail names its master dataset, and a
// grid binds to a dataset.
class FleetModule : public QObject {
    Q_OBJECT
public:
    explicit FleetModule(QObject *parent = nullptr);
    ~FleetModule() override;

    QList<Dataset *> datasets() const;

    Connection Database;
    db::Transaction Transaction;
    db::Transaction Transaction2;

    Dataset Tbl_Arac_Kart;
    Dataset Tbl_Arac_Liste;
    Dataset Tbl_Arac_Lastik;
    Dataset Tbl_ALastik_Hareket;
    Dataset Tbl_Lastik_Tarihce;
    Dataset Tbl_Lastik_Kart;
    Dataset Tbl_Lastik_Kart1;
    Dataset Tbl_Lastik_Hareket;
    Dataset Tbl_Lastik_Envanter;
    Dataset Tbl_ELAstik_Hareket;
    Dataset Tbl_LH;
    Dataset Tbl_Olcum_Fis;
    Dataset Tbl_Olcum;
    Dataset Tbl_Olcum_Rapor;
    Dataset Tbl_Rapor;
    Dataset Tbl_Arac_Tipi;
    Dataset Tbl_Lastik_Marka;
    Dataset Tbl_Lastik_Model;
    Dataset Tbl_Lastik_Ebat;
    Dataset Tbl_Lastik_Desen;
    Dataset Tbl_Lastik_Tipi;
    Dataset Tbl_Lastik_Pozisyon;

    // The general query: forms set its text, parameters, and run it.
    Statement Tbl_Sorgu;
};

// The select statements the fleet lists bind to (their column names and aliases).
namespace fleet_sql {
extern const char *const kTyreMovementsWithVehicle; // Tbl_ALastik_Hareket, Tbl_ELAstik_Hareket
extern const char *const kMovementList;             // Tbl_LH
extern const char *const kVehicleTyreHistory;       // Tbl_Lastik_Tarihce
extern const char *const kMeasurementLines;         // Tbl_Olcum
extern const char *const kMeasurementReport;        // Tbl_Olcum_Rapor
} // namespace fleet_sql

} // namespace pelvo::db
