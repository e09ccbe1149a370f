/*
 * Reads the first table of an OpenDocument spreadsheet's content.xml into a Worksheet, in one
 * streaming QXmlStreamReader pass. readOds walks to the first table element and hands the reader
 * to readFirstTable. readFirstTable takes each table-row in turn, lets cellText turn each cell's
 * value attributes or paragraphs into text, and writes the row's non-empty cells once for each
 * time the row repeats. All helpers advance the same reader, so each reads its element to its end
 * before handing the reader back. A parse error anywhere surfaces in readOds as a SpreadsheetError
 * that names content.xml and the line.
 */
#include "platform/spreadsheet/cell_text.h"
#include "platform/spreadsheet/readers.h"
#include "platform/spreadsheet/zip_archive.h"

#include <QXmlStreamReader>

#include <algorithm>

namespace pelvo::platform::readers {

namespace {

const QString kContent = QStringLiteral("content.xml");
// These are the OpenDocument table, office and text namespace URIs; matching goes by namespace and
// local name, so the prefixes a file declares do not matter.
const QString kTable = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString kOffice = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString kText = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");

bool is(const QXmlStreamReader &xml, const QString &ns, QStringView name)
{
    return xml.namespaceUri() == ns && xml.name() == name;
}

int repeatCount(const QXmlStreamReader &xml, const QString &attribute, int limit)
{
    // A missing or non-numeric attribute reads as 0 and a negative one stays below 1, so both
    // count once; a count above limit is cut to it, e.g. 2000000 repeated rows become 1048576.
    const int n = xml.attributes().value(kTable, attribute).toInt();
    return std::clamp(n, 1, limit);
}

// "PT14H30M05S" → 14:30:05
QString durationText(const QString &duration)
{
    int hours = 0, minutes = 0;
    double seconds = 0;
    QString number;
    // Only the part after T is parsed, so a day part before it is dropped; digits and dots collect
    // in number until a unit letter takes them, e.g. PT14H30M05S gives 14, 30 and 5.
    for (const QChar c : duration.mid(duration.indexOf(u'T') + 1)) {
        if (c.isDigit() || c == u'.') {
            number += c;
            continue;
        }
        if (c == u'H')
            hours = number.toInt();
        else if (c == u'M')
            minutes = number.toInt();
        else if (c == u'S')
            seconds = number.toDouble();
        number.clear();
    }
    // The time as a fraction of a day: 52205 seconds / 86400 ≈ 0.6042, handed to serialDate with
    // the 1904 date system off.
    const double days = (hours * 3600 + minutes * 60 + seconds) / 86400.0;
    return cell_text::serialDate(days, false);
}

// The text of a cell's paragraphs, one line each, with the spaces, tabs and line breaks
// they mark; notes attached to the cell are not its text.
QString paragraphsText(QXmlStreamReader &xml)
{
    QStringList paragraphs;
    QString current;
    // depth counts elements opened inside the cell, so the end tag met at depth 0 is the cell's
    // own; note counts open annotations, whose contents are skipped.
    int depth = 0;
    int note = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement()) {
            if (depth-- == 0)
                break;
            if (is(xml, kOffice, u"annotation"))
                --note;
            else if (is(xml, kText, u"p") && !note)
                paragraphs << std::exchange(current, QString());
            continue;
        }
        if (xml.isStartElement()) {
            ++depth;
            if (is(xml, kOffice, u"annotation"))
                ++note;
            else if (note)
                continue;
            else if (is(xml, kText, u"s"))
                current += QString(std::max(1, xml.attributes().value(kText, QStringLiteral("c")).toInt()), u' ');
            else if (is(xml, kText, u"tab"))
                current += u'\t';
            else if (is(xml, kText, u"line-break"))
                current += u'\n';
        } else if (xml.isCharacters() && !note && depth > 0) {
            current += xml.text();
        }
    }
    return paragraphs.join(u'\n');
}

