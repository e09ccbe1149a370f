/*
 * Tests the setup tool's demo data generator on real installations in temporary folders.
 * Installation builds a complete install for the company ACME, fills it through fillDemoData and
 * reads the fleet database back as pipe-separated rows. Most checks read m_small, which
 * initTestCase fills once; tests that need another seed, another count or a damaged install make
 * their own. kMovements is the test's own copy of the movement vocabulary: it is checked against
 * tyres/tyre_codes.h and then used to replay every tyre's history. refuses and
 * switchesOnIndexesLeftOff drive the error paths, and refusal catches the SetupError they raise.
 */
#include "db/transaction.h"
#include "tests/support/query_rows.h"
#include "tools/pelvo_db/demo_data.h"
#include "tools/pelvo_db/installation.h"
#include "tools/pelvo_db/setup_error.h"
#include "tyres/tyre_codes.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace pelvo::setup;
using pelvo::test::queryRows;

namespace {

// Not a location code. It is the before-location of a tyre with no movement yet and the from of
// movements that create a tyre.
constexpr int kNewTyre = -1; // "from" of a movement that brings a new tyre into being

// Every movement text the program writes, with where the tyre must have been before
// (kNewTyre: nowhere, the movement creates it) and where it is afterwards.
struct Change {
    // Locations the tyre may be in before the movement. Each entry lists one, but a list lets the
    // checks use contains.
    QList<int> from;
    // Location after the movement. 1 is on a vehicle, the same value mounted tyres hold in
    // STOK_DURUM.
    int to;
};
// Keys must match the stored HAREKET_ACIKLAMA texts character for character, trailing blanks and
// dotted letters included.
const QHash<QString, Change> kMovements{
    {"YENİ LASTİK TAKILDI", {{kNewTyre}, 1}},
    {"DEPODAKİ LASTİK TAKILDI", {{0}, 1}},
    {"YENİ LASTİK İLE ARAÇTAKİ LASTİK DEĞİŞİM YAPILDI", {{kNewTyre}, 1}},
    {"DEPODAN ARAÇTAKİ LASTIK İLE DEĞİŞİM YAPILDI", {{0}, 1}},
    {"ARAÇTAKİ LASTİK DEPOYA GÖNDERİLDİ", {{1}, 0}},
    {"ARAÇTAKİ LASTİK HURDAYA GÖNDERİLDİ", {{1}, 4}},
    {"ARAÇTAKİ LASTİK KAPMALAYA GÖNDERİLDİ ", {{1}, 2}},
    {"ARAÇTAKİ LASTİK GARANTİYE GÖNDERİLDİ", {{1}, 3}},
    {"ARAÇTAKİ LASTİK DİŞ AÇMAYA GÖNDERİLDİ", {{1}, 5}},
    {"FARKLI ARAÇ İLE LASTİK DEĞİŞİMİ YAPILDI", {{1}, 1}},
    {"AYNI ARAÇ LASTİK KONUM DEĞİŞİMİ YAPILDI", {{1}, 1}},
    {"LASTİK POZİSYON DEĞİŞİM", {{1}, 1}},
    {"DEPODAN KAPLAMAYA GÖNDERME", {{0}, 2}},
    {"DEPODAN GARANTİYE GÖNDERME", {{0}, 3}},
    {"DEPODAN HURDAYA GÖNDERME", {{0}, 4}},
    {"DEPODAN DİŞ AÇMAYA GÖNDERME", {{0}, 5}},
    {"KAPLAMADAN DEPOYA GİRİŞ", {{2}, 0}},
    {"KAPLAMADAN HURDAYA GÖNDERME", {{2}, 4}},
    {"KAPLAMADAN DİŞ AÇMAYA GÖNDERME", {{2}, 5}},
    {"GARANTİDEN DEPOYA GİRİŞ", {{3}, 0}},
    {"GARANTİDEN KAPLAMAYA GÖNDERME", {{3}, 2}},
    {"GARANTİDEN HURDAYA GÖNDERME", {{3}, 4}},
    {"GARANTİDEN DİŞ AÇMAYA GÖNDERME", {{3}, 5}},
    {"HURDADAN DEPOYA GİRİŞ", {{4}, 0}},
    {"HURDADAN KAPLAMAYA GÖNDERME", {{4}, 2}},
    {"HURDADAN GARANTİYE GÖNDERME", {{4}, 3}},
    {"HURDADAN DİŞ AÇMAYA GÖNDERME", {{4}, 5}},
    {"DİŞ AÇMADAN DEPOYA GİRİŞ", {{5}, 0}},
    {"DİŞ AÇMADAN HURDAYA GÖNDERME", {{5}, 4}},
};
// Stock transitions carry neither vehicle nor position nor work data.
bool isStockTransition(const QString &text) { return !kMovements[text].from.contains(1) && kMovements[text].to != 1; }

// Every table the demo fills. dump and the generator check walk them in this order; each has an ID
// column and a GEN_ table _ID generator.
const QStringList kFleetTables{"ARAC",         "LASTIK",       "LASTIK_HAREKET", "OLCUM_FIS",
                               "LASTIK_OLCUM", "ARAC_TIPI",    "LASTIK_MARKA",   "LASTIK_MODEL",
                               "LASTIK_EBAT",  "LASTIK_DESEN", "LASTIK_TIPI",    "LASTIK_POZISYON"};

// One installation in a folder of its own, with the company "ACME".
struct Installation {
    // Deleted with its contents when the Installation is destroyed.
    QTemporaryDir dir;
    QString dataDir;
    QString fleetPath;

