/*
 * Checks analyseFleetTyres, which reads tyres and their depth readings from the fixture database
 * and returns per-tyre wear, km run, cost and projections to the depth limits, plus costs per
 * brand and size and a list of alerts, with today fixed at kToday. Each test builds a fresh
 * FleetFixture and fills it through MeasuredFleet with vehicles, tyres and readings, the readings
 * given as strings such as "A 2025-01-01 100000 10.00" joined by semicolons. It then compares the
 * result, passing optional figures through compareOptional. Limits come from a default
 * AnalysisSettings or from an Analiz.ini written into a temporary program directory.
 */
#include "tests/support/fleet_fixture.h"
#include "tests/support/measured_fleet.h"
#include "tyres/analysis_settings.h"
#include "tyres/tyre_analysis.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace pelvo::tyres;

// Registers std::vector<AlertKind> so that it can serve as a QTest data column.
Q_DECLARE_METATYPE(std::vector<AlertKind>)

namespace {

// A fixed today is passed to analyseFleetTyres, so projected dates and ages do not depend on the
// real date.
const QDate kToday(2026, 6, 14);

// An expected optional number: null for "empty".
void compareOptional(const std::optional<double> &actual, const QVariant &expected, double tolerance, const char *what)
{
    // A null expected QVariant means the figure must be empty; otherwise it must be present and
    // within tolerance, so a tolerance of 0 demands the exact value.
    if (expected.isNull()) {
        QVERIFY2(!actual, qPrintable(QString("%1 should be empty, is %2").arg(what).arg(actual.value_or(0))));
        return;
    }
    QVERIFY2(actual, qPrintable(QString("%1 is empty").arg(what)));
    QVERIFY2(qAbs(*actual - expected.toDouble()) <= tolerance,
             qPrintable(QString("%1: %2, expected %3").arg(what).arg(*actual).arg(expected.toDouble())));
}

const TyreLife &onlyTyre(const TyreAnalysis &analysis)
{
    Q_ASSERT(analysis.tyres.size() == 1);
    return analysis.tyres.front();
}

} // namespace

