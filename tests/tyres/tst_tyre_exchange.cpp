/*
 * Tests writeTyreExchange, which records replacing tyre 1 on vehicle 10 at "ÖN SOL" with a new,
 * warehouse, other-vehicle or same-vehicle tyre. Each case builds a TyreExchange from the removed
 * tyre's place, the replacing tyre's former place, shared work data, the kind and a destination.
 * Before that, the replacing tyre is already moved and pending, as the wizard leaves it. The
 * data-driven test compares every committed LASTIK and LASTIK_HAREKET row with expected
 * pipe-joined rows. The failure test makes a trigger refuse one step, checks that nothing of the
 * write is kept, and checks that the same run succeeds once the trigger is dropped.
 */
#include "db/db_error.h"
#include "db/fleet_module.h"
#include "tests/support/fleet_fixture.h"
#include "tests/support/query_rows.h"
#include "tyres/tyre_exchange.h"

#include <QTest>

using namespace pelvo;
using namespace pelvo::tyres;

// Registers the enums so QTest data columns can hold them.
Q_DECLARE_METATYPE(ReplacementKind)
Q_DECLARE_METATYPE(RemovalDestination)

namespace {

constexpr int kVehicle = 10;      // V: the vehicle the removed tyre comes off
constexpr int kOtherVehicle = 20; // the vehicle a kind-2 tyre comes from
const QString kPosition = "ÖN SOL";
// The column order here fixes the pipe-joined layout of the expected tyre rows.
const QString kTyres = "SELECT ID, ARAC_ID, POZISYON, STOK_DURUM, DURUM, MARKA, SERI_NO FROM LASTIK ORDER BY ID";
// The seven columns after HAREKET_ACIKLAMA are the ones compared against kWorkColumns.
const QString kMovements = "SELECT LASTIK_ID, ARAC_ID, POZISYON, HAREKET_ACIKLAMA, TARIH, ISLEMI_YAPAN, UNVANI, "
                           "FIRMA_TEL, IS_EMRI_NO, MALIYET, ACIKLAMA FROM LASTIK_HAREKET ORDER BY ID";
// Every movement of a run carries the same work data.
const QString kWorkColumns = "2025-03-14|FİRMA|Kaya Lastik Ltd.|(216)444-1234|İE-2025/17|1250.5|sağ ön patlak";

// Must match kWorkColumns field for field once written and read back, with the five work values in
// ISLEMI_YAPAN, UNVANI, FIRMA_TEL, IS_EMRI_NO, MALIYET order.
WorkRecord typedWork()
{
    return {QDate(2025, 3, 14), {"FİRMA", "Kaya Lastik Ltd.", "(216)444-1234", "İE-2025/17", 1250.5}, "sağ ön patlak"};
}

} // namespace

// Vehicle 10 carries the removed tyre 1 (used) at "ÖN SOL" and tyre 4 at "ARKA SOL"; vehicle 20
// carries tyre 3 at "ARKA SAĞ"; tyre 2 (retreaded) is in the warehouse. Before each write the
// test puts the replacing tyre at the removed tyre's place, pending, as the wizard leaves it.
class TestTyreExchange : public QObject {
    Q_OBJECT
    std::unique_ptr<test::FleetFixture> m_fleet;
    db::FleetModule *m_dm = nullptr;

    // Reads the database file by its path, outside the module's transaction, so it sees only
    // committed rows. pendingCount runs in the fixture and also sees uncommitted work.
    QStringList committedRows(const QString &sql) { return test::queryRows(m_dm->Database.databasePath(), sql); }
    int pendingCount(const QString &sql) { return m_fleet->scalar(sql).toInt(); }

    // The replacing tyre standing, pending, at the removed tyre's place; returns the target
    // record the wizard would hand over. A new tyre also has data typed but not posted.
    TyrePlace placeReplacingTyre(ReplacementKind kind)
    {
        // exec runs in the module's transaction without committing, so the replacing tyre's move
        // is pending in the same transaction the write will commit.
        const auto moveToRemovedPlace = [&](int id) {
            m_fleet->exec(QString("UPDATE LASTIK SET ARAC_ID = %1, POZISYON = '%2', STOK_DURUM = 1 WHERE ID = %3")
                              .arg(kVehicle)
                              .arg(kPosition)
                              .arg(id));
        };
        switch (kind) {
        // Posted with only its place so that it draws a key from the generator, such as 101 after
        // the restart at 100. It is then put back into edit with MARKA and SERI_NO typed, which
        // the write must post.
        case ReplacementKind::NewTyre: {
            db::Dataset &tyre = m_dm->Tbl_Lastik_Kart1;
            tyre.open();
            tyre.append();
            tyre.fieldByName("ARAC_ID").setAsInteger(kVehicle);
            tyre.fieldByName("POZISYON").setAsString(kPosition);
            tyre.fieldByName("STOK_DURUM").setAsInteger(1);
            tyre.post();
            tyre.edit();
            tyre.fieldByName("MARKA").setAsString("Michelin");
            tyre.fieldByName("SERI_NO").setAsString("YENİ-1");
            return {kVehicle, tyre.fieldByName("ID").asInteger(), kPosition};
        }
        case ReplacementKind::WarehouseTyre:
            moveToRemovedPlace(2);
            return {kVehicle, 2, kPosition};
        // For a swap, the returned place is where the replacing tyre stood before, because the
        // removed tyre goes there.
        case ReplacementKind::OtherVehicleTyre:
            moveToRemovedPlace(3);
            return {kOtherVehicle, 3, "ARKA SAĞ"};
        case ReplacementKind::SameVehicleTyre:
            moveToRemovedPlace(4);
            return {kVehicle, 4, "ARKA SOL"};
        }
        return {};
    }