    // second sets the seconds of the fixed install time; tests that make several installs pass 0,
    // 1 and 2.
    explicit Installation(int second = 0)
    {
        QDir(dir.path()).mkpath("data");
        InstallationRequest request;
        request.dataDir = dataDir = dir.filePath("data");
        request.programDir = dir.path();
        request.companyCode = "ACME";
        request.userName = "admin";
        request.password = "parola";
        request.now = QDateTime(QDate(2026, 1, 5), QTime(7, 8, second));
        // initInstallation creates the databases in the data folder and reports the fleet
        // database's path, which every read here uses.
        fleetPath = initInstallation(request).fleetPath;
    }

    // A movements value of 0 asks for the generator's default count, and seed picks the random
    // sequence.
    DemoSummary fill(int vehicles, qint64 movements = 0, quint32 seed = 1)
    {
        DemoOptions options;
        options.vehicles = vehicles;
        options.movements = movements;
        options.seed = seed;
        return fillDemoData(dataDir, "ACME", options);
    }

    QStringList rows(const QString &sql) const { return queryRows(fleetPath, sql); }
    QString single(const QString &sql) const { return rows(sql).value(0); }

    // Each row is prefixed with its table's name and ordered by ID, so two dumps are equal only
    // when every table holds the same rows.
    QStringList dump() const
    {
        QStringList all;
        for (const QString &table : kFleetTables)
            all += rows("SELECT '" + table + "', t.* FROM " + table + " t ORDER BY ID");
        return all;
    }
};

QSet<QString> toSet(const QStringList &list) { return QSet<QString>(list.begin(), list.end()); }

// Returns the SetupError's message, or a marker text when work ends without one. Other exceptions
// pass straight through.
QString refusal(const std::function<void()> &work)
{
    try {
        work();
    } catch (const SetupError &error) {
        return error.message();
    }
    return "(not refused)";
}

} // namespace

class TestDemoData : public QObject {
    Q_OBJECT

    Installation m_small; // six vehicles, the default movement count, filled once for all checks

private slots:
    // Runs once before all the slots, so checks that read m_small must leave it unchanged.
    void initTestCase() { m_small.fill(6); }

    void theTyreVocabularyAgreesWithTheseTexts()
    {
        // The demo writes the texts of tyres/tyre_codes.h; they must be exactly these.
        namespace text = pelvo::tyres::movement_text;
        using pelvo::tyres::Location;
        // Gathers every text the tyre code offers. The final comparison with kMovements' keys
        // fails both on a text missing from that code and on one the program no longer writes.
        QSet<QString> texts{text::kNewTyreMounted,    text::kStockTyreMounted,        text::kNewTyreReplaced,
                            text::kStockTyreReplaced, text::kSwappedWithOtherVehicle, text::kSwappedOnSameVehicle,
                            text::kPositionChanged};
        for (Location to :
             {Location::Warehouse, Location::Retreading, Location::Warranty, Location::Scrap, Location::Regrooving}) {
            const QString removal = pelvo::tyres::removalDescription(to);
            // A removal from a vehicle must lead to the location the table gives for that text.
            QCOMPARE(kMovements[removal].to, pelvo::tyres::code(to));
            texts.insert(removal);
        }
        for (const pelvo::tyres::StockTransition &transition : pelvo::tyres::stockTransitions()) {
            const Change change = kMovements.value(transition.description);
            // A stock transition must match the table at both ends; kMovements.value gives an
            // empty Change for an unknown text, which fails here.
            QCOMPARE(change.from, QList<int>{pelvo::tyres::code(transition.from)});
            QCOMPARE(change.to, pelvo::tyres::code(transition.to));
            texts.insert(transition.description);
        }
        QCOMPARE(texts, QSet<QString>(kMovements.keyBegin(), kMovements.keyEnd()));
    }

