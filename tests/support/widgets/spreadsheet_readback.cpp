/*
 * Converts a spreadsheet to CSV with a headless LibreOffice run, then parses the CSV into rows of
 * cells. readSpreadsheet sends its output to a raw or a shown subfolder of the work folder, so
 * both readings of one file can be made without overwriting each other. It then hands the file's
 * UTF-8 text to parseCsv.
 */
#include "tests/support/widgets/spreadsheet_readback.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {

// Splits LibreOffice's CSV (comma, double quotes) into rows of cells.
QList<QStringList> parseCsv(const QString &text)
{
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Inside quotes, a doubled quote stands for one literal quote and a lone quote closes
            // the quoting. Commas and newlines inside quotes stay part of the cell.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"')
                cell += text[++i];
            else if (c == u'"')
                quoted = false;
            else
                cell += c;
        } else if (c == u'"') {
            // A quote can open quoting in the middle of a cell; the text before it is kept.
            quoted = true;
        } else if (c == u',') {
            row << cell;
            cell.clear();
        } else if (c == u'\n') {
            row << cell;
            rows << row;
            row.clear();
            cell.clear();
        } else if (c != u'\r') {
            cell += c;
        }
    }
    // Text without a final newline still yields its last row. After a trailing newline nothing is
    // pending, so no empty row is added.
    if (!cell.isEmpty() || !row.isEmpty())
        rows << (row << cell);
    return rows;
}

} // namespace

QList<QStringList> readSpreadsheet(const QString &soffice, const QString &file, const QString &workFolder, bool asShown)
{
    const QString outDir = workFolder + (asShown ? "/shown" : "/raw");
    QProcess process;
    // Each work folder gets its own LibreOffice profile, passed as a file URL. The filter's last
    // option is set from asShown.
    process.start(
        soffice,
        {"-env:UserInstallation=" + QUrl::fromLocalFile(workFolder + "/profile").toString(), "--headless",
         "--convert-to",
         QString("csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,false,true,%1").arg(asShown ? "true" : "false"),
         "--outdir", outDir, file});
    // Only the exit code is checked here. A missing output file shows up when the open below
    // fails.
    if (!process.waitForFinished(180000) || process.exitCode() != 0)
        return {};
    // The output is named after the input's complete base name, so a.b.xlsx gives a.b.csv.
    QFile csv(outDir + "/" + QFileInfo(file).completeBaseName() + ".csv");
    if (!csv.open(QIODevice::ReadOnly))
        return {};
    return parseCsv(QString::fromUtf8(csv.readAll()));
}
