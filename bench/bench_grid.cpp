// The movement list's grid over a million movements: a keystroke in the filter row, a sort
// by a text and by a date column, and the footer figures, each beside a plain baseline over
// the same data in the same run (a loop of QString::contains, a std::sort with QCollator, a
// sum through per-cell variants).
//
// The fleet database is generated on first use and kept in /tmp/pelvo-bench-grid (delete
// the folder to generate it afresh). Run: build/bench/bench_grid [--benchmark_filter=…]
#include "db/connection.h"
#include "db/fleet_module.h"
#include "db/schema_script.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "ui/grid/data_grid.h"
#include "ui/grid/dataset_model.h"
#include "ui/grid/grid_proxy_model.h"
#include "ui/grid/grid_rows.h"
#include "ui/grid/grid_summary.h"

#include <QApplication>
#include <QCollator>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>

using namespace pelvo;

namespace {

// Size of the generated fleet: each movement names a tyre id in 1..kTyres and, when it is on a
// vehicle, a vehicle id in 1..kVehicles.
constexpr int kVehicles = 5000;
constexpr int kTyres = 50000;
constexpr int kMovements = 1000000;

// The database lives under one folder. The empty ready file marks a generation that was committed,
// and when the file is missing the fleet is generated again.
const QString kFolder = QStringLiteral("/tmp/pelvo-bench-grid");
const QString kDatabase = kFolder + QStringLiteral("/fleet.fdb");
const QString kReady = kFolder + QStringLiteral("/ready");

// Picks one entry of a fixed array, with N taken from the array's size. random() % N gives an
// index from 0 to N-1, so a ten-entry array yields 0..9.
template <size_t N> QString pick(std::mt19937 &random, const char *const (&choices)[N])
{
    return QString::fromUtf8(choices[random() % N]);
}

void insertVehicles(db::Transaction &transaction, std::mt19937 &random)
{
    const char *const makes[] = {"MERCEDES", "FORD", "İVECO",   "MAN",   "VOLVO",
                                 "SCANIA",   "DAF",  "RENAULT", "ISUZU", "OTOKAR"};
    const char *const types[] = {"ÇEKİCİ", "KAMYON", "OTOBÜS", "MİDİBÜS", "KAMYONET"};
    const char *const letters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "J", "K", "L",
                                   "M", "N", "P", "R", "S", "T", "U", "V", "Y", "Z"};
    // Parameters are set by position, in placeholder order: 0 is ID and 4 is TIPI.
    db::Statement vehicle(transaction, QStringLiteral("INSERT INTO ARAC (ID, PLAKA, MARKA, MODEL, TIPI) "
                                                      "VALUES (:ID, :PLAKA, :MARKA, :MODEL, :TIPI)"));
    for (int id = 1; id <= kVehicles; ++id) {
        // random() % 81 + 1 gives 1..81, padded with zeros to two digits, so 7 becomes "07".
        const QString city = QStringLiteral("%1").arg(int(random() % 81) + 1, 2, 10, QLatin1Char('0'));
        const QString first = pick(random, letters);
        const QString second = pick(random, letters);
        // Ids not divisible by 3 get a third letter, so ids 3, 6, 9 … get two. The number runs
        // from 10 to 9909.
        const QString third = id % 3 ? pick(random, letters) : QString();
        const QString number = QString::number(int(random() % 9900) + 10);
        vehicle.setParameter(0, id);
        // For example, city "07", letters "A" and "B", no third letter and number 123 give "07 AB
        // 123".
        vehicle.setParameter(1, QString(city + u' ' + first + second + third + u' ' + number));
        vehicle.setParameter(2, pick(random, makes));
        vehicle.setParameter(3, QStringLiteral("MODEL %1").arg(random() % 40));
        vehicle.setParameter(4, pick(random, types));
        vehicle.execute();
    }
}