    void sameSeedGivesTheSameRowsAnotherSeedOthers()
    {
        // A separate install with the same vehicle count and the default seed 1 must produce the
        // same rows in every fleet table.
        Installation again(1);
        again.fill(6);
        const QStringList expected = m_small.dump();
        // Guards against two empty or near-empty dumps comparing equal.
        QVERIFY(expected.size() > 300);
        QCOMPARE(again.dump(), expected);

        Installation other(2);
        // Seed 2 must produce different data, down to the plates.
        other.fill(6, 0, 2);
        QVERIFY(other.dump() != expected);
        QVERIFY(other.rows("SELECT PLAKA FROM ARAC ORDER BY ID") != m_small.rows("SELECT PLAKA FROM ARAC ORDER BY ID"));
    }

    void makesTheAskedNumberOfMovements_data()
    {
        QTest::addColumn<int>("vehicles");
        QTest::addColumn<qint64>("movements");
        QTest::addColumn<qint64>("lowest");
        QTest::addColumn<qint64>("highest"); // a replacement writes two movements at once
        // A default of 0 means 30 per vehicle, so 6 vehicles give 180, or 181 when the last step
        // is a replacement that writes a pair.
        QTest::newRow("default: 30 per vehicle") << 6 << qint64(0) << qint64(180) << qint64(181);
        // An explicit count is met exactly, or overshot by one through a replacement pair: 500 or
        // 501.
        QTest::newRow("given") << 4 << qint64(500) << qint64(500) << qint64(501);
        // The first fitting of every wheel (5 to 11 per vehicle) always gets its movement.
        QTest::newRow("fewer than the first fittings") << 3 << qint64(5) << qint64(15) << qint64(33);
    }

    void makesTheAskedNumberOfMovements()
    {
        QFETCH(int, vehicles);
        QFETCH(qint64, movements);
        QFETCH(qint64, lowest);
        QFETCH(qint64, highest);
        Installation installation;
        const DemoSummary summary = installation.fill(vehicles, movements);
        // The summary's counts must match the rows actually stored, table by table.
        const qint64 stored = installation.single("SELECT COUNT(*) FROM LASTIK_HAREKET").toLongLong();
        QCOMPARE(summary.movements, stored);
        // Both bounds are inclusive; the stored count goes into the failure message.
        QVERIFY2(stored >= lowest && stored <= highest, qPrintable(QString::number(stored)));
        QCOMPARE(installation.single("SELECT COUNT(*) FROM ARAC").toInt(), vehicles);
        QCOMPARE(installation.single("SELECT COUNT(*) FROM OLCUM_FIS").toLongLong(), summary.slips);
        QCOMPARE(installation.single("SELECT COUNT(*) FROM LASTIK_OLCUM").toLongLong(), summary.slipLines);
        QCOMPARE(installation.single("SELECT COUNT(*) FROM LASTIK").toLongLong(), summary.tyres);
        // Mounted tyres are those with STOK_DURUM 1.
        QCOMPARE(installation.single("SELECT COUNT(*) FROM LASTIK WHERE STOK_DURUM = 1").toLongLong(),
                 summary.mountedTyres);
    }

