// The fleet-wide lists over a large fleet, as the user works them: "LASTİK HAREKET" opened
// (first screen, whole list, peak memory), a keystroke in its filter row, a sort by plate and
// its export to .xlsx, then "ÖLÇÜM LİSTESİ" opened. Each beside a plain baseline in the same
// process: the same select fetched through the client library into no structure, a scan or
// std::sort of the same plates, libxlsxwriter writing the same values.
// Usage: bench_lists FLEET_DATABASE   (bench/run_all.sh makes the fleet and runs it)
#include "app/pages/measurement_page.h"
#include "app/pages/movement_page.h"
#include "bench_report.h"
#include "db/fleet_module.h"
#include "ui/export/grid_export.h"
#include "ui/grid/data_grid.h"
#include "ui/grid/dataset_model.h"
#include "ui/turkish_text.h"

#include <QApplication>
#include <QCollator>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>

using namespace pelvo;

namespace {

constexpr int kFirstScreenRows = 50;

struct PlainFetch {
    double firstScreenMs = 0;
    double allRowsMs = 0;
    qint64 rows = 0;
};

// The select fetched and every cell decoded, nothing kept.
PlainFetch plainFetch(db::FleetModule &dm, const char *sql)
{
    PlainFetch result;
    QElapsedTimer clock;
    clock.start();
    db::Statement query(dm.Transaction, QString::fromUtf8(sql));
    query.execute();
    qint64 cells = 0;
    while (query.fetch()) {
        for (int column = 0; column < query.columnCount(); ++column)
            cells += query.value(column).isNull() ? 0 : 1;
        if (++result.rows == kFirstScreenRows)
            result.firstScreenMs = double(clock.nsecsElapsed()) / 1e6;
    }
    result.allRowsMs = double(clock.nsecsElapsed()) / 1e6;
    std::fprintf(stderr, "plain fetch: %lld rows, %lld cells\n", static_cast<long long>(result.rows),
                 static_cast<long long>(cells));
    return result;
}

struct PageOpening {
    double firstScreenMs = 0;
    double completelyMs = 0;
};

// Opened from the toolbar: the first screen painted, then the rest read from the event loop.
PageOpening openPage(app::FleetListPage &page)
{
    PageOpening result;
    QElapsedTimer clock;
    clock.start();
    page.open();
    page.grab();
    result.firstScreenMs = double(clock.nsecsElapsed()) / 1e6;
    while (page.isReading())
        QApplication::processEvents();
    QApplication::processEvents();
    result.completelyMs = double(clock.nsecsElapsed()) / 1e6;
    return result;
}

QStringList columnTexts(const db::Dataset &dataset, const QString &field)
{
    const int index = dataset.fieldIndex(field);
    QStringList texts;
    texts.reserve(dataset.recordCount());
    for (int row = 0; row < dataset.recordCount(); ++row)
        texts.append(dataset.value(row, index).toString());
    return texts;
}

// One more character typed into the plate's filter cell ("3" → "34"): the rows re-derived,
// the footer re-summed, the grid repainted; against a case-insensitive scan of the plates.
void filterKeystroke(ui::DataGrid &grid, const QStringList &plates)
{
    const double ours = bench::leastOf(3, [&] {
        grid.setFilterText(QStringLiteral("PLAKA"), QStringLiteral("3"));
        QApplication::processEvents();
        const double ms = bench::millisecondsOf([&] {
            grid.setFilterText(QStringLiteral("PLAKA"), QStringLiteral("34"));
            QApplication::processEvents();
        });
        std::fprintf(stderr, "filter: %zu rows shown\n", grid.shownDatasetRows().size());
        grid.clearFilter();
        QApplication::processEvents();
        return ms;
    });
    const double plain = bench::leastOf(3, [&] {
        return bench::millisecondsOf([&] {
            std::vector<int> kept;
            const QString typed = QStringLiteral("34");
            for (int row = 0; row < plates.size(); ++row)
                if (plates[row].contains(typed, Qt::CaseInsensitive))
                    kept.push_back(row);
            std::fprintf(stderr, "plain filter: %zu rows kept\n", kept.size());
        });
    });
    bench::reportRatio("filter keystroke", ours, plain, 1.0, 50);
}

// The first sort by plate after the list was read (its keys built too), against std::sort
// of the same plates with the same Turkish collation.
void sortByText(ui::DataGrid &grid, const QStringList &plates)
{
    const double ours = bench::millisecondsOf([&] {
        grid.sortBy(QStringLiteral("PLAKA"));
        QApplication::processEvents();
    });
    const QCollator collator = ui::turkishCollator();
    QStringList sorted = plates;
    sorted.detach();
    const double plain = bench::millisecondsOf([&] {
        std::sort(sorted.begin(), sorted.end(),
                  [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    });
    bench::reportRatio("sort by text", ours, plain, 1.0);
}

// The shown columns' values of the shown rows, written cell by cell: numbers as numbers,
// dates as dates, the rest as text.
void writeValuesPlainly(const ui::DataGrid &grid, const db::Dataset &dataset, const QString &path)
{
    std::vector<int> fields;
    for (const ui::GridColumn &column : grid.datasetModel()->columns())
        if (grid.isColumnVisible(column.field))
            fields.push_back(dataset.fieldIndex(column.field));
    lxw_workbook *book = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    lxw_format *dateFormat = workbook_add_format(book);
    format_set_num_format(dateFormat, "dd.mm.yyyy");
    lxw_row_t line = 0;
    for (int row : grid.shownDatasetRows()) {
        for (size_t c = 0; c < fields.size(); ++c) {
            const QVariant value = dataset.value(row, fields[c]);
            const auto col = lxw_col_t(c);
            if (value.isNull())
                continue;
            if (value.typeId() == QMetaType::QDate) {
                const QDate date = value.toDate();
                lxw_datetime when{date.year(), date.month(), date.day(), 0, 0, 0};
                worksheet_write_datetime(sheet, line, col, &when, dateFormat);
            } else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong ||
                       value.typeId() == QMetaType::Int) {
                worksheet_write_number(sheet, line, col, value.toDouble(), nullptr);
            } else {
                worksheet_write_string(sheet, line, col, value.toString().toUtf8().constData(), nullptr);
            }
        }
        ++line;
    }
    if (workbook_close(book) != LXW_NO_ERROR)
        qFatal("the baseline workbook could not be written");
}

void exportXlsx(const ui::DataGrid &grid, const db::Dataset &dataset)
{
    QTemporaryDir folder;
    const double ours = bench::millisecondsOf([&] {
        const ui::ExportResult result = ui::exportGrid(grid, folder.filePath(QStringLiteral("liste.xlsx")));
        if (result.status != ui::ExportResult::Status::Written)
            qFatal("export failed: %s", qPrintable(result.error));
    });
    const double plain =
        bench::millisecondsOf([&] { writeValuesPlainly(grid, dataset, folder.filePath(QStringLiteral("duz.xlsx"))); });
    bench::reportRatio("export xlsx", ours, plain, 1.3);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: bench_lists FLEET_DATABASE\n");
        return 2;
    }
    db::FleetModule dm;
    dm.Database.setDatabasePath(args[1]);
    dm.Database.connect();
    QTemporaryDir programFolder;

    // A first pass warms the server's page cache for both.
    plainFetch(dm, db::fleet_sql::kMovementList);
    const PlainFetch plainMovements = plainFetch(dm, db::fleet_sql::kMovementList);
    app::MovementPage movements(dm, programFolder.path());
    movements.resize(1400, 800);
    movements.show();
    QApplication::processEvents();
    const PageOpening opened = openPage(movements);
    bench::reportRatio("movement list first screen", opened.firstScreenMs, plainMovements.firstScreenMs, 1.5);
    bench::reportRatio("movement list completely", opened.completelyMs, plainMovements.allRowsMs, 1.2);
    bench::reportPeakMemory("movement list peak memory", 300);

    ui::DataGrid &grid = *movements.grid();
    const QStringList plates = columnTexts(dm.Tbl_LH, QStringLiteral("PLAKA"));
    filterKeystroke(grid, plates);
    sortByText(grid, plates);
    exportXlsx(grid, dm.Tbl_LH);
    movements.hide();
    dm.Tbl_LH.close();

    plainFetch(dm, db::fleet_sql::kMeasurementReport);
    const PlainFetch plainMeasurements = plainFetch(dm, db::fleet_sql::kMeasurementReport);
    app::MeasurementPage measurements(dm, programFolder.path());
    measurements.resize(1400, 800);
    measurements.show();
    QApplication::processEvents();
    bench::reportRatio("measurement list completely", openPage(measurements).completelyMs, plainMeasurements.allRowsMs,
                       1.2);
    return 0;
}