void insertTyres(db::Transaction &transaction, std::mt19937 &random)
{
    const char *const brands[] = {"MICHELIN",    "PİRELLİ",  "LASSA",       "PETLAS",
                                  "BRIDGESTONE", "GOODYEAR", "CONTINENTAL", "HANKOOK"};
    const char *const sizes[] = {"315/80 R22.5", "385/65 R22.5", "295/80 R22.5", "275/70 R22.5", "215/75 R17.5"};
    const char *const patterns[] = {"ÇEKER", "DÜZ", "KARMA", "KIŞ", "ŞANTİYE"};
    db::Statement tyre(transaction,
                       QStringLiteral("INSERT INTO LASTIK (ID, MARKA, MODEL, EBAT, DESEN, TIP, SERI_NO, DOT_NO, "
                                      "GARANTI_BITIS_TARIHI, GARANTI_BITIS_KM, TAHMINI_OMUR_KM) VALUES (:ID, :MARKA, "
                                      ":MODEL, :EBAT, :DESEN, :TIP, :SERI_NO, :DOT_NO, :TARIH, :GKM, :OMUR)"));
    // The draws happen in statement order, so a fixed seed gives the same tyres on every
    // generation.
    for (int id = 1; id <= kTyres; ++id) {
        tyre.setParameter(0, id);
        tyre.setParameter(1, pick(random, brands));
        tyre.setParameter(2, QStringLiteral("X MULTI %1").arg(random() % 30));
        tyre.setParameter(3, pick(random, sizes));
        tyre.setParameter(4, pick(random, patterns));
        // Three ids in four get "RADYAL"; ids 4, 8, 12 … get the other type.
        tyre.setParameter(5, id % 4 ? QStringLiteral("RADYAL") : QStringLiteral("ÇELİK KUŞAKLI"));
        // Each serial is the id padded to seven digits, so id 42 gives "SN0000042" and no two
        // serials are equal.
        tyre.setParameter(6, QStringLiteral("SN%1").arg(id, 7, 10, QLatin1Char('0')));
        const int week = int(random() % 52) + 1;
        // A week from 1 to 52 is padded to two digits, then a number from 15 to 24 is appended:
        // week 7 with random() % 10 = 3 gives "DOT 0718".
        tyre.setParameter(7,
                          QStringLiteral("DOT %1%2").arg(week, 2, 10, QLatin1Char('0')).arg(int(random() % 10) + 15));
        tyre.setParameter(8, QDate(2020, 1, 1).addDays(qint64(random() % 3000)));
        // Both km figures are whole thousands, from 0 to 199,000 and from 0 to 299,000.
        tyre.setParameter(9, double(random() % 200) * 1000);
        tyre.setParameter(10, double(random() % 300) * 1000);
        tyre.execute();
    }
}

void insertMovements(db::Transaction &transaction, std::mt19937 &random)
{
    const char *const positions[] = {"ÖN SOL",       "ÖN SAĞ",       "ARKA SOL İÇ",  "ARKA SOL DIŞ", "ARKA SAĞ İÇ",
                                     "ARKA SAĞ DIŞ", "DİNGİL 3 SOL", "DİNGİL 3 SAĞ", "STEPNE"};
    const char *const descriptions[] = {"DEPODAN ARAÇTAKİ LASTIK İLE DEĞİŞİM YAPILDI",
                                        "ARAÇTAKİ LASTİK HURDAYA GÖNDERİLDİ",
                                        "DEPODAN ARACA TAKILDI",
                                        "ARAÇTAN SÖKÜLÜP DEPOYA ALINDI",
                                        "KAPLAMAYA GÖNDERİLDİ",
                                        "KAPLAMADAN DEPOYA ALINDI",
                                        "GARANTİYE GÖNDERİLDİ",
                                        "POZİSYON DEĞİŞTİRİLDİ",
                                        "DİŞ AÇMAYA GÖNDERİLDİ",
                                        "HURDADAN DEPOYA ALINDI"};
    db::Statement movement(
        transaction,
        QStringLiteral("INSERT INTO LASTIK_HAREKET (ID, LASTIK_ID, ARAC_ID, TARIH, POZISYON, ISLEMI_YAPAN, UNVANI, "
                       "FIRMA_TEL, IS_EMRI_NO, MALIYET, ACIKLAMA, HAREKET_ACIKLAMA) VALUES (:ID, :LASTIK_ID, "
                       ":ARAC_ID, :TARIH, :POZISYON, :ISLEMI_YAPAN, :UNVANI, :FIRMA_TEL, :IS_EMRI_NO, :MALIYET, "
                       ":ACIKLAMA, :HAREKET_ACIKLAMA)"));
    // A million movements. Each draws its vehicle flag and staff flag first. The conditional
    // branches then draw only on the side that is taken, so for one seed the sequence of draws
    // never changes.
    for (int id = 1; id <= kMovements; ++id) {
        // Nine draws in ten put the tyre on a vehicle. The rest get a null vehicle id and an empty
        // position.
        const bool onVehicle = random() % 10 != 0;
        const bool staff = random() % 2 == 0;
        movement.setParameter(0, id);
        // A million movements spread over 50,000 tyres gives each tyre about 20 movements.
        movement.setParameter(1, int(random() % kTyres) + 1);
        movement.setParameter(2, onVehicle ? QVariant(int(random() % kVehicles) + 1) : QVariant());
        movement.setParameter(3, QDate(2015, 1, 1).addDays(qint64(random() % 3650)));
        movement.setParameter(4, onVehicle ? pick(random, positions) : QString());
        movement.setParameter(5, staff ? QStringLiteral("PERSONEL") : QStringLiteral("FİRMA"));
        // Staff rows get one of 60 names, firm rows one of 400.
        movement.setParameter(6, staff ? QStringLiteral("USTA %1").arg(random() % 60)
                                       : QStringLiteral("LASTİKÇİ %1 LTD. ŞTİ.").arg(random() % 400));
        movement.setParameter(7, QStringLiteral("(212)555-%1").arg(int(random() % 400), 4, 10, QLatin1Char('0')));
        // Work orders come from 200,000 numbers, which gives the column of many distinct texts
        // that the work order filter benchmark needs.
        movement.setParameter(8, QStringLiteral("İE-%1").arg(random() % 200000));
        // random() % 500000 = 123456 gives 1234.56, so costs run from 0.00 to 4999.99.
        movement.setParameter(9, double(random() % 500000) / 100.0);
        // One movement in five gets this note; the others get a null.
        movement.setParameter(10, random() % 5 == 0 ? QVariant(QStringLiteral("ACİL")) : QVariant());
        movement.setParameter(11, pick(random, descriptions));
        movement.execute();
    }
}

