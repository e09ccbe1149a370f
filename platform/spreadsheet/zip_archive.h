#pragma once

#include <QByteArray>
#include <QString>

namespace pelvo::platform {

// The members of a zip file, as .xlsx and .ods workbooks are made. It uses minizip, the
// library the spreadsheet export's writer already brings; a second zip library in the
// process would bind the writer's zip calls to its own functions of the same names.
class ZipArchive {
public:
    ZipArchive() = default;
    ~ZipArchive();
    ZipArchive(const ZipArchive &) = delete;
    ZipArchive &operator=(const ZipArchive &) = delete;

    // False when the file is not a zip archive, or one cut short.
    bool open(const QString &path);

    bool contains(const QString &member) const;
    // The member's bytes, checked against its checksum. Throws SpreadsheetError with the
    // reason when it is missing or damaged.
    QByteArray read(const QString &member) const;

private:
    void *m_zip = nullptr;
};

} // namespace pelvo::platform
