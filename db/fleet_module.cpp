/*
 * Builds the fleet data module: one connection, two transactions on it, and datasets that are each
 * bound to one transaction and given select text, a table name and a generator name, with some
 * linked to a master dataset. All setup runs in the constructor, first in the member initializers
 * and then in the body; the destructor disconnects, and datasets() lists the Dataset children. The
 * longer select texts live in fleet_sql, so lists that bind to their column names and aliases
 * share one copy.
 */
#include "db/fleet_module.h"

#include "db/db_error.h"

namespace pelvo::db {

namespace fleet_sql {

// The left outer join keeps movement rows with no matching ARAC row, whose PLAKA and MARKA then
// come back null; the ID parameter selects by LASTIK_ID.
const char *const kTyreMovementsWithVehicle =
    "select arac.plaka, arac.marka, lastik_hareket.*\n"
    "from lastik_hareket left outer join arac on (lastik_hareket.arac_id = arac.id)\n"
    "WHERE LASTIK_ID=:ID";

// Shared column list and joins for two selects. It ends in a newline, so a following literal
// starts a new line when the compiler joins them, and the undef below keeps the name out of later
// code.
#define PELVO_MOVEMENT_COLUMNS                                                                                         \
    "select lastik_hareket.*, arac.plaka, arac.marka as AMARKA, arac.model as AMODEL,\n"                               \
    "arac.tipi as ATIPI, lastik.marka as LMARKA, lastik.model as LMODEL, lastik.ebat,\n"                               \
    "lastik.desen, lastik.tip as LTIP, lastik.seri_no, lastik.dot_no,\n"                                               \
    "lastik.garanti_bitis_tarihi, lastik.garanti_bitis_km, lastik.tahmini_omur_km\n"                                   \
    "from lastik_hareket\n"                                                                                            \
    "left join arac on (lastik_hareket.arac_id = arac.id)\n"                                                           \
    "left join lastik on (lastik_hareket.lastik_id = lastik.id)\n"

// No WHERE clause: every movement row, oldest first by TARIH.
const char *const kMovementList = PELVO_MOVEMENT_COLUMNS "order by tarih";

const char *const kVehicleTyreHistory = PELVO_MOVEMENT_COLUMNS "WHERE lastik_hareket.ARAC_ID=:ID\n"
                                                               "order by lastik_hareket.tarih";

#undef PELVO_MOVEMENT_COLUMNS

// Lines of one OLCUM_FIS row, chosen by the id parameter, each with three columns from its LASTIK
// row.
const char *const kMeasurementLines = "select lastik_olcum.*, lastik.seri_no, lastik.dot_no, lastik.pozisyon\n"
                                      "from lastik_olcum left join lastik on (lastik_olcum.lastik_id = lastik.id)\n"
                                      "where olcum_fis_id=:id";

// No parameter: all measurement lines, grouped by OLCUM_FIS.ARAC_ID and then by TARIH; the
// A-prefixed aliases keep ARAC's MARKA and MODEL apart from LASTIK's.
const char *const kMeasurementReport =
    "select olcum_fis.tarih, olcum_fis.evrak_no, olcum_fis.personel, arac.plaka,\n"
    "arac.marka as amarka, arac.model as amodel, arac.tipi as atipi,\n"
    "lastik.marka, lastik.model, lastik.desen, lastik.ebat, lastik.tip, lastik.tahmini_omur_km,\n"
    "lastik.seri_no, lastik.dot_no, lastik.garanti_bitis_tarihi, lastik.garanti_bitis_km,\n"
    "lastik.satinalma_tarihi, lastik.satinalma_firma, lastik.firma_tel, lastik.fiyat,\n"
    "lastik.aciklama, lastik.pozisyon, lastik.durum, lastik.stok_durum, olcum_fis.arac_id,\n"
    "lastik_olcum.lastik_id, lastik_olcum.derinlik, lastik_olcum.basinc, lastik_olcum.km,\n"
    "lastik_olcum.motor_saat, lastik_olcum.SON_KM, lastik_olcum.SON_MOTOR_SAAT,\n"
    "lastik_olcum.FARK_KM, lastik_olcum.FARK_MOTOR_SAAT, lastik_olcum.ARAC_ID,\n"
    "lastik_olcum.olcum_fis_id, lastik_olcum.id\n"
    "from lastik_olcum\n"
    "left join olcum_fis on (lastik_olcum.olcum_fis_id = olcum_fis.id)\n"
    "left join arac on (olcum_fis.arac_id = arac.id)\n"
    "left join lastik on (lastik_olcum.lastik_id = lastik.id)\n"
    "order by olcum_fis.arac_id,olcum_fis.tarih";

} // namespace fleet_sql

namespace {

// Converts the UTF-8 source literals to QString for define().
QString sql(const char *text) { return QString::fromUtf8(text); }

} // namespace

// Members are built in their declaration order in the header, so Database exists before the two
// transactions, and both transactions exist before the datasets that take them; reordering the
// header would hand the datasets unbuilt objects. Only Tbl_Rapor uses Transaction2, and Tbl_Sorgu
// gets an empty name.
FleetModule::FleetModule(QObject *parent)
    : QObject(parent), Database(this), Transaction(Database), Transaction2(Database),
      Tbl_Arac_Kart(Transaction, QStringLiteral("Tbl_Arac_Kart"), this),
      Tbl_Arac_Liste(Transaction, QStringLiteral("Tbl_Arac_Liste"), this),
      Tbl_Arac_Lastik(Transaction, QStringLiteral("Tbl_Arac_Lastik"), this),
      Tbl_ALastik_Hareket(Transaction, QStringLiteral("Tbl_ALastik_Hareket"), this),
      Tbl_Lastik_Tarihce(Transaction, QStringLiteral("Tbl_Lastik_Tarihce"), this),
      Tbl_Lastik_Kart(Transaction, QStringLiteral("Tbl_Lastik_Kart"), this),
      Tbl_Lastik_Kart1(Transaction, QStringLiteral("Tbl_Lastik_Kart1"), this),
      Tbl_Lastik_Hareket(Transaction, QStringLiteral("Tbl_Lastik_Hareket"), this),
      Tbl_Lastik_Envanter(Transaction, QStringLiteral("Tbl_Lastik_Envanter"), this),
      Tbl_ELAstik_Hareket(Transaction, QStringLiteral("Tbl_ELAstik_Hareket"), this),
      Tbl_LH(Transaction, QStringLiteral("Tbl_LH"), this),
      Tbl_Olcum_Fis(Transaction, QStringLiteral("Tbl_Olcum_Fis"), this),
      Tbl_Olcum(Transaction, QStringLiteral("Tbl_Olcum"), this),
      Tbl_Olcum_Rapor(Transaction, QStringLiteral("Tbl_Olcum_Rapor"), this),
      Tbl_Rapor(Transaction2, QStringLiteral("Tbl_Rapor"), this),
      Tbl_Arac_Tipi(Transaction, QStringLiteral("Tbl_Arac_Tipi"), this),
      Tbl_Lastik_Marka(Transaction, QStringLiteral("Tbl_Lastik_Marka"), this),
      Tbl_Lastik_Model(Transaction, QStringLiteral("Tbl_Lastik_Model"), this),
      Tbl_Lastik_Ebat(Transaction, QStringLiteral("Tbl_Lastik_Ebat"), this),
      Tbl_Lastik_Desen(Transaction, QStringLiteral("Tbl_Lastik_Desen"), this),
      Tbl_Lastik_Tipi(Transaction, QStringLiteral("Tbl_Lastik_Tipi"), this),
      Tbl_Lastik_Pozisyon(Transaction, QStringLiteral("Tbl_Lastik_Pozisyon"), this), Tbl_Sorgu(Transaction, {}, this)
{
    setObjectName(QStringLiteral("TFrm_DataModule"));
    const QString arac = QStringLiteral("ARAC");
    const QString lastik = QStringLiteral("LASTIK");
    const QString hareket = QStringLiteral("LASTIK_HAREKET");

    Tbl_Arac_Kart.define(QStringLiteral("SELECT * FROM ARAC"), arac, QStringLiteral("GEN_ARAC_ID"));
    Tbl_Arac_Liste.define(QStringLiteral("SELECT * FROM ARAC"), arac);
    // STOK_DURUM='1' keeps only rows with that stock status for the given ID.
    Tbl_Arac_Lastik.define(QStringLiteral("SELECT * FROM LASTIK\nWHERE ARAC_ID=:ID AND STOK_DURUM='1'"), lastik,
                           QStringLiteral("GEN_LASTIK_ID"));
    // Every dataset given a master here has an ID parameter in its select: ARAC_ID for this one,
    // LASTIK_ID or ARAC_ID for the movement lists, and OLCUM_FIS_ID for Tbl_Olcum.
    Tbl_Arac_Lastik.setMaster(&Tbl_Arac_Liste);
    Tbl_ALastik_Hareket.define(sql(fleet_sql::kTyreMovementsWithVehicle), hareket,
                               QStringLiteral("GEN_LASTIK_HAREKET_ID"));
    Tbl_ALastik_Hareket.setMaster(&Tbl_Arac_Lastik);
    Tbl_Lastik_Tarihce.define(sql(fleet_sql::kVehicleTyreHistory), hareket, QStringLiteral("GEN_LASTIK_HAREKET_ID"));
    Tbl_Lastik_Tarihce.setMaster(&Tbl_Arac_Liste);
    Tbl_Lastik_Kart.define(QStringLiteral("SELECT * FROM LASTIK"), lastik, QStringLiteral("GEN_LASTIK_ID"));
    Tbl_Lastik_Kart1.define(QStringLiteral("SELECT * FROM LASTIK"), lastik, QStringLiteral("GEN_LASTIK_ID"));
    Tbl_Lastik_Hareket.define(QStringLiteral("SELECT * FROM LASTIK_HAREKET"), hareket,
                              QStringLiteral("GEN_LASTIK_HAREKET_ID"));
    Tbl_Lastik_Envanter.define(QStringLiteral("SELECT * FROM LASTIK"), lastik, QStringLiteral("GEN_LASTIK_ID"));
    Tbl_ELAstik_Hareket.define(sql(fleet_sql::kTyreMovementsWithVehicle), hareket,
                               QStringLiteral("GEN_LASTIK_HAREKET_ID"));
    Tbl_ELAstik_Hareket.setMaster(&Tbl_Lastik_Envanter);
    Tbl_LH.define(sql(fleet_sql::kMovementList), hareket, QStringLiteral("GEN_LASTIK_HAREKET_ID"));
    Tbl_Olcum_Fis.define(QStringLiteral("select * from olcum_fis"), QStringLiteral("OLCUM_FIS"),
                         QStringLiteral("GEN_OLCUM_FIS_ID"));
    Tbl_Olcum.define(sql(fleet_sql::kMeasurementLines), QStringLiteral("LASTIK_OLCUM"),
                     QStringLiteral("GEN_LASTIK_OLCUM_ID"));
    Tbl_Olcum.setMaster(&Tbl_Olcum_Fis);
    // Tbl_Olcum_Rapor, Tbl_Arac_Liste and Tbl_Rapor get no generator name, and Tbl_Rapor gets no
    // table name either.
    Tbl_Olcum_Rapor.define(sql(fleet_sql::kMeasurementReport), QStringLiteral("LASTIK_OLCUM"));
    Tbl_Rapor.define(QStringLiteral("SELECT * FROM ARAC"));

    // References into the members: each entry names a lookup dataset and its table, and the loop
    // derives the whole definition from them.
    const struct {
        Dataset &dataset;
        const char *table;
    } lookups[] = {
        {Tbl_Arac_Tipi, "ARAC_TIPI"},
        {Tbl_Lastik_Marka, "LASTIK_MARKA"},
        {Tbl_Lastik_Model, "LASTIK_MODEL"},
        {Tbl_Lastik_Ebat, "LASTIK_EBAT"},
        {Tbl_Lastik_Desen, "LASTIK_DESEN"},
        {Tbl_Lastik_Tipi, "LASTIK_TIPI"},
        {Tbl_Lastik_Pozisyon, "LASTIK_POZISYON"},
    };
    for (const auto &lookup : lookups) {
        const QString table = QString::fromLatin1(lookup.table);
        // For ARAC_TIPI this gives select "SELECT * FROM ARAC_TIPI", table ARAC_TIPI and generator
        // GEN_ARAC_TIPI_ID.
        lookup.dataset.define(QStringLiteral("SELECT * FROM ") + table, table,
                              QStringLiteral("GEN_") + table + QStringLiteral("_ID"));
    }
}

FleetModule::~FleetModule()
{
    // Closing commits whatever is still pending, as the process ends.
    try {
        // Caught because an exception leaving a destructor ends the program; the failure is only
        // logged.
        Database.disconnect();
    } catch (const DbError &error) {
        qWarning("Fleet database: closing failed: %s", qUtf8Printable(error.message()));
    }
}

// Direct children only, so objects nested deeper are left out; the order is the one Qt's child
// list keeps.
QList<Dataset *> FleetModule::datasets() const { return findChildren<Dataset *>(Qt::FindDirectChildrenOnly); }

} // namespace pelvo::db
