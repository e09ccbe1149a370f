/*
 * Picks a reader by the file's first bytes rather than its name, and puts the path in front of
 * every reason the readers give. read peeks at the start and sends a match for kCompoundFile to
 * the .xls reader and a match for kZip to readZipped, which tells .ods from .xlsx by their
 * members; CSV is the fallback, and only for a .csv or .txt suffix.
 */
#include "platform/spreadsheet/spreadsheet_file.h"

#include "platform/spreadsheet/readers.h"
#include "platform/spreadsheet/zip_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace pelvo::platform {

namespace {

const QByteArray kCompoundFile("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
const QByteArray kZip("PK\x03\x04", 4);

[[noreturn]] void notAWorkbook()
{
    throw SpreadsheetError(QStringLiteral("Excel, OpenDocument ya da CSV dosyası değil"));
}

Worksheet readZipped(const QString &path)
{
    ZipArchive zip;
    if (!zip.open(path))
        throw SpreadsheetError(QStringLiteral("dosya bozuk ya da eksik"));
    // Any other mimetype is rejected rather than tried as .xlsx.
    if (zip.contains(QStringLiteral("mimetype"))) {
        if (!zip.read(QStringLiteral("mimetype")).startsWith("application/vnd.oasis.opendocument.spreadsheet"))
            notAWorkbook();
        return readers::readOds(zip);
    }
    if (zip.contains(QStringLiteral("[Content_Types].xml")))
        return readers::readXlsx(zip);
    notAWorkbook();
}

Worksheet read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SpreadsheetError(file.errorString());
    // peek leaves the bytes unread, so readAll below still returns the whole file.
    const QByteArray start = file.peek(8);
    if (start.isEmpty())
        throw SpreadsheetError(QStringLiteral("dosya boş"));
    if (start.startsWith(kCompoundFile))
        return readers::readXls(path);
    if (start.startsWith(kZip))
        return readZipped(path);
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"csv" || suffix == u"txt")
        return readers::readCsv(file.readAll());
    notAWorkbook();
}

} // namespace

Worksheet readFirstWorksheet(const QString &path)
{
    try {
        return read(path);
    } catch (const SpreadsheetError &error) {
        // Reasons from every reader, whatever the format, get the path in native form in front.
        throw SpreadsheetError(
            QStringLiteral("%1 okunamadı: %2.").arg(QDir::toNativeSeparators(path), error.message()));
    }
}

} // namespace pelvo::platform