    void everyMovementTextIsTheProgramsAndFollowsTheTyresPath()
    {
        // Walk each tyre's movements in key order: each must start where the last one ended.
        QHash<QString, int> location; // tyre -> location after its last movement
        int stockTransitions = 0;
        QSet<QString> textsSeen;
        // One to three digits in parentheses, three digits, a dash and four digits, as in
        // (1)234-5678.
        const QRegularExpression phone(R"(^\(\d{1,3}\)\d{3}-\d{4}$)");
        for (const QString &row : m_small.rows("SELECT LASTIK_ID, ARAC_ID, POZISYON, ISLEMI_YAPAN, FIRMA_TEL, "
                                               "IS_EMRI_NO, HAREKET_ACIKLAMA, TARIH FROM LASTIK_HAREKET ORDER BY ID")) {
            // Cells follow the SELECT order: tyre, vehicle, position, who did the work, phone,
            // work order, text, date.
            const QStringList cell = row.split('|');
            const QString tyre = cell[0];
            const QString text = cell[6];
            QVERIFY2(kMovements.contains(text), qPrintable(text));
            textsSeen.insert(text);
            // A tyre not seen before starts at kNewTyre.
            const int before = location.value(tyre, kNewTyre);
            // A tyre's first movement may also start from location 0, for a tyre bought straight
            // into stock without a movement of its own.
            const bool addedToStock = before == kNewTyre && kMovements[text].from.contains(0);
            QVERIFY2(kMovements[text].from.contains(before) || addedToStock, qPrintable(row));
            location[tyre] = kMovements[text].to;
            // Movements that never touch location 1 carry no vehicle, position or person.
            if (isStockTransition(text)) {
                ++stockTransitions;
                QCOMPARE(cell[1], QString("<null>"));
                QCOMPARE(cell[2], QString("<null>"));
                QCOMPARE(cell[3], QString("<null>"));
            } else {
                QVERIFY(cell[1] != "<null>" && cell[2] != "<null>");
                // A position change has a vehicle and a position but no person. Every other
                // vehicle movement names staff or a firm and carries a phone and a work order.
                if (text == "LASTİK POZİSYON DEĞİŞİM") {
                    QCOMPARE(cell[3], QString("<null>"));
                } else {
                    QVERIFY2(cell[3] == "PERSONEL" || cell[3] == "FİRMA", qPrintable(row));
                    QVERIFY2(phone.match(cell[4]).hasMatch(), qPrintable(row));
                    QVERIFY(!cell[5].isEmpty() && cell[5] != "<null>");
                }
            }
            // Every date must parse as an ISO date.
            QVERIFY(QDate::fromString(cell[7], Qt::ISODate).isValid());
        }
        // At least one stock transition and 15 of the 29 texts must appear, so the generator
        // covers most of the vocabulary.
        QVERIFY(stockTransitions > 0);
        QVERIFY2(textsSeen.size() >= 15, qPrintable(QString::number(textsSeen.size())));

        // Every tyre is where its last movement put it; a tyre without one was bought into stock.
        for (const QString &row : m_small.rows("SELECT ID, STOK_DURUM FROM LASTIK")) {
            const QString tyre = row.section('|', 0, 0);
            // value(tyre, 0): a tyre that never moved is expected in location 0.
            QCOMPARE(row.section('|', 1, 1).toInt(), location.value(tyre, 0));
        }
    }

    void mountedTyresSitAtDistinctPositionsOfExistingVehicles()
    {
        // Position names come from the lookup table, and three known ones must be among them.
        const QSet<QString> positions = toSet(m_small.rows("SELECT LASTIK_POZISYIN FROM LASTIK_POZISYON"));
        QVERIFY(positions.contains("ÖN SOL") && positions.contains("ÖN SAĞ") && positions.contains("ARKA SOL DIŞ"));
        // The LEFT JOIN leaves a.ID null when the vehicle row does not exist, and the check below
        // fails on that.
        const QStringList mounted = m_small.rows("SELECT l.ID, l.ARAC_ID, l.POZISYON, a.ID FROM LASTIK l "
                                                 "LEFT JOIN ARAC a ON a.ID = l.ARAC_ID WHERE l.STOK_DURUM = 1");
        QSet<QString> places;
        for (const QString &row : mounted) {
            const QStringList cell = row.split('|');
            QVERIFY2(cell[1] != "<null>" && cell[3] == cell[1], qPrintable(row));
            QVERIFY2(positions.contains(cell[2]), qPrintable(row));
            const QString place = cell[1] + '|' + cell[2];
            // Vehicle and position together must be unique, so two tyres in one place fail.
            QVERIFY2(!places.contains(place), qPrintable(place));
            places.insert(place);
            // The tyre's last movement put it exactly there.
            QCOMPARE(m_small.single("SELECT FIRST 1 ARAC_ID || '|' || POZISYON FROM LASTIK_HAREKET "
                                    "WHERE LASTIK_ID = " +
                                    cell[0] + " ORDER BY ID DESC"),
                     place);
        }
        // m_small has six vehicles, and each must average 6 to 10 mounted tyres.
        const double perVehicle = double(mounted.size()) / 6;
        QVERIFY2(perVehicle >= 6 && perVehicle <= 10, qPrintable(QString::number(perVehicle)));
        // Tyres that are not mounted must carry neither a vehicle nor a position.
        QCOMPARE(m_small.single("SELECT COUNT(*) FROM LASTIK WHERE STOK_DURUM <> 1 "
                                "AND (ARAC_ID IS NOT NULL OR POZISYON IS NOT NULL)"),
                 QString("0"));
    }