// Reads one table cell to its end and returns its text.
QString cellText(QXmlStreamReader &xml)
{
    const QXmlStreamAttributes a = xml.attributes();
    const QStringView type = a.value(kOffice, QStringLiteral("value-type"));
    QString text;
    // For numbers, dates, times and booleans the value attributes decide the text, not the
    // displayed paragraphs, so the file's own display formatting plays no part.
    if (type == u"float" || type == u"percentage" || type == u"currency")
        text = cell_text::number(a.value(kOffice, QStringLiteral("value")).toDouble());
    else if (type == u"date")
        text = cell_text::dateTime(
            QDateTime::fromString(a.value(kOffice, QStringLiteral("date-value")).toString(), Qt::ISODate));
    else if (type == u"time")
        text = durationText(a.value(kOffice, QStringLiteral("time-value")).toString());
    else if (type == u"boolean")
        text = cell_text::boolean(a.value(kOffice, QStringLiteral("boolean-value")) == u"true");
    // A non-empty string-value attribute wins over the paragraphs.
    if (type == u"string" && a.hasAttribute(kOffice, QStringLiteral("string-value")))
        text = a.value(kOffice, QStringLiteral("string-value")).toString();
    // paragraphsText runs for every cell, not just strings, because it is what moves the reader to
    // the cell's end.
    const QString paragraphs = paragraphsText(xml);
    // A cell with no value-type or an unknown one gives empty text, even when it holds paragraphs.
    return type == u"string" && text.isEmpty() ? paragraphs : text;
}

// Cells and rows repeat: a run of equal cells is written once with its count. Runs of empty
// cells, which fill a sheet to its last column and row, store nothing.
Worksheet readFirstTable(QXmlStreamReader &xml)
{
    Worksheet sheet;
    int row = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && is(xml, kTable, u"table"))
            break;
        // readNext walks every depth, so rows inside row groups or header rows are reached too.
        if (!xml.isStartElement() || !is(xml, kTable, u"table-row"))
            continue;
        const int rows = repeatCount(xml, QStringLiteral("number-rows-repeated"), Worksheet::kMaxRows);
        QStringList cells; // by column, from 1
        std::vector<int> columns;
        int column = 0;
        while (xml.readNextStartElement()) {
            // Covered cells, those hidden under a merged cell, are read past and take up columns
            // but store nothing.
            const bool covered = is(xml, kTable, u"covered-table-cell");
            if (!covered && !is(xml, kTable, u"table-cell")) {
                // Other children of the row are skipped whole so the loop stays on the row's
                // direct children.
                xml.skipCurrentElement();
                continue;
            }
            const int count = repeatCount(xml, QStringLiteral("number-columns-repeated"), Worksheet::kMaxColumns);
            const QString text = cellText(xml);
            if (!covered && !text.isEmpty()) {
                // Example: "a" repeated 2, five empty cells, then "b" give columns 1, 2 and 8;
                // positions past the column limit are dropped.
                for (int i = 1; i <= count && column + i <= Worksheet::kMaxColumns; ++i) {
                    columns.push_back(column + i);
                    cells << text;
                }
            }
            // The column advances by the full count even for empty or covered cells, which keeps
            // later cells in their columns.
            column += count;
        }
        // A row with no text writes nothing, so a closing run of a million empty rows costs one
        // pass; rows past the row limit are dropped.
        for (int r = 1; r <= rows && !cells.isEmpty() && row + r <= Worksheet::kMaxRows; ++r) {
            for (size_t i = 0; i < columns.size(); ++i)
                sheet.setCell(row + r, columns[i], cells[qsizetype(i)]);
        }
        row += rows;
    }
    return sheet;
}

} // namespace

Worksheet readOds(const ZipArchive &zip)
{
    // zip.read throws when content.xml is missing or damaged.
    QXmlStreamReader xml(zip.read(kContent));
    while (nextStartElement(xml)) {
        if (is(xml, kTable, u"table")) {
            Worksheet sheet = readFirstTable(xml);
            // An error inside the table is reported below rather than returning a partial sheet.
            if (xml.hasError())
                break;
            return sheet;
        }
    }
    if (xml.hasError())
        throw SpreadsheetError(
            QStringLiteral("%1 bozuk (satır %2: %3)").arg(kContent).arg(xml.lineNumber()).arg(xml.errorString()));
    throw SpreadsheetError(QStringLiteral("çalışma kitabında çalışma sayfası yok"));
}

} // namespace pelvo::platform::readers