// A fleet as the movement list sees it, written through one prepared insert per table in
// one transaction; the ready mark is left once it is committed.
void generateFleet()
{
    // The old database and ready mark are removed before the new database is created. A generation
    // that stops partway therefore leaves no mark, and the next start generates again.
    QDir().mkpath(kFolder);
    QFile::remove(kDatabase);
    QFile::remove(kReady);
    db::createDatabaseFromScript(kDatabase, db::fleetSchemaScript());
    db::Connection connection;
    connection.setDatabasePath(kDatabase);
    connection.connect();
    // All inserts share one transaction, committed once at the end. The ready mark is written only
    // after the commit and the disconnect.
    db::Transaction transaction(connection);
    // Seed 1 is fixed, so each regeneration produces the same fleet.
    std::mt19937 random(1);
    insertVehicles(transaction, random);
    insertTyres(transaction, random);
    insertMovements(transaction, random);
    transaction.commit();
    connection.disconnect();
    // Opening the file for writing creates the empty mark. The QFile closes it when it goes out of
    // scope.
    QFile ready(kReady);
    ready.open(QIODevice::WriteOnly);
}

// The movement list as the program shows it, read once for every benchmark.
struct MovementList {
    // Owns the connection and the movement dataset Tbl_LH that the grid shows.
    db::FleetModule data;
    ui::DataGrid grid{QStringLiteral("Lastik hareket listesi")};
    // plate, date, description and workOrder are grid column indices, while cost is a field index
    // in Tbl_LH. All of them stay -1 until the constructor sets them.
    int plate = -1;
    int date = -1;
    int description = -1;
    int workOrder = -1;
    int cost = -1;
    QStringList plates; // the baselines' own copies of the cells, as plain strings
    std::vector<QDate> dates;

