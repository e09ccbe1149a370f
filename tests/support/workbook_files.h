#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// Spreadsheet files made in a test. A cell is a QVariant: text (QString), a number (double
// or int), a date or date-time (QDate, QDateTime), a boolean; a null cell is left empty.
namespace pelvo::test {

struct SheetRows {
    QString name;
    QList<QVariantList> rows; // rows[0] is row 1, rows[0][0] cell A1
};

// An .xlsx written with libxlsxwriter; `activeSheet` is the sheet shown when it is opened.
void writeXlsx(const QString &path, const QList<SheetRows> &sheets, int activeSheet = 0);

// A copy of `file` converted by LibreOffice (headless) into `format` ("xls" for Excel
// 97-2003, "ods"), in `workFolder`; the new file's path, or empty when LibreOffice failed.
QString convertWithLibreOffice(const QString &soffice, const QString &file, const QString &format,
                               const QString &workFolder);

// A CSV file as Excel saves one: cells quoted where needed, CRLF line ends, in `encoding`
// ("UTF-8" or "windows-1254"). Numbers are written with `decimalComma` the Turkish way.
void writeCsv(const QString &path, const QList<QVariantList> &rows, QChar separator, const char *encoding,
              bool decimalComma);

// The file's first `bytes` bytes alone, at `path`: a download or a copy that stopped.
void writeTruncatedCopy(const QString &file, const QString &path, qint64 bytes);

} // namespace pelvo::test