class TestTyreAnalysis : public QObject {
    Q_OBJECT

private slots:
    // One tyre on vehicle A (and B where it moves), the default limits 1.6 / 3.0 mm.
    void wearKmRunCostAndProjection_data()
    {
        QTest::addColumn<QString>("readings");
        QTest::addColumn<QVariant>("price");
        QTest::addColumn<QVariant>("lastDepth");
        QTest::addColumn<int>("treadLives");
        QTest::addColumn<double>("kmRun");
        QTest::addColumn<QVariant>("wear");
        QTest::addColumn<QVariant>("cost");
        QTest::addColumn<QVariant>("kmToWarning");
        QTest::addColumn<QVariant>("kmToLegal");
        QTest::addColumn<QDate>("legalDate");
        const QVariant none;
        QTest::newRow("never measured") << "" << QVariant(1000) << none << 0 << 0.0 << none << none << none << none
                                        << QDate();
        QTest::newRow("one reading: no projection, not 0")
            << "A 2025-01-01 100000 8.00" << QVariant(1000) << QVariant(8.0) << 1 << 0.0 << none << none << none << none
            << QDate();
        // 1.2 mm over 12,000 km is 0.1 mm per 1,000 km, and 1,200 / 12 gives a cost of 100. From
        // 8.8 mm, 5.8 mm down to 3.0 is 58,000 km and 7.2 mm down to 1.6 is 72,000 km. 12,000 km
        // in the 60 days to 2 March is 200 km a day, so the minimum falls 360 days later, on
        // 25.02.2026.
        QTest::newRow("two readings, 200 km a day")
            << "A 2025-01-01 100000 10.00; A 2025-03-02 112000 8.80" << QVariant(1200) << QVariant(8.8) << 1 << 12000.0
            << QVariant(0.1) << QVariant(100.0) << QVariant(58000) << QVariant(72000) << QDate(2026, 2, 25);
        // The fitted slope through (0, 10), (10,000, 8.8) and (20,000, 8.0) is 0.1 mm per 1,000
        // km, and the projection starts from the last depth, 8.0: 50,000 and 64,000 km. 20,000 km
        // in 40 days is 500 km a day, so the minimum falls 128 days after 10 February, on 18 June.
        QTest::newRow("least squares over three")
            << "A 2025-01-01 0 10.00; A 2025-01-21 10000 8.80; A 2025-02-10 20000 8.00" << none << QVariant(8.0) << 1
            << 20000.0 << QVariant(0.1) << none << QVariant(50000) << QVariant(64000) << QDate(2025, 6, 18);
        // The rise to 12.00 starts a second tread life that wears 0.5 mm over 10,000 km. Km run
        // and cost cover both lives: 3,000 / 30 = 100. 9.9 mm at 0.05 is 198,000 km, and 30,000 km
        // over the whole 60 days is 500 km a day, which puts the minimum 396 days after 2 March.
        QTest::newRow("a rising reading starts a new tread life")
            << "A 2025-01-01 0 10.00; A 2025-01-16 10000 9.00; A 2025-02-01 20000 12.00; A 2025-03-02 30000 11.50"
            << QVariant(3000) << QVariant(11.5) << 2 << 30000.0 << QVariant(0.05) << QVariant(100.0) << QVariant(170000)
            << QVariant(198000) << QDate(2026, 4, 2);
        // The second life has only its 12.0 reading, so wear and projections are empty although
        // 20,000 km were run.
        QTest::newRow("a new tread life of one reading has no projection")
            << "A 2025-01-01 0 10.00; A 2025-02-01 10000 9.00; A 2025-03-01 20000 12.00" << none << QVariant(12.0) << 2
            << 20000.0 << none << none << none << none << QDate();
        // Both readings share one date, so there is no km per day and no date for the minimum,
        // although the km figures exist.
        QTest::newRow("vehicle without km per day: km but no date")
            << "A 2025-01-01 100000 10.00; A 2025-01-01 110000 9.00" << none << QVariant(9.0) << 1 << 10000.0
            << QVariant(0.1) << none << QVariant(60000) << QVariant(74000) << QDate();
        QTest::newRow("two readings at one km") << "A 2025-01-01 100000 10.00; A 2025-02-01 100000 9.00" << none
                                                << QVariant(9.0) << 1 << 0.0 << none << none << none << none << QDate();
        QTest::newRow("not wearing: rate 0, never reaches a limit")
            << "A 2025-01-01 100000 8.00; A 2025-02-01 110000 8.00" << none << QVariant(8.0) << 1 << 10000.0
            << QVariant(0.0) << none << none << none << QDate();
        // The tyre is already below both limits, so 0 km are left and the date is that of the last
        // reading.
        QTest::newRow("under the minimum already: 0 km left")
            << "A 2025-01-01 100000 3.50; A 2025-01-31 110000 1.50" << QVariant(500) << QVariant(1.5) << 1 << 10000.0
            << QVariant(0.2) << QVariant(50.0) << QVariant(0) << QVariant(0) << QDate(2025, 1, 31);
        // The odometers of two vehicles have nothing in common: only the km run on each count,
        // and the wear is fitted against the km the tyre ran.
        QTest::newRow("moved to another vehicle")
            << "A 2025-01-01 200000 10.00; A 2025-02-01 210000 9.00; B 2025-03-01 50000 8.50; "
               "B 2025-04-01 55000 8.00"
            << QVariant(1500) << QVariant(8.0) << 1 << 15000.0 << QVariant(0.1315789) << QVariant(100.0)
            << QVariant(38000) << QVariant(48640) << QDate(2026, 1, 28);
    }
    void wearKmRunCostAndProjection()
    {
        QFETCH(QString, readings);
        QFETCH(QVariant, price);
        QFETCH(QVariant, lastDepth);
        QFETCH(int, treadLives);
        QFETCH(double, kmRun);
        QFETCH(QVariant, wear);
        QFETCH(QVariant, cost);
        QFETCH(QVariant, kmToWarning);
        QFETCH(QVariant, kmToLegal);
        QFETCH(QDate, legalDate);

        // The readings all belong to tyre 1, and the default settings give the 1.6 / 3.0 mm
        // limits.
        pelvo::test::FleetFixture fixture;
        MeasuredFleet fleet(fixture.dm().Transaction);
        fleet.vehicle(1, "34 A 1");
        fleet.vehicle(2, "34 B 2");
        MeasuredFleet::Tyre tyre;
        tyre.price = price;
        fleet.tyre(tyre);
        fleet.readings(1, readings);

        const TyreAnalysis analysis = analyseFleetTyres(fixture.dm().Transaction, AnalysisSettings{}, kToday);
        const TyreLife &life = onlyTyre(analysis);
        compareOptional(life.wear.lastDepth, lastDepth, 1e-9, "last depth");
        QCOMPARE(life.wear.treadLives, treadLives);
        QCOMPARE(life.wear.kmRun, kmRun);
        compareOptional(life.wear.wearPerThousandKm, wear, 1e-6, "wear");
        compareOptional(life.costPerThousandKm, cost, 1e-9, "cost per 1000 km");
        compareOptional(life.toWarningDepth.kmLeft, kmToWarning, 0, "km to the warning depth");
        compareOptional(life.toLegalMinimum.kmLeft, kmToLegal, 0, "km to the legal minimum");
        QCOMPARE(life.toLegalMinimum.date.value_or(QDate()), legalDate);
        // When a distance is left, atKm is the last reading's km plus that distance, e.g. 112,000
        // + 72,000 = 184,000 in the 200-km-a-day row.
        if (life.toLegalMinimum.kmLeft)
            QCOMPARE(*life.toLegalMinimum.atKm, life.wear.lastKm + *life.toLegalMinimum.kmLeft);
    }