    TyreExchange exchange(ReplacementKind kind, RemovalDestination destination)
    {
        // The removed side is always tyre 1 at vehicle 10, "ÖN SOL". Braced initialisers are
        // evaluated left to right, so the replacing tyre is placed before typedWork is built.
        return {{kVehicle, 1, kPosition}, placeReplacingTyre(kind), typedWork(), kind, destination};
    }

    // The vehicle tab as it is when the wizard opens: vehicle 10 selected.
    void selectVehicle()
    {
        // The vehicle must be current before its tyre list opens. The end of the test compares
        // that list after the write.
        m_dm->Tbl_Arac_Liste.open();
        QVERIFY(m_dm->Tbl_Arac_Liste.locate("ID", kVehicle));
        m_dm->Tbl_Arac_Lastik.open();
    }

private slots:
    void init()
    {
        m_fleet = std::make_unique<test::FleetFixture>();
        m_dm = &m_fleet->dm();
        m_fleet->exec("INSERT INTO ARAC (ID, PLAKA) VALUES (10, '34 ABC 10')");
        m_fleet->exec("INSERT INTO ARAC (ID, PLAKA) VALUES (20, '06 XYZ 20')");
        m_fleet->exec("INSERT INTO LASTIK (ID, ARAC_ID, POZISYON, STOK_DURUM, DURUM, MARKA, SERI_NO) "
                      "VALUES (1, 10, 'ÖN SOL', 1, 1, 'Pirelli', 'S1')");
        m_fleet->exec("INSERT INTO LASTIK (ID, STOK_DURUM, DURUM, MARKA, SERI_NO) VALUES (2, 0, 2, 'Lassa', 'S2')");
        m_fleet->exec("INSERT INTO LASTIK (ID, ARAC_ID, POZISYON, STOK_DURUM, DURUM, MARKA, SERI_NO) "
                      "VALUES (3, 20, 'ARKA SAĞ', 1, 0, 'Bridgestone', 'S3')");
        m_fleet->exec("INSERT INTO LASTIK (ID, ARAC_ID, POZISYON, STOK_DURUM, DURUM, MARKA, SERI_NO) "
                      "VALUES (4, 10, 'ARKA SOL', 1, 5, 'Goodyear', 'S4')");
        m_fleet->exec("ALTER SEQUENCE GEN_LASTIK_ID RESTART WITH 100");
        m_dm->Transaction.commitRetaining();
    }

    void cleanup()
    {
        m_dm = nullptr;
        m_fleet.reset();
    }

