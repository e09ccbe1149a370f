#pragma once

#include "platform/spreadsheet/worksheet.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

namespace pelvo::platform {

class ZipArchive;

// The reader of each file format, each yielding the first worksheet. They throw
// SpreadsheetError with the reason alone; the caller names the file.
namespace readers {

Worksheet readXls(const QString &path);
Worksheet readXlsx(const ZipArchive &zip);
Worksheet readOds(const ZipArchive &zip);
Worksheet readCsv(const QByteArray &bytes);

// Moves to the next start element at any depth; false at the end of the document or on
// an error. (QXmlStreamReader::readNextStartElement stops at the end of the current
// element, and reports a document that ends as cut short.)
inline bool nextStartElement(QXmlStreamReader &xml)
{
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement)
            return true;
    }
    return false;
}

} // namespace readers

} // namespace pelvo::platform