    // Lines without a depth or a new km (a slip confirmed untouched) are no readings, and
    // lines of a tyre deleted since are not put onto another tyre.
    void unusableLinesAreLeftOut()
    {
        pelvo::test::FleetFixture fixture;
        MeasuredFleet fleet(fixture.dm().Transaction);
        fleet.vehicle(1, "34 A 1");
        fleet.tyre({});
        fleet.reading(1, 1, QDate(2025, 1, 1), 100000, 10);
        fleet.reading(1, 1, QDate(2025, 2, 1), 110000, 9);
        // The UPDATEs expect the readings to be numbered 1, 2, 3 in the order they were added: the
        // second loses its depth and the third its SON_KM, and the fourth belongs to tyre 99,
        // which does not exist. Only the first is left, so one reading, depth 10 and no wear.
        fixture.exec("UPDATE LASTIK_OLCUM SET DERINLIK = NULL WHERE ID = 2");
        fleet.reading(1, 1, QDate(2025, 3, 1), 120000, 8);
        fixture.exec("UPDATE LASTIK_OLCUM SET SON_KM = NULL WHERE ID = 3");
        fleet.reading(99, 1, QDate(2025, 4, 1), 130000, 2);
        const TyreLife &life = onlyTyre(analyseFleetTyres(fixture.dm().Transaction, AnalysisSettings{}, kToday));
        QCOMPARE(life.wear.readingCount, 1);
        QCOMPARE(*life.wear.lastDepth, 10.0);
        QVERIFY(!life.wear.wearPerThousandKm);
    }