    // "%R" stands for the replacing tyre's key (a new tyre's is drawn from the generator).
    void eachKindAndDestination_data()
    {
        QTest::addColumn<ReplacementKind>("kind");
        QTest::addColumn<RemovalDestination>("destination");
        QTest::addColumn<QStringList>("tyres");
        QTest::addColumn<QStringList>("movements");

        // Rows read ID|ARAC_ID|POZISYON|STOK_DURUM|DURUM|MARKA|SERI_NO, and null columns come back
        // as <null>.
        const QString untouched2 = "2|<null>|<null>|0|2|Lassa|S2";
        const QString untouched3 = "3|20|ARKA SAĞ|1|0|Bridgestone|S3";
        const QString untouched4 = "4|10|ARKA SOL|1|5|Goodyear|S4";
        // Each destination gives the removed tyre's STOK_DURUM and its movement text. The
        // retreading text keeps its trailing space, and the comparison checks it exactly.
        const struct {
            const char *name;
            RemovalDestination destination;
            int location;
            QString text;
        } destinations[] = {
            {"warehouse", RemovalDestination::Warehouse, 0, "ARAÇTAKİ LASTİK DEPOYA GÖNDERİLDİ"},
            {"scrap", RemovalDestination::Scrap, 4, "ARAÇTAKİ LASTİK HURDAYA GÖNDERİLDİ"},
            {"retreading", RemovalDestination::Retreading, 2, "ARAÇTAKİ LASTİK KAPMALAYA GÖNDERİLDİ "},
            {"warranty", RemovalDestination::Warranty, 3, "ARAÇTAKİ LASTİK GARANTİYE GÖNDERİLDİ"},
            {"regrooving", RemovalDestination::Regrooving, 5, "ARAÇTAKİ LASTİK DİŞ AÇMAYA GÖNDERİLDİ"},
        };
        for (const auto &d : destinations) {
            // Going off the vehicle clears ARAC_ID and POZISYON and keeps DURUM 1. For scrap, for
            // example, this gives 1|<null>|<null>|4|1|Pirelli|S1.
            const QString removed = QString("1|<null>|<null>|%1|1|Pirelli|S1").arg(d.location);
            const QString removedMovement = "1|10|ÖN SOL|" + d.text;
            // Each of these cases expects two movements, the replacing tyre's first. Five
            // destinations give ten rows before the two swap rows.
            QTest::addRow("new tyre, %s", d.name)
                << ReplacementKind::NewTyre << d.destination
                << QStringList{removed, untouched2, untouched3, untouched4, "%R|10|ÖN SOL|1|0|Michelin|YENİ-1"}
                << QStringList{"%R|10|ÖN SOL|YENİ LASTİK İLE ARAÇTAKİ LASTİK DEĞİŞİM YAPILDI", removedMovement};
            // The warehouse tyre keeps DURUM 2 while it takes the removed place.
            QTest::addRow("warehouse tyre, %s", d.name)
                << ReplacementKind::WarehouseTyre << d.destination
                << QStringList{removed, "2|10|ÖN SOL|1|2|Lassa|S2", untouched3, untouched4}
                << QStringList{"2|10|ÖN SOL|DEPODAN ARAÇTAKİ LASTIK İLE DEĞİŞİM YAPILDI", removedMovement};
        }
        // A swap takes no destination: the one chosen before is ignored.
        QTest::newRow("other vehicle's tyre")
            << ReplacementKind::OtherVehicleTyre << RemovalDestination::Scrap
            << QStringList{"1|20|ARKA SAĞ|1|1|Pirelli|S1", untouched2, "3|10|ÖN SOL|1|0|Bridgestone|S3", untouched4}
            << QStringList{"3|10|ÖN SOL|FARKLI ARAÇ İLE LASTİK DEĞİŞİMİ YAPILDI",
                           "1|20|ARKA SAĞ|FARKLI ARAÇ İLE LASTİK DEĞİŞİMİ YAPILDI"};
        QTest::newRow("same vehicle's tyre")
            << ReplacementKind::SameVehicleTyre << RemovalDestination::Retreading
            << QStringList{"1|10|ARKA SOL|1|1|Pirelli|S1", untouched2, untouched3, "4|10|ÖN SOL|1|5|Goodyear|S4"}
            << QStringList{"4|10|ÖN SOL|AYNI ARAÇ LASTİK KONUM DEĞİŞİMİ YAPILDI",
                           "1|10|ARKA SOL|AYNI ARAÇ LASTİK KONUM DEĞİŞİMİ YAPILDI"};
    }

    void eachKindAndDestination()
    {
        QFETCH(ReplacementKind, kind);
        QFETCH(RemovalDestination, destination);
        QFETCH(QStringList, tyres);
        QFETCH(QStringList, movements);
        selectVehicle();
        // A new tyre's key is known only after placeReplacingTyre posts it, so the %R placeholders
        // are filled in afterwards.
        const TyreExchange run = exchange(kind, destination);
        const QString replacing = QString::number(run.replacing.tyreId);
        tyres.replaceInStrings("%R", replacing);
        for (QString &movement : movements)
            movement = movement.replace("%R", replacing) + "|" + kWorkColumns;

        writeTyreExchange(*m_dm, run);

        QCOMPARE(committedRows(kTyres), tyres);
        QCOMPARE(committedRows(kMovements), movements);
        // The vehicle tab lists what is now on vehicle 10.
        QStringList onVehicle;
        // Rebuilds the IDs on the vehicle tab and derives the expected ones from rows with ARAC_ID
        // 10 and STOK_DURUM 1. A warehouse case, for example, leaves tyres 2 and 4. Both lists are
        // sorted because the dataset's order is not compared.
        for (int row = 0; row < m_dm->Tbl_Arac_Lastik.recordCount(); ++row)
            onVehicle << m_dm->Tbl_Arac_Lastik.value(row, m_dm->Tbl_Arac_Lastik.fieldIndex("ID")).toString();
        onVehicle.sort();
        QStringList expected;
        for (const QString &row : tyres) {
            if (row.section('|', 1, 1) == "10" && row.section('|', 3, 3) == "1")
                expected << row.section('|', 0, 0);
        }
        expected.sort();
        QCOMPARE(onVehicle, expected);
        // The write leaves the movement dataset closed.
        QVERIFY(!m_dm->Tbl_Lastik_Hareket.isActive());
    }