    MovementList()
    {
        // Generation runs only when no ready mark exists.
        if (!QFile::exists(kReady)) {
            std::fprintf(stderr, "Generating %d movements in %s …\n", kMovements, qPrintable(kDatabase));
            generateFleet();
        }
        data.Database.setDatabasePath(kDatabase);
        data.Database.connect();
        // The timer covers configuring the grid, opening the dataset and one pass of the event
        // loop: the time printed as rows read and shown.
        QElapsedTimer clock;
        clock.start();
        grid.setColumns({
            {.field = QStringLiteral("TARIH"), .caption = QStringLiteral("Tarih"), .band = ui::Band::Left},
            {.field = QStringLiteral("PLAKA"), .caption = QStringLiteral("Plaka"), .band = ui::Band::Left},
            {.field = QStringLiteral("POZISYON"), .caption = QStringLiteral("Lastik Pozisyon"), .band = ui::Band::Left},
            {.field = QStringLiteral("AMARKA"), .caption = QStringLiteral("Araç Marka")},
            {.field = QStringLiteral("ISLEMI_YAPAN"), .caption = QStringLiteral("İşlemi Yapan")},
            {.field = QStringLiteral("UNVANI"), .caption = QStringLiteral("Adı/Ünvanı")},
            {.field = QStringLiteral("IS_EMRI_NO"), .caption = QStringLiteral("İş Emri No")},
            {.field = QStringLiteral("MALIYET"), .caption = QStringLiteral("Maliyet"), .mask = QStringLiteral(",0.00")},
            {.field = QStringLiteral("LMARKA"), .caption = QStringLiteral("Lastik Marka")},
            {.field = QStringLiteral("SERI_NO"), .caption = QStringLiteral("Lastik Seri No")},
            {.field = QStringLiteral("HAREKET_ACIKLAMA"),
             .caption = QStringLiteral("Hareket Açıklama"),
             .width = 250,
             .band = ui::Band::Right},
        });
        grid.setFilterRowVisible(true);
        // This is the footer's count, with no kind given. The MALIYET summary below is a sum.
        grid.addFooterSummary({.field = QStringLiteral("TARIH"), .mask = QStringLiteral("Kayıt: ,0")});
        grid.addFooterSummary(
            {.field = QStringLiteral("MALIYET"), .kind = ui::SummaryKind::Sum, .mask = QStringLiteral(",0.00")});
        // The grid gets the dataset before it is opened, so the timed open covers the grid taking
        // in the rows. processEvents then lets pending updates and paints run inside that time.
        grid.setDataset(&data.Tbl_LH);
        grid.resize(1200, 700);
        grid.show();
        data.Tbl_LH.open();
        QCoreApplication::processEvents();
        std::fprintf(stderr, "Movement list: %d rows read and shown in %.1f s\n", data.Tbl_LH.recordCount(),
                     double(clock.elapsed()) / 1000);
        // Filters and sorts address columns by grid index, but the footer reads cost by dataset
        // field index, so each index is looked up once here.
        plate = grid.columnIndex(QStringLiteral("PLAKA"));
        date = grid.columnIndex(QStringLiteral("TARIH"));
        description = grid.columnIndex(QStringLiteral("HAREKET_ACIKLAMA"));
        workOrder = grid.columnIndex(QStringLiteral("IS_EMRI_NO"));
        cost = data.Tbl_LH.fieldIndex(QStringLiteral("MALIYET"));
        const int plateField = data.Tbl_LH.fieldIndex(QStringLiteral("PLAKA"));
        const int dateField = data.Tbl_LH.fieldIndex(QStringLiteral("TARIH"));
        // The baselines' copies are made after the time is printed, so they are not counted. There
        // is one entry per dataset row, so plates[row] is dataset row row.
        for (int row = 0; row < data.Tbl_LH.recordCount(); ++row) {
            plates.append(data.Tbl_LH.value(row, plateField).toString());
            dates.push_back(data.Tbl_LH.value(row, dateField).toDate());
        }
    }

    // This is the grid's own proxy, so calls through it change what the grid shows. Without
    // processEvents, though, no repaint falls inside a measurement.
    ui::GridProxyModel &rows() { return *grid.proxyModel(); }

    // A GridRows as the grid's own, but with nothing derived yet: what a sort costs the
    // first time after the rows were read.
    ui::GridRows freshRows()
    {
        // fields maps each grid column to its dataset field, in column order, as setSource takes
        // them.
        const ui::DatasetModel &model = *grid.datasetModel();
        std::vector<int> fields;
        for (int column = 0; column < model.columnCount(); ++column)
            fields.push_back(model.fieldIndex(column));
        // A new GridRows over the same source, carrying over no sort or filter state from the
        // grid's rows.
        ui::GridRows fresh;
        fresh.setSource(&data.Tbl_LH.rows(), model.columns(), fields);
        return fresh;
    }
};

MovementList &movementList()
{
    // Built on the first call, before the first benchmark's timed loop starts, so generating and
    // loading never enter a measurement.
    static MovementList list;
    return list;
}

// Adds a "rows" counter to the benchmark's output line.
void reportRows(benchmark::State &state, size_t rows) { state.counters["rows"] = double(rows); }

// --- filter row ----------------------------------------------------------------------