    void costPerBrandModelAndSize()
    {
        pelvo::test::FleetFixture fixture;
        MeasuredFleet fleet(fixture.dm().Transaction);
        fleet.vehicle(1, "34 A 1");
        struct Row {
            int id;
            const char *brand;
            const char *size;
            QVariant price;
            double kmRun;
        };
        // X 315: 1,000 + 1,500 over 50,000 + 50,000 km = 25 per 1,000 km; the unmeasured tyre
        // and the one without a price count as tyres but not in the cost.
        const Row rows[] = {
            {1, "X", "315", 1000, 50000},       {2, "X", "315", 1500, 50000}, {3, "X", "315", 2000, 0},
            {4, "X", "315", QVariant(), 40000}, {5, "X", "295", 900, 30000},  {6, "Y", "315", 1000, 100000},
        };
        // Each tyre gets a 10 mm reading at 100,000 km and, if it ran, an 8 mm reading kmRun
        // later, so each wear is 2 mm over kmRun; tyre 3 has only the first reading.
        for (const Row &row : rows) {
            MeasuredFleet::Tyre tyre;
            tyre.id = row.id;
            tyre.brand = row.brand;
            tyre.size = row.size;
            tyre.price = row.price;
            fleet.tyre(tyre);
            fleet.reading(row.id, 1, QDate(2025, 1, 1), 100000, 10);
            if (row.kmRun > 0)
                fleet.reading(row.id, 1, QDate(2025, 6, 1), 100000 + row.kmRun, 8);
        }
        const std::vector<BrandCost> brands =
            analyseFleetTyres(fixture.dm().Transaction, AnalysisSettings{}, kToday).brands;
        QStringList seen;
        for (const BrandCost &b : brands)
            seen << b.brand + "/" + b.size;
        // Groups come sorted by brand and then size, so X/295 comes before X/315 and brands[1] is
        // X/315.
        QCOMPARE(seen, QStringList({"X/295", "X/315", "Y/315"}));
        const BrandCost &x315 = brands[1];
        QCOMPARE(x315.tyreCount, 4);
        QCOMPARE(x315.costedTyreCount, 2);
        QCOMPARE(x315.kmRun, 100000.0);
        QCOMPARE(x315.price, 2500.0);
        QCOMPARE(*x315.costPerThousandKm, 25.0);
        // X/295: 900 over 30,000 km = 30; Y/315: 1,000 over 100,000 km = 10.
        QCOMPARE(*brands[0].costPerThousandKm, 30.0);
        QCOMPARE(*brands[2].costPerThousandKm, 10.0);
        // Mean wear of the tyres that have one: 2 mm over 50,000, 40,000 and 100,000 km.
        QVERIFY(qAbs(*x315.wearPerThousandKm - (0.04 + 0.04 + 0.05) / 3) < 1e-9);
    }

