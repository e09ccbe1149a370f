// A PDF of the movement list's first 100,000 rows, printed as the grid shows them, against
// QPdfWriter writing the same texts in a loop (the same font, lines and pages) in the same
// process.
// Usage: bench_print FLEET_DATABASE   (bench/run_all.sh makes the fleet and runs it)
#include "app/pages/list_columns.h"
#include "bench_report.h"
#include "db/fleet_module.h"
#include "ui/grid/data_grid.h"
#include "ui/print/grid_pdf.h"
#include "ui/print/grid_print_content.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>

using namespace pelvo;

namespace {

// Caps the select through FIRST in main; the reported measure's name spells out the same count.
constexpr int kRows = 100000;

// Every shown cell's text, row by row, gathered before the clock starts.
std::vector<QStringList> shownTexts(const ui::GridPrintContent &content)
{
    // Sized to the line count up front so each line's cells append to their own list, in printed
    // order.
    std::vector<QStringList> rows(size_t(content.lineCount()));
    for (int line = 0; line < content.lineCount(); ++line)
        for (int column = 0; column < int(content.columns().size()); ++column)
            rows[size_t(line)] << content.cellText(line, column);
    return rows;
}

void writePlainly(const std::vector<QStringList> &rows, const QString &path)
{
    QPdfWriter writer(path);
    writer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter(&writer);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(8);
    painter.setFont(font);
    const QFontMetricsF metrics(font, &writer);
    // Lines are spaced at 1.25 times the font height; e.g. a 20-pixel height gives 25 pixels per
    // line.
    const qreal lineHeight = metrics.height() * 1.25;
    const QRect page = writer.pageLayout().paintRectPixels(writer.resolution());
    // Every row is taken to have as many cells as the first; an empty list falls back to one
    // column so the width division never divides by zero.
    const int columns = rows.empty() ? 1 : int(rows.front().size());
    const qreal columnWidth = page.width() / qreal(columns);
    // y is the text baseline: starting one line down keeps the first row inside the page, and when
    // the next line would pass the bottom a new page restarts at that same offset.
    qreal y = lineHeight;
    for (const QStringList &row : rows) {
        if (y + lineHeight > page.height()) {
            writer.newPage();
            y = lineHeight;
        }
        for (int column = 0; column < columns; ++column)
            painter.drawText(QPointF(column * columnWidth, y), row[column]);
        y += lineHeight;
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: bench_print FLEET_DATABASE\n");
        return 2;
    }
    db::FleetModule dm;
    dm.Database.setDatabasePath(args[1]);
    dm.Database.connect();
    db::Dataset movements(dm.Transaction, QStringLiteral("movements"));
    movements.define(
        QStringLiteral("SELECT FIRST %1 * FROM (%2)").arg(kRows).arg(QString::fromUtf8(db::fleet_sql::kMovementList)));
    movements.open();
    ui::DataGrid grid(QStringLiteral("Lastik hareketleri"));
    grid.setColumns(app::movementListColumns());
    grid.setDataset(&movements);
    std::fprintf(stderr, "print: %zu rows, %lld columns\n", grid.shownDatasetRows().size(),
                 static_cast<long long>(grid.shownColumns().size()));

    QTemporaryDir folder;
    // Texts are gathered before timing so the plain writer measures only PDF output, not cell
    // formatting.
    const std::vector<QStringList> texts = shownTexts(ui::GridPrintContent(grid));
    // The plain writer runs first, and each side keeps the least of two runs.
    const double plain = bench::leastOf(2, [&] {
        return bench::millisecondsOf([&] { writePlainly(texts, folder.filePath(QStringLiteral("duz.pdf"))); });
    });
    const double ours = bench::leastOf(2, [&] {
        return bench::millisecondsOf([&] {
            const ui::ExportResult result = ui::writeGridPdf(grid, folder.filePath(QStringLiteral("liste.pdf")));
            // A failed export aborts the run so no ratio is reported for an unwritten file.
            if (result.status != ui::ExportResult::Status::Written)
                qFatal("the PDF could not be written: %s", qPrintable(result.error));
        });
    });
    std::fprintf(stderr, "print: %lld bytes against %lld\n",
                 static_cast<long long>(QFileInfo(folder.filePath(QStringLiteral("liste.pdf"))).size()),
                 static_cast<long long>(QFileInfo(folder.filePath(QStringLiteral("duz.pdf"))).size()));
    // Passes when our PDF takes at most twice the plain writer's time.
    bench::reportRatio("pdf of 100000 movements", ours, plain, 2.0);
    return 0;
}
