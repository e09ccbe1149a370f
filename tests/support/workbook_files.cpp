/*
 * Builds spreadsheet and CSV fixture files for tests. writeXlsx passes every cell through
 * writeCell, which picks a typed libxlsxwriter call for it; all sheets share two number formats,
 * one for dates and one for date-times. writeCsv turns each cell into text with csvCell and
 * encodes the whole file in one go. convertWithLibreOffice makes other formats from a written
 * file, and writeTruncatedCopy makes a copy cut short. Failures are reported through QVERIFY and
 * QCOMPARE, which end the helper but not the calling test function.
 */
#include "tests/support/workbook_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringEncoder>
#include <QTest>
#include <QUrl>

#include <xlsxwriter.h>

namespace pelvo::test {

namespace {

lxw_datetime toLxw(const QDateTime &dt)
{
    // Only whole seconds are kept; the time's milliseconds are dropped.
    return {dt.date().year(), dt.date().month(),  dt.date().day(),
            dt.time().hour(), dt.time().minute(), double(dt.time().second())};
}

void writeCell(lxw_worksheet *sheet, int row, int column, const QVariant &value, lxw_format *dateFormat,
               lxw_format *dateTimeFormat)
{
    const auto r = lxw_row_t(row);
    const auto c = lxw_col_t(column);
    switch (value.typeId()) {
    case QMetaType::QString:
        worksheet_write_string(sheet, r, c, value.toString().toUtf8().constData(), nullptr);
        break;
    case QMetaType::Bool:
        worksheet_write_boolean(sheet, r, c, value.toBool(), nullptr);
        break;
    case QMetaType::QDate: {
        // A date is written as midnight of its day and shown with the date-only format.
        lxw_datetime dt = toLxw(value.toDate().startOfDay());
        worksheet_write_datetime(sheet, r, c, &dt, dateFormat);
        break;
    }
    case QMetaType::QDateTime: {
        lxw_datetime dt = toLxw(value.toDateTime());
        worksheet_write_datetime(sheet, r, c, &dt, dateTimeFormat);
        break;
    }
    default:
        if (!value.isNull())
            worksheet_write_number(sheet, r, c, value.toDouble(), nullptr);
    }
}

QString csvCell(const QVariant &value, QChar separator, bool decimalComma)
{
    QString text;
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int) {
        // Up to 15 significant digits: 0.1 prints as 0.1 and 1e20 as 1e+20. Only Double and Int
        // are handled this way; other numeric types fall through to toString.
        text = QString::number(value.toDouble(), 'g', 15);
        if (decimalComma)
            text.replace(u'.', u',');
    } else if (!value.isNull()) {
        text = value.toString();
    }
    // Quoting is added only when needed, with inner quotes doubled: a"b becomes "a""b". A null
    // cell stays an empty field.
    if (text.contains(separator) || text.contains(u'"') || text.contains(u'\n'))
        text = u'"' + QString(text).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
    return text;
}

} // namespace

void writeXlsx(const QString &path, const QList<SheetRows> &sheets, int activeSheet)
{
    // encodeName gives the path in the file system's encoding for the C library.
    lxw_workbook *book = workbook_new(QFile::encodeName(path).constData());
    QVERIFY(book);
    // Formats belong to the workbook and are shared by every sheet added below.
    lxw_format *dateFormat = workbook_add_format(book);
    format_set_num_format(dateFormat, "dd/mm/yyyy");
    lxw_format *dateTimeFormat = workbook_add_format(book);
    format_set_num_format(dateTimeFormat, "dd/mm/yyyy hh:mm:ss");
    QList<lxw_worksheet *> added;
    for (const SheetRows &sheetRows : sheets) {
        lxw_worksheet *sheet = workbook_add_worksheet(book, sheetRows.name.toUtf8().constData());
        added << sheet;
        for (int r = 0; r < sheetRows.rows.size(); ++r) {
            for (int c = 0; c < sheetRows.rows[r].size(); ++c)
                writeCell(sheet, r, c, sheetRows.rows[r][c], dateFormat, dateTimeFormat);
        }
    }
    // activeSheet indexes the sheets in the order they were added, and must be within range of
    // sheets.
    worksheet_activate(added[activeSheet]);
    // workbook_close writes the file out, and its result is the only sign that the write worked.
    QCOMPARE(workbook_close(book), LXW_NO_ERROR);
}

QString convertWithLibreOffice(const QString &soffice, const QString &file, const QString &format,
                               const QString &workFolder)
{
    // Only xls needs an explicit filter name; other formats are given by their extension alone.
    const QString filter = format == u"xls" ? QStringLiteral("xls:MS Excel 97") : format;
    const QString outDir = workFolder + QStringLiteral("/converted-") + format;
    QProcess process;
    process.start(soffice, {"-env:UserInstallation=" + QUrl::fromLocalFile(workFolder + "/profile").toString(),
                            "--headless", "--convert-to", filter, "--outdir", outDir, file});
    if (!process.waitForFinished(180000) || process.exitCode() != 0)
        return {};
    // The output is named after the input's complete base name with the new extension. It is
    // checked for as well as the exit code.
    const QString converted = outDir + u'/' + QFileInfo(file).completeBaseName() + u'.' + format;
    return QFile::exists(converted) ? converted : QString();
}

void writeCsv(const QString &path, const QList<QVariantList> &rows, QChar separator, const char *encoding,
              bool decimalComma)
{
    QString text;
    for (const QVariantList &row : rows) {
        QStringList cells;
        for (const QVariant &value : row)
            cells << csvCell(value, separator, decimalComma);
        // Every row ends with CRLF, the last one included.
        text += cells.join(separator) + QStringLiteral("\r\n");
    }
    // An encoding name that QStringEncoder does not know fails isValid. hasError catches text the
    // encoding cannot represent, such as a letter outside windows-1254.
    QStringEncoder encoder(encoding);
    QVERIFY(encoder.isValid());
    const QByteArray bytes = encoder(text);
    QVERIFY(!encoder.hasError());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void writeTruncatedCopy(const QString &file, const QString &path, qint64 bytes)
{
    QFile source(file);
    QVERIFY(source.open(QIODevice::ReadOnly));
    QFile target(path);
    QVERIFY(target.open(QIODevice::WriteOnly));
    // Reading past the end just stops, so a byte count at or above the file's size gives a full
    // copy.
    target.write(source.read(bytes));
}

} // namespace pelvo::test