    // Each case: one tyre, limits from a written Analiz.ini (minimum 2 mm, warning 4 mm, DOT 5
    // years, warranty 10 days, projection 8,000 km), today 14.06.2026.
    void alertsAtAndAroundTheirThresholds_data()
    {
        // Each row gives one tyre's readings, location, warranty end date, warranty km, warning
        // km, DOT text and the alert kinds expected; the kinds are compared as an ordered list.
        QTest::addColumn<QString>("readings");
        QTest::addColumn<int>("location");
        QTest::addColumn<QVariant>("warrantyEnd");
        QTest::addColumn<QVariant>("warrantyKm");
        QTest::addColumn<QVariant>("warningKm");
        QTest::addColumn<QString>("dot");
        QTest::addColumn<std::vector<AlertKind>>("expected");
        using K = AlertKind;
        const QVariant none;
        // Location codes for the tyre; only 1 gets a vehicle in the test below.
        const int mounted = 1, warehouse = 0, scrap = 4;
        // Omitted arguments default to a mounted tyre with no warranty, no warning km, no DOT and
        // no alert expected.
        auto row = [&](const char *name, const QString &readings, int location = 1, QVariant end = {},
                       QVariant warrantyKm = {}, QVariant warningKm = {}, const QString &dot = {},
                       std::vector<AlertKind> kinds = {}) {
            QTest::newRow(name) << readings << location << end << warrantyKm << warningKm << dot << kinds;
        };
        row("depth above the warning depth", "A 2026-01-01 1000 4.01");
        // 4.01 mm lies above the 4 mm warning depth and raises nothing; 4.00 counts as at it.
        row("depth at the warning depth", "A 2026-01-01 1000 4.00", mounted, none, none, none, {}, {K::AtWarningDepth});
        row("depth just above the minimum", "A 2026-01-01 1000 2.01", mounted, none, none, none, {},
            {K::AtWarningDepth});
        // Reaching 2.00 raises AtLegalMinimum alone, without AtWarningDepth.
        row("depth at the minimum", "A 2026-01-01 1000 2.00", mounted, none, none, none, {}, {K::AtLegalMinimum});
        row("depth alerts for a tyre in the warehouse too", "A 2026-01-01 1000 1.00", warehouse, none, none, none, {},
            {K::AtLegalMinimum});
        // A scrapped tyre raises nothing, although a 1.00 mm depth raises AtLegalMinimum even for
        // a warehouse tyre.
        row("nothing for a scrapped tyre", "A 2026-01-01 1000 1.00", scrap, QDate(2020, 1, 1), 1, 1, "DOT 0110");
        // 0.1 mm per 1,000 km: 8,100 and 8,000 km left to 2 mm.
        row("projected past the warning km", "A 2026-01-01 0 3.81; A 2026-02-01 10000 2.81", mounted, none, none, none,
            {}, {K::AtWarningDepth});
        // 0.80 mm left at 0.1 mm per 1,000 km is exactly 8,000 km, the projection limit, and that
        // counts as within it.
        row("projected within the warning km", "A 2026-01-01 0 3.80; A 2026-02-01 10000 2.80", mounted, none, none,
            none, {}, {K::AtWarningDepth, K::NearLegalMinimum});
        row("warranty ends in 11 days", "", mounted, QDate(2026, 6, 25));
        // 24.06.2026 lies ten days after today, so the window includes its tenth day; from the day
        // after the end date, WarrantyEnded is raised instead.
        row("warranty ends in 10 days", "", mounted, QDate(2026, 6, 24), none, none, {}, {K::WarrantyEnding});
        row("warranty ends today", "", mounted, kToday, none, none, {}, {K::WarrantyEnding});
        row("warranty ended yesterday", "", mounted, QDate(2026, 6, 13), none, none, {}, {K::WarrantyEnded});
        // A tyre in the warehouse raises no warranty-date or warranty-km alert, while the warning
        // km is checked there as well.
        row("warranty date of a tyre not mounted", "", warehouse, QDate(2026, 6, 13));
        // A km limit counts as reached when the tyre's km run equals it: 10,000 km reaches 10,000,
        // and 9,999 does not.
        row("warranty km not reached", "A 2026-01-01 0 9; A 2026-02-01 9999 8", mounted, none, 10000);
        row("warranty km reached", "A 2026-01-01 0 9; A 2026-02-01 10000 8", mounted, none, 10000, none, {},
            {K::WarrantyKmReached});
        row("warranty km of a tyre not mounted", "A 2026-01-01 0 9; A 2026-02-01 10000 8", warehouse, none, 10000);
        row("warning km not reached", "A 2026-01-01 0 9; A 2026-02-01 9999 8", warehouse, none, none, 10000);
        row("warning km reached", "A 2026-01-01 0 9; A 2026-02-01 10000 8", warehouse, none, none, 10000, {},
            {K::WarningKmReached});
        // Week 24 of 2021 began on 14.06.2021: five years old today, not older.
        row("DOT five years old today", "", mounted, none, none, none, "DOT 4B EL 2421");
        row("DOT older than five years", "", mounted, none, none, none, "DOT 4B EL 2321", {K::DotTooOld});
        row("DOT younger", "", mounted, none, none, none, "DOT 4B EL 2521");
        row("DOT of three digits", "", mounted, none, none, none, "DOT 4B EL 239", {K::DotUnreadable});
        row("DOT without a code", "", mounted);
        // 1.90 mm lies under the minimum, so AtLegalMinimum comes without a warning-depth or
        // projection alert; the warranty ended in January, 10,000 km reaches both 5,000 and 9,000,
        // and "xx" is no readable DOT. The list also fixes the order of the alerts.
        row("all at once", "A 2026-01-01 0 3.00; A 2026-02-01 10000 1.90", mounted, QDate(2026, 1, 1), 5000, 9000, "xx",
            {K::AtLegalMinimum, K::WarrantyEnded, K::WarrantyKmReached, K::DotUnreadable, K::WarningKmReached});
    }
    void alertsAtAndAroundTheirThresholds()
    {
        QFETCH(QString, readings);
        QFETCH(int, location);
        QFETCH(QVariant, warrantyEnd);
        QFETCH(QVariant, warrantyKm);
        QFETCH(QVariant, warningKm);
        QFETCH(QString, dot);
        QFETCH(std::vector<AlertKind>, expected);

        QTemporaryDir program;
        QVERIFY(QDir(program.path()).mkpath("Ayarlar"));
        QFile ini(AnalysisSettings::filePath(program.path()));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // Written with CRLF line ends into the temporary program directory, the file sets the
        // limits given in the comment above; AnalysisSettings::load reads them back from that
        // directory.
        ini.write("[ANALIZ]\r\nYASAL_SINIR_MM=2\r\nUYARI_DERINLIK_MM=4\r\nDOT_YAS_SINIRI_YIL=5\r\n"
                  "GARANTI_UYARI_GUN=10\r\nTAHMIN_UYARI_KM=8000\r\n");
        ini.close();

        pelvo::test::FleetFixture fixture;
        MeasuredFleet fleet(fixture.dm().Transaction);
        fleet.vehicle(1, "34 A 1");
        MeasuredFleet::Tyre tyre;
        tyre.location = location;
        // Only a mounted tyre is given vehicle 1.
        tyre.vehicle = location == 1 ? QVariant(1) : QVariant();
        tyre.warrantyEnd = warrantyEnd;
        tyre.warrantyKm = warrantyKm;
        tyre.warningKm = warningKm;
        tyre.dot = dot;
        fleet.tyre(tyre);
        fleet.readings(1, readings);

        const TyreAnalysis analysis =
            analyseFleetTyres(fixture.dm().Transaction, AnalysisSettings::load(program.path()), kToday);
        std::vector<AlertKind> kinds;
        QStringList texts;
        for (const TyreAlert &alert : analysis.alerts) {
            // Each alert carries tyre 0 and a non-empty text; the texts are joined into the
            // failure message.
            QCOMPARE(alert.tyre, 0);
            QVERIFY(!alert.text.isEmpty());
            kinds.push_back(alert.kind);
            texts << alert.text;
        }
        QVERIFY2(kinds == expected, qPrintable(texts.join(" | ")));
        // The plate and position only while the tyre is on the vehicle.
        QCOMPARE(analysis.tyres.front().tyre.plate, location == 1 ? "34 A 1" : "");
        QCOMPARE(analysis.tyres.front().tyre.position, location == 1 ? "ÖN SOL" : "");
    }