    void stockIsSpreadOverEveryPlace()
    {
        // With six vehicles, every location code from 0 to 5 must appear.
        QCOMPARE(m_small.rows("SELECT DISTINCT STOK_DURUM FROM LASTIK ORDER BY 1"),
                 QStringList({"0", "1", "2", "3", "4", "5"}));
        // DURUM may only take 0, 1, 2 or 5.
        for (const QString &row : m_small.rows("SELECT DISTINCT DURUM FROM LASTIK"))
            QVERIFY2(QStringList({"0", "1", "2", "5"}).contains(row), qPrintable(row));
    }

    void vehiclesHaveTurkishPlatesAndTheirLookupTexts()
    {
        // A province from 01 to 81, one to three letters without Q, W or X, then two to five
        // digits, as in 34 ABC 123.
        const QRegularExpression plate(R"(^(0[1-9]|[1-7]\d|8[01]) [ABCDEFGHIJKLMNOPRSTUVYZ]{1,3} \d{2,5}$)");
        const QStringList plates = m_small.rows("SELECT PLAKA FROM ARAC");
        // Plates must be unique: the set is exactly as large as the list.
        QCOMPARE(toSet(plates).size(), plates.size());
        for (const QString &p : plates)
            QVERIFY2(plate.match(p).hasMatch(), qPrintable(p));
        // Every vehicle's type must be in the type lookup, and its brand, km and front pressure
        // must be filled in.
        QCOMPARE(m_small.single("SELECT COUNT(*) FROM ARAC a WHERE NOT EXISTS "
                                "(SELECT 1 FROM ARAC_TIPI t WHERE t.ARAC_TIPI = a.TIPI) "
                                "OR a.MARKA IS NULL OR a.KM IS NULL OR a.ON_LASTIK_BASINCI IS NULL"),
                 QString("0"));
        // Each tyre's brand, model, size, pattern and type must exist in its own lookup table.
        QCOMPARE(m_small.single("SELECT COUNT(*) FROM LASTIK l WHERE "
                                "NOT EXISTS (SELECT 1 FROM LASTIK_MARKA x WHERE x.LASTIK_MARKA = l.MARKA) OR "
                                "NOT EXISTS (SELECT 1 FROM LASTIK_MODEL x WHERE x.LASTIK_MODEL = l.MODEL) OR "
                                "NOT EXISTS (SELECT 1 FROM LASTIK_EBAT x WHERE x.LASTIK_EBAT = l.EBAT) OR "
                                "NOT EXISTS (SELECT 1 FROM LASTIK_DESEN x WHERE x.LASTIK_DESEN = l.DESEN) OR "
                                "NOT EXISTS (SELECT 1 FROM LASTIK_TIPI x WHERE x.LASTIK_TIPI = l.TIP)"),
                 QString("0"));
        const QStringList brands = m_small.rows("SELECT LASTIK_MARKA FROM LASTIK_MARKA");
        QVERIFY(brands.contains("MICHELIN") && brands.contains("PETLAS") && brands.contains("LASSA"));
        QVERIFY(m_small.rows("SELECT LASTIK_EBAT FROM LASTIK_EBAT").contains("315/80 R22.5"));
        const QStringList serials = m_small.rows("SELECT SERI_NO FROM LASTIK");
        QCOMPARE(toSet(serials).size(), serials.size());
    }

