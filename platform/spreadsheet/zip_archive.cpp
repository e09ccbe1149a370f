#include "platform/spreadsheet/zip_archive.h"

#include "platform/spreadsheet/worksheet.h"

#include <QFile>

#include <unzip.h>

namespace pelvo::platform {

namespace {

// Case-sensitive, as the names inside workbooks are.
constexpr int kCaseSensitive = 1;
// Members larger than this are no cell data of a workbook but a damaged or hostile file.
constexpr ZPOS64_T kLargestMember = 1024 * 1024 * 1024;

} // namespace

ZipArchive::~ZipArchive()
{
    if (m_zip)
        unzClose(m_zip);
}

bool ZipArchive::open(const QString &path)
{
    m_zip = unzOpen64(QFile::encodeName(path).constData());
    return m_zip != nullptr;
}

bool ZipArchive::contains(const QString &member) const
{
    return unzLocateFile(m_zip, member.toUtf8().constData(), kCaseSensitive) == UNZ_OK;
}

QByteArray ZipArchive::read(const QString &member) const
{
    if (!contains(member))
        throw SpreadsheetError(QStringLiteral("içinde %1 bulunamadı").arg(member));
    const auto damaged = [&member] { return SpreadsheetError(QStringLiteral("%1 bozuk ya da eksik").arg(member)); };
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
        info.uncompressed_size > kLargestMember || unzOpenCurrentFile(m_zip) != UNZ_OK)
        throw damaged();
    QByteArray bytes(qsizetype(info.uncompressed_size), Qt::Uninitialized);
    const int got = bytes.isEmpty() ? 0 : unzReadCurrentFile(m_zip, bytes.data(), unsigned(bytes.size()));
    // Closing checks the checksum of everything read.
    const int closed = unzCloseCurrentFile(m_zip);
    if (got != bytes.size() || closed != UNZ_OK)
        throw damaged();
    return bytes;
}

} // namespace pelvo::platform