// One more character typed into the plate's filter cell ("3" → "34"), through the grid
// widget: the rows re-derived, the views reset, the footer re-summed, the grid repainted.
void BM_FilterKeystroke_Grid(benchmark::State &state)
{
    MovementList &list = movementList();
    for (auto _ : state) {
        // The first keystroke and its events run while timing is paused, so only the step from "3"
        // to "34" is measured.
        state.PauseTiming();
        list.grid.setFilterText(QStringLiteral("PLAKA"), QStringLiteral("3"));
        QCoreApplication::processEvents();
        state.ResumeTiming();
        list.grid.setFilterText(QStringLiteral("PLAKA"), QStringLiteral("34"));
        // Processing events inside the timed part puts the repaint into the measurement.
        QCoreApplication::processEvents();
    }
    // The row count is read before clearFilter, and each filter benchmark clears its filter so the
    // next one starts from all rows.
    reportRows(state, list.grid.shownDatasetRows().size());
    list.grid.clearFilter();
}

// The same keystroke, only the row mapping (no widgets).
void BM_FilterKeystroke_Rows(benchmark::State &state)
{
    MovementList &list = movementList();
    for (auto _ : state) {
        state.PauseTiming();
        // list.plate is a grid column index, the kind of index the proxy takes.
        list.rows().setFilterText(list.plate, QStringLiteral("3"));
        state.ResumeTiming();
        list.rows().setFilterText(list.plate, QStringLiteral("34"));
    }
    reportRows(state, list.rows().shownDatasetRows().size());
    list.rows().clearFilter();
}

// One more character typed into the work order's filter cell ("12" → "123"): a column of
// some 200,000 distinct texts, each tested once.
void BM_FilterKeystroke_ManyDistinctRows(benchmark::State &state)
{
    MovementList &list = movementList();
    for (auto _ : state) {
        state.PauseTiming();
        // The plates come from only 5,000 vehicles, while work orders have about 200,000 distinct
        // values to test.
        list.rows().setFilterText(list.workOrder, QStringLiteral("12"));
        state.ResumeTiming();
        list.rows().setFilterText(list.workOrder, QStringLiteral("123"));
    }
    reportRows(state, list.rows().shownDatasetRows().size());
    list.rows().clearFilter();
}

// One more character typed into the date's filter cell ("2.2019" → "12.2019"): dates match
// on the text they show.
void BM_FilterKeystroke_DateRows(benchmark::State &state)
{
    MovementList &list = movementList();
    for (auto _ : state) {
        state.PauseTiming();
        list.rows().setFilterText(list.date, QStringLiteral("2.2019"));
        state.ResumeTiming();
        list.rows().setFilterText(list.date, QStringLiteral("12.2019"));
    }
    reportRows(state, list.rows().shownDatasetRows().size());
    list.rows().clearFilter();
}

// Baseline: the plain way, a case-insensitive contains over every plate.
void BM_Baseline_FilterContainsLoop(benchmark::State &state)
{
    MovementList &list = movementList();
    const QString typed = QStringLiteral("34");
    size_t kept = 0;
    for (auto _ : state) {
        // The vector is new in every iteration. DoNotOptimize on its data keeps the loop from
        // being optimised away.
        std::vector<int> rows;
        for (int row = 0; row < list.plates.size(); ++row) {
            if (list.plates[row].contains(typed, Qt::CaseInsensitive))
                rows.push_back(row);
        }
        // kept holds the last iteration's count, reported like the grid benchmarks' rows.
        kept = rows.size();
        benchmark::DoNotOptimize(rows.data());
    }
    reportRows(state, kept);
}

// --- sorting -------------------------------------------------------------------------

