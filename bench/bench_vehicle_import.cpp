// Importing vehicles from a spreadsheet against writing the same vehicles straight through
// the data layer. A workbook of N vehicles (10,000 unless given) is written once; each round
// makes three fresh fleet databases and fills one by importing the workbook (reading it
// included), one through Tbl_Arac_Kart from values already in memory, and one with a plain
// prepared INSERT per vehicle; each ends with its commit. The best of the rounds counts.
// Usage: bench_vehicle_import [VEHICLES] [ROUNDS]
#include "db/fleet_module.h"
#include "db/schema_script.h"
#include "platform/spreadsheet/spreadsheet_file.h"
#include "vehicles/vehicle_import.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

using namespace pelvo;

namespace {

const char *const kFields[] = {"PLAKA", "MARKA",     "MODEL", "TIPI", "ON_LASTIK_BASINCI", "ARKA_LASTIK_BASINCI",
                               "KM",    "MOTOR_SAAT"};

// Vehicle `i` as it stands in the workbook: four texts, then four numbers.
QVariantList vehicle(int i)
{
    static const char *const makes[] = {"MERCEDES-BENZ", "IŞIK OTOMOTİV", "FORD", "BMC"};
    static const char *const types[] = {"ÇEKİCİ", "KAMYON", "OTOBÜS", "KAMYONET"};
    return {QStringLiteral("%1 ÇĞŞ %2").arg(1 + i % 81, 2, 10, QLatin1Char('0')).arg(i, 5, 10, QLatin1Char('0')),
            QString::fromUtf8(makes[i % 4]),
            QStringLiteral("MODEL %1").arg(i % 37),
            QString::fromUtf8(types[i % 4]),
            8.5 + i % 3,
            110 + i % 20,
            1000 * i,
            i % 5000};
}

void writeWorkbook(const QString &path, int vehicles)
{
    lxw_workbook *book = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    for (int i = 0; i < vehicles; ++i) {
        const QVariantList values = vehicle(i);
        for (int c = 0; c < values.size(); ++c) {
            if (c < 4)
                worksheet_write_string(sheet, lxw_row_t(i), lxw_col_t(c), values[c].toString().toUtf8().constData(),
                                       nullptr);
            else
                worksheet_write_number(sheet, lxw_row_t(i), lxw_col_t(c), values[c].toDouble(), nullptr);
        }
    }
    if (workbook_close(book) != LXW_NO_ERROR)
        qFatal("the workbook could not be written");
}

// A fresh fleet database with the fleet module connected to it.
std::unique_ptr<db::FleetModule> freshFleet(const QTemporaryDir &dir, int n)
{
    const QString path = dir.filePath(QStringLiteral("fleet-%1.fdb").arg(n));
    db::createDatabaseFromScript(path, db::fleetSchemaScript());
    auto dm = std::make_unique<db::FleetModule>();
    dm->Database.setDatabasePath(path);
    dm->Database.connect();
    return dm;
}

void importWorkbook(db::FleetModule &dm, const QString &workbook, int vehicles)
{
    vehicles::VehicleImportSettings settings;
    for (int c = 0; c < vehicles::kImportedColumnCount; ++c)
        settings.columns[size_t(c)] = c + 1;
    settings.firstRow = 1;
    settings.lastRow = vehicles;
    vehicles::importVehiclesFromFile(dm, workbook, settings, [](int, int) { return true; });
}

void writeThroughTheCard(db::FleetModule &dm, const std::vector<QVariantList> &rows)
{
    db::Dataset &card = dm.Tbl_Arac_Kart;
    card.open();
    std::vector<int> fields;
    for (const char *name : kFields)
        fields.push_back(card.fieldIndex(QString::fromLatin1(name)));
    for (const QVariantList &row : rows) {
        card.append();
        for (size_t c = 0; c < fields.size(); ++c)
            card.setCurrentValue(fields[c], row[qsizetype(c)]);
        card.post();
    }
    dm.Transaction.commitRetaining();
    card.close();
}

void insertPlainly(db::FleetModule &dm, const std::vector<QVariantList> &rows)
{
    db::Statement insert(dm.Transaction,
                         QStringLiteral("INSERT INTO ARAC (ID, PLAKA, MARKA, MODEL, TIPI, ON_LASTIK_BASINCI, "
                                        "ARKA_LASTIK_BASINCI, KM, MOTOR_SAAT) VALUES (GEN_ID(GEN_ARAC_ID, 1), "
                                        ":P, :MA, :MO, :T, :O, :A, :K, :M)"));
    insert.prepare();
    for (const QVariantList &row : rows) {
        for (int c = 0; c < row.size(); ++c)
            insert.setParameter(c, row[c]);
        insert.execute();
    }
    dm.Transaction.commitRetaining();
}

double millisecondsOf(const std::function<void()> &work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return double(clock.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int vehicles = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 3;
    QTemporaryDir dir;
    const QString workbook = dir.filePath(QStringLiteral("araclar.xlsx"));
    writeWorkbook(workbook, vehicles);
    std::vector<QVariantList> rows;
    for (int i = 0; i < vehicles; ++i)
        rows.push_back(vehicle(i));

    double reading = 1e300, imported = 1e300, card = 1e300, plain = 1e300;
    int n = 0;
    for (int round = 0; round < rounds; ++round) {
        reading = std::min(reading, millisecondsOf([&] { platform::readFirstWorksheet(workbook); }));
        auto a = freshFleet(dir, ++n);
        imported = std::min(imported, millisecondsOf([&] { importWorkbook(*a, workbook, vehicles); }));
        auto b = freshFleet(dir, ++n);
        card = std::min(card, millisecondsOf([&] { writeThroughTheCard(*b, rows); }));
        auto c = freshFleet(dir, ++n);
        plain = std::min(plain, millisecondsOf([&] { insertPlainly(*c, rows); }));
    }
    std::printf("%d vehicles, best of %d rounds\n", vehicles, rounds);
    std::printf("  import from .xlsx          %8.1f ms   of which reading the workbook %.1f ms\n", imported, reading);
    std::printf("  Tbl_Arac_Kart from memory  %8.1f ms   import / this = %.2f\n", card, imported / card);
    std::printf("  plain prepared INSERT      %8.1f ms   import / this = %.2f\n", plain, imported / plain);
    return 0;
}