    // A database refusal at each step of the write; the trigger refuses only that step.
    void aFailingStepStoresNothingOfTheWrite_data()
    {
        QTest::addColumn<ReplacementKind>("kind");
        QTest::addColumn<QString>("trigger");
        QTest::newRow("replacing tyre's movement")
            << ReplacementKind::WarehouseTyre
            << "FOR LASTIK_HAREKET BEFORE INSERT AS BEGIN IF (NEW.LASTIK_ID = 2) THEN EXCEPTION REFUSED; END";
        QTest::newRow("removed tyre's row")
            << ReplacementKind::WarehouseTyre
            << "FOR LASTIK BEFORE UPDATE AS BEGIN IF (OLD.ID = 1) THEN EXCEPTION REFUSED; END";
        QTest::newRow("removed tyre's movement")
            << ReplacementKind::OtherVehicleTyre
            << "FOR LASTIK_HAREKET BEFORE INSERT AS BEGIN IF (NEW.LASTIK_ID = 1) THEN EXCEPTION REFUSED; END";
        // Refuses the update that posts the new tyre's typed serial number.
        QTest::newRow("new tyre's typed data")
            << ReplacementKind::NewTyre
            << "FOR LASTIK BEFORE UPDATE AS BEGIN IF (NEW.SERI_NO = 'YENİ-1') THEN EXCEPTION REFUSED; END";
        // LASTIK_HAREKET is empty at the setup commit, so that commit passes and only the write's
        // own commit is refused.
        QTest::newRow("commit") << ReplacementKind::SameVehicleTyre
                                << "ON TRANSACTION COMMIT AS BEGIN IF (EXISTS(SELECT 1 FROM LASTIK_HAREKET)) THEN "
                                   "EXCEPTION REFUSED; END";
    }

    void aFailingStepStoresNothingOfTheWrite()
    {
        QFETCH(ReplacementKind, kind);
        QFETCH(QString, trigger);
        // REFUSED is the exception each trigger raises.
        m_fleet->exec("CREATE EXCEPTION REFUSED 'reddedildi'");
        m_fleet->exec("CREATE TRIGGER REFUSE_STEP " + trigger);
        m_dm->Transaction.commitRetaining();
        selectVehicle();
        // Taken before the replacing tyre is placed, so it holds the seeded state.
        const QStringList before = committedRows(kTyres);
        const TyreExchange run = exchange(kind, RemovalDestination::Scrap);

        QVERIFY_THROWS_EXCEPTION(db::DbError, writeTyreExchange(*m_dm, run));

        // Only what the wizard had pending remains: no movement, the removed tyre in place.
        QCOMPARE(pendingCount("SELECT COUNT(*) FROM LASTIK_HAREKET"), 0);
        // The removed tyre's row is back at its place even uncommitted, so no part of the write
        // survives in the transaction.
        QCOMPARE(pendingCount("SELECT COUNT(*) FROM LASTIK WHERE ID = 1 AND ARAC_ID = 10 AND POZISYON = 'ÖN SOL' "
                              "AND STOK_DURUM = 1"),
                 1);
        QCOMPARE(committedRows(kTyres), before);
        // The run can be finished once the cause is gone, and then stores it once.
        m_fleet->exec("DROP TRIGGER REFUSE_STEP");
        m_dm->Transaction.commitRetaining(); // the drop takes effect on commit
        // The pending placement from before the failure is still there, so the same run is written
        // again without new setup.
        writeTyreExchange(*m_dm, run);
        // Exactly two movements show that the failed attempt left none behind to be committed now.
        QCOMPARE(committedRows("SELECT COUNT(*) FROM LASTIK_HAREKET"), QStringList{"2"});
        QCOMPARE(committedRows("SELECT COUNT(*) FROM LASTIK WHERE ID = 1 AND POZISYON = 'ÖN SOL'"), QStringList{"0"});
        // A new tyre's typed data were kept through the failure.
        QCOMPARE(committedRows(QString("SELECT SERI_NO FROM LASTIK WHERE ID = %1").arg(run.replacing.tyreId)),
                 QStringList{kind == ReplacementKind::NewTyre ? QString("YENİ-1")
                                                              : "S" + QString::number(run.replacing.tyreId)});
    }
};

// GUI-less main: these tests show no widgets.
QTEST_GUILESS_MAIN(TestTyreExchange)
#include "tst_tyre_exchange.moc"
