// The tyre analysis over a large fleet (every tyre's wear, cost and projections, the costs
// per brand, the alerts) beside a plain fetch of the measurement lines it starts from, the
// same select every cell decoded and nothing kept, in the same process.
// Usage: bench_tyre_analysis FLEET_DATABASE   (bench/run_all.sh makes the fleet and runs it)
#include "bench_report.h"
#include "db/fleet_module.h"
#include "tyres/analysis_settings.h"
#include "tyres/tyre_analysis.h"

#include <QCoreApplication>
#include <QDate>

#include <cstdio>

using namespace pelvo;

namespace {

double plainFetchOfLines(db::FleetModule &dm)
{
    qint64 rows = 0, cells = 0;
    const double ms = bench::millisecondsOf([&] {
        db::Statement query(dm.Transaction, QStringLiteral("select * from LASTIK_OLCUM"));
        query.execute();
        while (query.fetch()) {
            ++rows;
            for (int column = 0; column < query.columnCount(); ++column)
                cells += query.value(column).isNull() ? 0 : 1;
        }
    });
    std::fprintf(stderr, "plain fetch: %lld lines, %lld cells\n", static_cast<long long>(rows),
                 static_cast<long long>(cells));
    return ms;
}

double wholeAnalysis(db::FleetModule &dm)
{
    tyres::TyreAnalysis analysis;
    const double ms = bench::millisecondsOf(
        [&] { analysis = tyres::analyseFleetTyres(dm.Transaction, tyres::AnalysisSettings{}, QDate::currentDate()); });
    std::fprintf(stderr, "analysis: %zu tyres, %zu brand rows, %zu alerts\n", analysis.tyres.size(),
                 analysis.brands.size(), analysis.alerts.size());
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: bench_tyre_analysis FLEET_DATABASE\n");
        return 2;
    }
    db::FleetModule dm;
    dm.Database.setDatabasePath(args[1]);
    dm.Database.connect();
    // A first pass warms the server's page cache for both.
    plainFetchOfLines(dm);
    const double plain = bench::leastOf(3, [&] { return plainFetchOfLines(dm); });
    const double ours = bench::leastOf(3, [&] { return wholeAnalysis(dm); });
    bench::reportRatio("tyre analysis", ours, plain, 2.0, 3000);
    return 0;
}
