// Opens the movement list (Tbl_LH) over a fleet database and reports rows per second and
// the process's peak memory, against a plain fetch of the same query through the client
// library that decodes every column and keeps nothing. Each mode runs in its own process
// (bench/run_dataset_bench.sh runs both), so that peak memory is the mode's own.
#include "db/fleet_module.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <sys/resource.h>

#include <cstdio>

using namespace pelvo::db;

namespace {

long peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

qint64 plainFetch(FleetModule &dm)
{
    Statement query(dm.Transaction, QString::fromUtf8(fleet_sql::kMovementList));
    query.execute();
    qint64 rows = 0;
    qint64 checksum = 0;
    while (query.fetch()) {
        for (int column = 0; column < query.columnCount(); ++column)
            checksum += query.value(column).isNull() ? 0 : 1;
        ++rows;
    }
    std::fprintf(stderr, "(non-null cells: %lld)\n", static_cast<long long>(checksum));
    return rows;
}

qint64 openDataset(FleetModule &dm)
{
    dm.Tbl_LH.open();
    return dm.Tbl_LH.recordCount();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 || (args[1] != u"plain" && args[1] != u"dataset")) {
        std::fprintf(stderr, "usage: bench_dataset plain|dataset FLEET_DATABASE\n");
        return 2;
    }
    FleetModule dm;
    dm.Database.setDatabasePath(args[2]);
    dm.Database.connect();
    const long baseline = peakMegabytes();
    QElapsedTimer clock;
    clock.start();
    const qint64 rows = args[1] == u"plain" ? plainFetch(dm) : openDataset(dm);
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    std::printf("%-8s rows=%lld seconds=%.2f rows_per_second=%.0f peak_mb=%ld (before=%ld)\n", qPrintable(args[1]),
                static_cast<long long>(rows), seconds, double(rows) / seconds, peakMegabytes(), baseline);
    return 0;
}
