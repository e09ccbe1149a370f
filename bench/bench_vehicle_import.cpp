// Importing 10,000 vehicles from a spreadsheet against writing the same vehicles straight
// through the data layer. The workbook is written once; each round makes two fresh fleet
// databases and fills one by importing the workbook (reading it included) and the other
// through Tbl_Arac_Kart from values already in memory; each ends with its commit. The best
// of the rounds counts. Usage: bench_vehicle_import   (bench/run_all.sh runs it)
#include "bench_report.h"
#include "db/fleet_module.h"
#include "db/schema_script.h"
#include "vehicles/vehicle_import.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    constexpr int kVehicles = 10000;
    constexpr int kRounds = 2;
    QTemporaryDir dir;
    const QString workbook = dir.filePath(QStringLiteral("araclar.xlsx"));
    writeWorkbook(workbook, kVehicles);
    std::vector<QVariantList> rows;
    for (int i = 0; i < kVehicles; ++i)
        rows.push_back(vehicle(i));

    int n = 0;
    auto importing = [&] {
        auto fleet = freshFleet(dir, ++n);
        return bench::millisecondsOf([&] { importWorkbook(*fleet, workbook, kVehicles); });
    };
    auto throughTheCard = [&] {
        auto fleet = freshFleet(dir, ++n);
        return bench::millisecondsOf([&] { writeThroughTheCard(*fleet, rows); });
    };
    const double card = bench::leastOf(kRounds, throughTheCard);
    const double imported = bench::leastOf(kRounds, importing);
    bench::reportRatio("import 10000 vehicles", imported, card, 1.3);
    return 0;
}