// A click on a caption: the grid sorted the other way (the column's ranks known), views reset.
void sortBothWays(benchmark::State &state, int column)
{
    MovementList &list = movementList();
    // One ascending sort before timing means each timed sort reverses a column whose ranks are
    // already known. The loop starts descending and then alternates.
    list.rows().sort(column, Qt::AscendingOrder);
    bool ascending = false;
    for (auto _ : state) {
        list.rows().sort(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        ascending = !ascending;
    }
    reportRows(state, list.rows().shownDatasetRows().size());
    // Sorting by -1 leaves the rows unsorted for the benchmarks that follow.
    list.rows().sort(-1);
}

void BM_SortGrid_Text(benchmark::State &state) { sortBothWays(state, movementList().plate); }
void BM_SortGrid_Date(benchmark::State &state) { sortBothWays(state, movementList().date); }

// The first sort by a column after the rows were read, without widgets: numbering and
// ranking its distinct values too.
void sortCold(benchmark::State &state, int column)
{
    MovementList &list = movementList();
    for (auto _ : state) {
        // The fresh rows are built inside the timed loop, so every iteration pays for numbering
        // and ranking the distinct values, as a first sort does.
        ui::GridRows rows = list.freshRows();
        rows.setSort(column, Qt::AscendingOrder);
        rows.recompute();
        benchmark::DoNotOptimize(rows.rows().data());
    }
}

void BM_SortRowsFirstTime_Text(benchmark::State &state) { sortCold(state, movementList().plate); }
void BM_SortRowsFirstTime_Date(benchmark::State &state) { sortCold(state, movementList().date); }

// Baselines: std::sort of the same plates with QCollator, of the same dates as QDates. The
// movement list arrives in date order, which std::sort on the dates profits from.
void BM_Baseline_SortTextQCollator(benchmark::State &state)
{
    MovementList &list = movementList();
    QCollator collator(QLocale(QLocale::Turkish, QLocale::Turkey));
    for (auto _ : state) {
        state.PauseTiming();
        QStringList plates = list.plates;
        // Copies of a QStringList share their data. Detaching while timing is paused keeps the
        // deep copy out of the measurement.
        plates.detach();
        state.ResumeTiming();
        std::sort(plates.begin(), plates.end(),
                  [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
        benchmark::DoNotOptimize(plates.data());
    }
}

void BM_Baseline_SortDates(benchmark::State &state)
{
    MovementList &list = movementList();
    for (auto _ : state) {
        state.PauseTiming();
        // The copy is made while timing is paused, so each sort starts from the same original
        // order.
        std::vector<QDate> dates = list.dates;
        state.ResumeTiming();
        std::sort(dates.begin(), dates.end());
        benchmark::DoNotOptimize(dates.data());
    }
}

// --- footer --------------------------------------------------------------------------

// The footer's count and sum over the rows that pass a filter on the description.
void BM_Footer_CountAndSum(benchmark::State &state)
{
    MovementList &list = movementList();
    list.rows().setFilterText(list.description, QStringLiteral("hurda"));
    // A reference to the proxy's list, valid only while the filter stays set; that is why
    // reportRows comes before clearFilter.
    const std::vector<int> &rows = list.rows().shownDatasetRows();
    // cost is a dataset field index, so the cost column is taken from Tbl_LH's rows, not from the
    // grid.
    const db::ColumnData &costs = list.data.Tbl_LH.rows().column(list.cost);
    const ui::FooterSummary count{.field = QStringLiteral("TARIH"), .mask = QStringLiteral("Kayıt: ,0")};
    const ui::FooterSummary sum{
        .field = QStringLiteral("MALIYET"), .kind = ui::SummaryKind::Sum, .mask = QStringLiteral(",0.00")};
    for (auto _ : state) {
        // The count gets no column data, only the row list; the sum reads costs at each listed
        // row.
        benchmark::DoNotOptimize(ui::summaryText(count, nullptr, rows));
        benchmark::DoNotOptimize(ui::summaryText(sum, &costs, rows));
    }
    reportRows(state, rows.size());
    list.rows().clearFilter();
}

// Baseline: the same count and sum through the dataset's per-cell values.
void BM_Baseline_FooterThroughVariants(benchmark::State &state)
{
    MovementList &list = movementList();
    list.rows().setFilterText(list.description, QStringLiteral("hurda"));
    // A copy, not a reference, because the filter is cleared at once and the loop still needs the
    // rows it kept.
    const std::vector<int> rows = list.rows().shownDatasetRows();
    list.rows().clearFilter();
    for (auto _ : state) {
        double total = 0;
        for (const int row : rows)
            total += list.data.Tbl_LH.value(row, list.cost).toDouble();
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(rows.size());
    }
    reportRows(state, rows.size());
}

} // namespace

BENCHMARK(BM_FilterKeystroke_Grid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterKeystroke_Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterKeystroke_ManyDistinctRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterKeystroke_DateRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_FilterContainsLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortGrid_Text)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortGrid_Date)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortRowsFirstTime_Text)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortRowsFirstTime_Date)->Unit(benchmark::kMillisecond);
// Limited to exactly three iterations.
BENCHMARK(BM_Baseline_SortTextQCollator)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Baseline_SortDates)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Footer_CountAndSum)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_FooterThroughVariants)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Uses the offscreen platform unless one is set, so the grid can be shown without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication comes first and removes Qt's own options from argv. benchmark::Initialize then
    // takes its own, and any argument still unknown ends the run with 1.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