    // What the alerts say names the figure that raised them.
    void alertTextsNameTheirFigures()
    {
        pelvo::test::FleetFixture fixture;
        MeasuredFleet fleet(fixture.dm().Transaction);
        fleet.vehicle(1, "34 A 1");
        MeasuredFleet::Tyre tyre;
        tyre.warrantyEnd = QDate(2026, 6, 1);
        tyre.warningKm = 12000;
        tyre.dot = "DOT 4B EL 1219";
        fleet.tyre(tyre);
        // With the default limits, 2.00 mm is at or below the warning depth but above the minimum.
        // 2 mm over 12,500 km is 0.16 per 1,000 km, so the remaining 0.4 mm down to 1.6 lasts
        // 2,500 km, and the 12,000 warning km have been passed.
        fleet.readings(1, "A 2026-01-01 0 4.00; A 2026-02-01 12500 2.00");
        const TyreAnalysis analysis = analyseFleetTyres(fixture.dm().Transaction, AnalysisSettings{}, kToday);
        QStringList texts;
        for (const TyreAlert &alert : analysis.alerts)
            texts << alert.text;
        // The figures use a dot for decimals, commas as thousands separators and dd.MM.yyyy dates.
        QCOMPARE(texts,
                 QStringList({"Diş derinliği uyarı sınırında veya altında: 2.00 mm", "Yasal sınıra kalan: 2,500 km",
                              "Garanti süresi doldu: 01.06.2026", "DOT yaşı 6 yılı aştı: 12. hafta 2019",
                              "Uyarı km'sine ulaştı: 12,500 / 12,000 km"}));
    }
};

// Runs without a GUI application.
QTEST_GUILESS_MAIN(TestTyreAnalysis)
#include "tst_tyre_analysis.moc"