    void everySlipHasALinePerTyreOfItsVehicle()
    {
        QVERIFY(m_small.single("SELECT COUNT(*) FROM OLCUM_FIS").toInt() > 0);
        // No slip may be left without lines.
        QCOMPARE(m_small.single("SELECT COUNT(*) FROM OLCUM_FIS f WHERE NOT EXISTS "
                                "(SELECT 1 FROM LASTIK_OLCUM o WHERE o.OLCUM_FIS_ID = f.ID)"),
                 QString("0"));
        // Each line must belong to its slip's vehicle, have positive depth and pressure, and have
        // FARK_KM equal to SON_KM minus KM, which cannot be negative.
        QCOMPARE(m_small.single("SELECT COUNT(*) FROM LASTIK_OLCUM o JOIN OLCUM_FIS f ON f.ID = o.OLCUM_FIS_ID "
                                "WHERE o.ARAC_ID <> f.ARAC_ID OR o.SON_KM < o.KM OR o.DERINLIK <= 0 "
                                "OR o.BASINC <= 0 OR o.FARK_KM <> o.SON_KM - o.KM"),
                 QString("0"));
        // No tyre may appear twice on the same slip.
        QCOMPARE(m_small.single("SELECT COUNT(*) FROM (SELECT OLCUM_FIS_ID, LASTIK_ID FROM LASTIK_OLCUM "
                                "GROUP BY 1, 2 HAVING COUNT(*) > 1)"),
                 QString("0"));
        // Each measured tyre had been fitted to that vehicle by the slip's day.
        QCOMPARE(m_small.single("SELECT COUNT(*) FROM LASTIK_OLCUM o JOIN OLCUM_FIS f ON f.ID = o.OLCUM_FIS_ID "
                                "WHERE NOT EXISTS (SELECT 1 FROM LASTIK_HAREKET h WHERE h.LASTIK_ID = o.LASTIK_ID "
                                "AND h.ARAC_ID = f.ARAC_ID AND h.TARIH <= f.TARIH)"),
                 QString("0"));
    }

    void generatorsStandAtOrAboveTheHighestKey()
    {
        for (const QString &table : kFleetTables) {
            const QStringList row = m_small
                                        .rows("SELECT GEN_ID(GEN_" + table + "_ID, 0), (SELECT MAX(ID) FROM " + table +
                                              "), (SELECT COUNT(*) FROM " + table + ") FROM RDB$DATABASE")[0]
                                        .split('|');
            // Every table must hold rows, so the comparison below is never made against an empty
            // MAX.
            QVERIFY2(row[2].toLongLong() > 0, qPrintable(table));
            // A generator below the highest ID would hand out a key that is already in use.
            QVERIFY2(row[0].toLongLong() >= row[1].toLongLong(), qPrintable(table + ": " + row.join(' ')));
        }
    }

    void leavesEveryIndexActive()
    {
        // The load switches the secondary indexes off and rebuilds them at its end.
        const QString userIndexes = "SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$SYSTEM_FLAG = 0";
        QCOMPARE(m_small.single(userIndexes + " AND RDB$INDEX_INACTIVE = 1"), QString("0"));
        // IX_ indexes must exist, so the zero inactive count above counts real indexes.
        QVERIFY(m_small.single(userIndexes + " AND RDB$INDEX_NAME STARTING WITH 'IX_'").toInt() > 0);
        // A filtered count must equal the full count, so every movement has a positive tyre key.
        QCOMPARE(m_small.single("SELECT COUNT(*) FROM LASTIK_HAREKET WHERE LASTIK_ID > 0"),
                 m_small.single("SELECT COUNT(*) FROM LASTIK_HAREKET"));
    }

    // An earlier load killed with its indexes switched off left them so; any later run
    // that gets the database to itself switches them on, whether it fills it or not.
    void switchesOnIndexesLeftOff_data()
    {
        QTest::addColumn<bool>("filledBefore");
        QTest::newRow("empty database") << false;
        QTest::newRow("already filled") << true;
    }

    void switchesOnIndexesLeftOff()
    {
        QFETCH(bool, filledBefore);
        Installation installation;
        if (filledBefore)
            installation.fill(2);
        // Three indexes are switched off directly, as a killed load would leave them; queryRows
        // runs the ALTER statements.
        const QStringList off{"IX_LASTIK_HAREKET_LASTIK", "IX_LASTIK_HAREKET_TARIH", "IX_LASTIK_STOK"};
        for (const QString &index : off)
            installation.rows("ALTER INDEX " + index + " INACTIVE");
        const QString inactive = "SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE RDB$INDEX_INACTIVE = 1 ORDER BY 1";
        // Confirms that exactly these three are off before the run.
        QCOMPARE(installation.rows(inactive), off);

        QStringList reactivated;
        // On a filled database the fill is refused, yet the indexes must be on again afterwards.
        // On an empty one the fill runs and reports the three it switched on.
        const QString message = refusal([&] { reactivated = installation.fill(2).reactivatedIndexes; });
        QVERIFY2(filledBefore ? message.contains("zaten araç var") : message == "(not refused)", qPrintable(message));
        if (!filledBefore)
            QCOMPARE(reactivated, off);
        QCOMPARE(installation.rows(inactive), QStringList());
        // Two vehicles either way: from the first fill, or from this one.
        QCOMPARE(installation.single("SELECT COUNT(*) FROM ARAC"), QString("2"));
    }

