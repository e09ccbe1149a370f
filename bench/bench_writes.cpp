// The tyre operations that write, over a large fleet: a stock transition from the warehouse
// list, a finished mount wizard and a finished exchange with warehouse tyres, each with the
// re-reading of the lists it leaves behind. The baseline, in the same run, writes the same rows directly
// through the client: the tyre's update, its movement, the commit.
// Usage: bench_writes FLEET_DATABASE   (bench/run_all.sh runs it)
#include "bench_report.h"
#include "db/fleet_module.h"
#include "tyres/inventory_list.h"
#include "tyres/mount_session.h"
#include "tyres/replacement_session.h"
#include "tyres/stock_transition.h"
#include "tyres/tyre_codes.h"

#include <QCoreApplication>
#include <QDate>

#include <cstdio>

using namespace pelvo;

namespace {

constexpr int kRuns = 10;

// Writes what an operation writes for one tyre, by hand: its new place and its movement.
void writeMove(db::FleetModule &dm, qint64 tyre, const QVariant &vehicle, const QString &position,
               tyres::Location location, const QString &description)
{
    db::Statement update(dm.Transaction, QStringLiteral("UPDATE LASTIK SET STOK_DURUM=:S, ARAC_ID=:V, POZISYON=:P "
                                                        "WHERE ID=:ID"));
    update.setParameter(0, QString::number(tyres::code(location)));
    update.setParameter(1, vehicle);
    update.setParameter(2, position.isEmpty() ? QVariant() : QVariant(position));
    update.setParameter(3, tyre);
    update.execute();
    db::Statement movement(dm.Transaction,
                           QStringLiteral("INSERT INTO LASTIK_HAREKET (ID, LASTIK_ID, ARAC_ID, TARIH, POZISYON, "
                                          "HAREKET_ACIKLAMA) VALUES (GEN_ID(GEN_LASTIK_HAREKET_ID, 1), :T, :V, :D, "
                                          ":P, :H)"));
    movement.setParameter(0, tyre);
    movement.setParameter(1, vehicle);
    movement.setParameter(2, QDate::currentDate());
    movement.setParameter(3, position.isEmpty() ? QVariant() : QVariant(position));
    movement.setParameter(4, description);
    movement.execute();
}

void writeDirectly(db::FleetModule &dm, qint64 tyre, const QVariant &vehicle, const QString &position,
                   tyres::Location location, const QString &description)
{
    writeMove(dm, tyre, vehicle, position, location, description);
    dm.Transaction.commitRetaining();
}

std::vector<qint64> warehouseTyres(db::FleetModule &dm, int count)
{
    db::Statement query(dm.Transaction,
                        QStringLiteral("SELECT FIRST %1 ID FROM LASTIK WHERE STOK_DURUM=:S ORDER BY ID").arg(count));
    query.setParameter(0, QString::number(tyres::code(tyres::Location::Warehouse)));
    query.execute();
    std::vector<qint64> ids;
    while (query.fetch())
        ids.push_back(query.value(0).toLongLong());
    if (int(ids.size()) < count)
        qFatal("the fleet has too few warehouse tyres for the benchmark");
    return ids;
}

// Transition 1 (warehouse to retreading) on tyres chosen in the warehouse list, as the stock
// transition form does it.
void stockTransition(db::FleetModule &dm)
{
    const std::vector<qint64> ids = warehouseTyres(dm, 2 * kRuns);
    tyres::loadInventory(dm, tyres::Location::Warehouse);
    double ours = 0;
    double plain = 0;
    for (int run = 0; run < kRuns; ++run) {
        if (!dm.Tbl_Lastik_Envanter.locate(QStringLiteral("ID"), ids[size_t(run)]))
            qFatal("a warehouse tyre is missing from the warehouse list");
        ours += bench::millisecondsOf([&] { tyres::applyStockTransition(dm, 1, QDate::currentDate(), {}); });
        plain += bench::millisecondsOf([&] {
            writeDirectly(dm, ids[size_t(kRuns + run)], {}, {}, tyres::Location::Retreading,
                          QStringLiteral("DEPODAN KAPLAMAYA GÖNDERME"));
        });
    }
    bench::reportRatio("stock transition", ours / kRuns, plain / kRuns, 2.0);
}

// The mount wizard run through with a warehouse tyre at the vehicle's first free position.
// Returns false when the vehicle has no free position.
bool mountWarehouseTyre(db::FleetModule &dm, QString *position, qint64 *tyre)
{
    using tyres::MountSession;
    MountSession session(dm, MountSession::Mode::ChooseTyre);
    session.open();
    session.setSource(MountSession::Source::Warehouse);
    db::Dataset &positions = dm.Tbl_Lastik_Pozisyon;
    const int name = positions.fieldIndex(QStringLiteral("LASTIK_POZISYIN"));
    for (int row = 0; row < positions.recordCount(); ++row) {
        session.setPosition(positions.value(row, name).toString());
        if (session.forward() == MountSession::Outcome::Taken)
            break;
    }
    if (session.page() != MountSession::Page::StockList) {
        session.close();
        return false;
    }
    *position = session.position();
    *tyre = dm.Tbl_Lastik_Kart.fieldByName(QStringLiteral("ID")).asInteger();
    session.forward();
    return session.forward() == MountSession::Outcome::Finished;
}

void mountWizard(db::FleetModule &dm)
{
    dm.Tbl_Arac_Liste.open();
    dm.Tbl_Arac_Lastik.open();
    const int vehicleId = dm.Tbl_Arac_Liste.fieldIndex(QStringLiteral("ID"));
    std::vector<qint64> spares = warehouseTyres(dm, 4 * kRuns);
    double ours = 0;
    double plain = 0;
    int runs = 0;
    for (int row = 0; runs < kRuns && row < dm.Tbl_Arac_Liste.recordCount(); ++row) {
        dm.Tbl_Arac_Liste.moveTo(row);
        QString position;
        qint64 tyre = 0;
        bool mounted = false;
        const double ms = bench::millisecondsOf([&] { mounted = mountWarehouseTyre(dm, &position, &tyre); });
        if (!mounted)
            continue;
        std::erase(spares, tyre);
        ours += ms;
        const qint64 spare = spares.back();
        spares.pop_back();
        plain += bench::millisecondsOf([&] {
            writeDirectly(dm, spare, dm.Tbl_Arac_Liste.value(row, vehicleId), position, tyres::Location::OnVehicle,
                          QStringLiteral("DEPODAKİ LASTİK TAKILDI"));
        });
        ++runs;
    }
    if (runs == 0)
        qFatal("no vehicle has a free position for the mount wizard");
    bench::reportRatio("mount wizard", ours / runs, plain / runs, 2.0);
}

// "Sökme/Takma" run through: the vehicle's first mounted tyre goes to the warehouse and a
// warehouse tyre takes its place. The baseline does the same on the same vehicle first, so
// that the wizard then replaces the tyre the baseline put there.
void exchange(db::FleetModule &dm)
{
    dm.Tbl_Arac_Liste.open();
    dm.Tbl_Arac_Lastik.open();
    db::Dataset &mounted = dm.Tbl_Arac_Lastik;
    std::vector<qint64> spares = warehouseTyres(dm, 4 * kRuns);
    double ours = 0;
    double plain = 0;
    int runs = 0;
    for (int row = dm.Tbl_Arac_Liste.recordCount() - 1; runs < kRuns && row >= 0; --row) {
        dm.Tbl_Arac_Liste.moveTo(row);
        if (mounted.recordCount() == 0)
            continue;
        const qint64 removed = mounted.fieldByName(QStringLiteral("ID")).asInteger();
        const QString position = mounted.fieldByName(QStringLiteral("POZISYON")).asString();
        const QVariant vehicle = dm.Tbl_Arac_Liste.fieldByName(QStringLiteral("ID")).value();
        const qint64 spare = spares.back();
        spares.pop_back();
        plain += bench::millisecondsOf([&] {
            writeMove(dm, removed, {}, {}, tyres::Location::Warehouse,
                      QString::fromUtf8(tyres::removalDescription(tyres::Location::Warehouse)));
            writeMove(dm, spare, vehicle, position, tyres::Location::OnVehicle,
                      QString::fromUtf8(tyres::replacementDescription(tyres::ReplacementKind::WarehouseTyre)));
            dm.Transaction.commitRetaining();
        });
        mounted.fullRefresh();
        if (!mounted.locate(QStringLiteral("ID"), spare))
            qFatal("the tyre written directly is not on the vehicle");

        bool finished = false;
        ours += bench::millisecondsOf([&] {
            tyres::ReplacementSession session(dm);
            session.open();
            session.setKind(tyres::ReplacementKind::WarehouseTyre);
            session.forward();
            session.forward();
            finished = session.forward() == tyres::ReplacementSession::Outcome::Finished;
        });
        if (!finished)
            qFatal("the replacement wizard did not finish");
        ++runs;
    }
    if (runs == 0)
        qFatal("no vehicle has a mounted tyre to exchange");
    bench::reportRatio("exchange", ours / runs, plain / runs, 2.0);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: bench_writes FLEET_DATABASE\n");
        return 2;
    }
    db::FleetModule dm;
    dm.Database.setDatabasePath(args[1]);
    dm.Database.connect();
    stockTransition(dm);
    mountWizard(dm);
    exchange(dm);
    return 0;
}