    void refuses_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("expectedInMessage");
        // Company codes must match exactly; case and trailing blanks count.
        QTest::newRow("unknown company") << "unknown company"
                                         << "Firma kodu bulunamadı: YOK";
        QTest::newRow("code differing in case") << "lower-case code"
                                                << "Firma kodu bulunamadı: acme";
        QTest::newRow("code with a trailing blank") << "trailing blank"
                                                    << "Firma kodu bulunamadı: ACME ";
        QTest::newRow("fleet file missing") << "fleet missing"
                                            << ".Fdb";
        QTest::newRow("catalog missing") << "catalog missing"
                                         << "FIRMA.FDB";
        QTest::newRow("no vehicles asked") << "no vehicles"
                                           << "Araç sayısı";
        QTest::newRow("already holds vehicles") << "filled"
                                                << "zaten araç var";
        QTest::newRow("another connection writing") << "writer open"
                                                    << "başka bir bağlantı yazıyor";
        // Vehicles must be from 1 to 20000 and movements from 0 to 5000000, and one above each
        // limit is refused.
        QTest::newRow("too many vehicles") << "too many vehicles"
                                           << "Araç sayısı 1 ile 20000 arasında olmalı: 20001";
        QTest::newRow("too many movements") << "too many movements"
                                            << "Hareket sayısı 0 ile 5000000 arasında olmalı: 5000001";
    }

    void refuses()
    {
        QFETCH(QString, situation);
        QFETCH(QString, expectedInMessage);
        Installation installation;
        DemoOptions options;
        options.vehicles = 2;
        QString code = "ACME";
        if (situation == "unknown company")
            code = "YOK";
        else if (situation == "lower-case code")
            code = "acme";
        else if (situation == "trailing blank")
            code = "ACME ";
        else if (situation == "fleet missing")
            QVERIFY(QFile::remove(installation.fleetPath));
        else if (situation == "catalog missing")
            QVERIFY(QFile::remove(QDir(installation.dataDir).filePath("FIRMA.FDB")));
        else if (situation == "no vehicles")
            options.vehicles = 0;
        else if (situation == "filled")
            installation.fill(2);
        else if (situation == "too many vehicles")
            options.vehicles = 20001;
        else if (situation == "too many movements")
            options.movements = 5000001;
        // For a filled database the whole contents are kept, to show that the refusal changed
        // nothing.
        const QStringList before = situation == "filled" ? installation.dump() : QStringList();
        // A workstation that has added a vehicle type and not yet committed it.
        pelvo::db::Connection workstation;
        workstation.setDatabasePath(installation.fleetPath);
        pelvo::db::Transaction pending(workstation);
        // Only for writer open: an uncommitted insert keeps another connection writing to the
        // fleet database, and the fill must notice it and refuse.
        if (situation == "writer open") {
            workstation.connect();
            pending.executeImmediate("INSERT INTO ARAC_TIPI (ID, ARAC_TIPI) VALUES (-1, 'YARIM')");
        }

        const QString message = refusal([&] { fillDemoData(installation.dataDir, code, options); });
        // Rolled back after the attempt, so the pending vehicle type never lands.
        if (pending.isActive())
            pending.rollback();
        QVERIFY2(message.contains(expectedInMessage), qPrintable(message));
        // Refusing a filled database must name its file and leave every row as it was.
        if (situation == "filled") {
            QVERIFY(message.contains(installation.fleetPath));
            QCOMPARE(installation.dump(), before);
        } else if (QFile::exists(installation.fleetPath)) {
            QCOMPARE(installation.single("SELECT COUNT(*) FROM LASTIK"), QString("0"));
        }
    }
};

// Runs the tests under a QCoreApplication, since no widgets are needed.
QTEST_GUILESS_MAIN(TestDemoData)
#include "tst_demo_data.moc"
