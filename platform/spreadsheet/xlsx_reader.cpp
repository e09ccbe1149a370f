/*
 * Reads the first worksheet of a .xlsx package by following its relationship files. findParts
 * finds the workbook through the package's relationships, then finds the first worksheet, shared
 * strings and styles through the workbook's own. readSharedStrings and readDateStyles load their
 * tables before SheetReader streams the sheet, so each cell can look up its shared text by index
 * and its style's date flag. A part that fails to parse throws a SpreadsheetError naming the
 * member and line, and missing members throw from ZipArchive::read.
 */
#include "platform/spreadsheet/cell_text.h"
#include "platform/spreadsheet/readers.h"
#include "platform/spreadsheet/zip_archive.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <vector>

namespace pelvo::platform::readers {

namespace {

// The parts of the workbook that give its first worksheet's cells their text.
struct WorkbookParts {
    // Package paths, resolved from the package root; an empty sharedStrings or styles means the
    // workbook names none.
    QString sheet;
    QString sharedStrings;
    QString styles;
    // Set from workbookPr's date1904 and passed to serialDate for date-styled numbers.
    bool from1904 = false;
};

[[noreturn]] void malformed(const QString &member, const QXmlStreamReader &xml)
{
    throw SpreadsheetError(
        QStringLiteral("%1 bozuk (satır %2: %3)").arg(member).arg(xml.lineNumber()).arg(xml.errorString()));
}

void checkParsed(const QString &member, const QXmlStreamReader &xml)
{
    if (xml.hasError())
        malformed(member, xml);
}

// A relationship's target, relative to the folder of the part that names it or absolute
// from the package root ("/xl/worksheets/sheet1.xml").
QString resolveTarget(const QString &sourceFolder, const QString &target)
{
    // Examples: "/xl/worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml", and so does
    // "worksheets/sheet1.xml" from "xl"; cleanPath folds "../" steps against the folder.
    if (target.startsWith(u'/'))
        return QDir::cleanPath(target.mid(1));
    return QDir::cleanPath(sourceFolder.isEmpty() ? target : sourceFolder + u'/' + target);
}

// "xl/workbook.xml" → "xl"; "" for a part at the root of the package.
QString folderOf(const QString &part)
{
    const qsizetype slash = part.lastIndexOf(u'/');
    return slash < 0 ? QString() : part.left(slash);
}

// Where the relationships of `part` are kept; the package's own for an empty part.
QString relationshipsOf(const QString &part)
{
    const QString folder = folderOf(part);
    const QString name = part.mid(folder.isEmpty() ? 0 : folder.size() + 1);
    // Example: "xl/workbook.xml" → "xl/_rels/workbook.xml.rels"; the empty part → "_rels/.rels".
    return (folder.isEmpty() ? QString() : folder + u'/') + QStringLiteral("_rels/") + name + QStringLiteral(".rels");
}

struct Relationship {
    QString type;
    QString target;
};

// Relationship id → type (its last path segment: "worksheet", "sharedStrings", …) and target.
QHash<QString, Relationship> readRelationships(const ZipArchive &zip, const QString &part)
{
    const QString member = relationshipsOf(part);
    const QString folder = folderOf(part);
    QHash<QString, Relationship> relationships;
    // zip.read throws when the relationships member is missing, so every part read this way needs
    // one.
    QXmlStreamReader xml(zip.read(member));
    while (nextStartElement(xml)) {
        if (xml.name() == u"Relationship") {
            const QXmlStreamAttributes a = xml.attributes();
            // Only the last segment of the Type URI is kept, so the schema's prefix does not
            // matter.
            const QString type = a.value(QLatin1String("Type")).toString().section(u'/', -1);
            relationships.insert(a.value(QLatin1String("Id")).toString(),
                                 {type, resolveTarget(folder, a.value(QLatin1String("Target")).toString())});
        }
    }
    checkParsed(member, xml);
    return relationships;
}

QString workbookPart(const ZipArchive &zip)
{
    for (const Relationship &r : readRelationships(zip, QString()))
        if (r.type == u"officeDocument")
            return r.target;
    // Reached only when the package relationships exist but name no officeDocument.
    return QStringLiteral("xl/workbook.xml");
}

QString relationshipId(const QXmlStreamAttributes &attributes)
{
    // The sheet's relationship id is its namespaced id attribute; an id with no namespace is not
    // taken.
    for (const QXmlStreamAttribute &a : attributes)
        if (a.name() == u"id" && !a.namespaceUri().isEmpty())
            return a.value().toString();
    return {};
}

bool isTrue(QStringView value) { return value == u"1" || value == u"true"; }

// The first worksheet in the workbook's order of sheets, whichever was active when it was
// saved; chart sheets are not worksheets.
WorkbookParts findParts(const ZipArchive &zip)
{
    const QString workbook = workbookPart(zip);
    const QHash<QString, Relationship> relationships = readRelationships(zip, workbook);
    WorkbookParts parts;
    QXmlStreamReader xml(zip.read(workbook));
    while (nextStartElement(xml)) {
        if (xml.name() == u"workbookPr") {
            parts.from1904 = isTrue(xml.attributes().value(QLatin1String("date1904")));
        } else if (xml.name() == u"sheet" && parts.sheet.isEmpty()) {
            const Relationship r = relationships.value(relationshipId(xml.attributes()));
            if (r.type == u"worksheet")
                parts.sheet = r.target;
        }
    }
    checkParsed(workbook, xml);
    if (parts.sheet.isEmpty())
        throw SpreadsheetError(QStringLiteral("çalışma kitabında çalışma sayfası yok"));
    // Shared strings and styles come from the workbook's relationships, not from the sheet's.
    for (const Relationship &r : relationships) {
        if (r.type == u"sharedStrings")
            parts.sharedStrings = r.target;
        else if (r.type == u"styles")
            parts.styles = r.target;
    }
    return parts;
}

// Characters XML cannot hold are written as _xHHHH_ in cell texts.
QString unescapeText(QString text)
{
    if (!text.contains(QStringLiteral("_x")))
        return text;
    static const QRegularExpression escaped(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString result;
    qsizetype from = 0;
    for (const QRegularExpressionMatch &m : escaped.globalMatch(text)) {
        result += QStringView(text).mid(from, m.capturedStart() - from);
        // Example: "a_x0009_b" becomes "a", a tab, "b"; exactly four hex digits are required, so
        // "_x9_" stays as written.
        result += QChar(char16_t(m.captured(1).toUShort(nullptr, 16)));
        from = m.capturedEnd();
    }
    result += QStringView(text).mid(from);
    return result;
}

// The text of a rich or plain string (<si>, <is>): every run's <t>, without the phonetic
// guides (<rPh>) that some East Asian workbooks add.
QString readStringItem(QXmlStreamReader &xml)
{
    QString text;
    // The loop stops at the end of the element the reader stands on, si or is, so one loop serves
    // both.
    const QString end = xml.name().toString();
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        // An end tag of that name inside a phonetic guide does not stop the loop.
        if (xml.isEndElement() && xml.name() == end && phonetic == 0)
            break;
        if (xml.isStartElement() && xml.name() == u"rPh")
            ++phonetic;
        else if (xml.isEndElement() && xml.name() == u"rPh")
            --phonetic;
        else if (xml.isStartElement() && xml.name() == u"t" && !phonetic)
            text += xml.readElementText();
    }
    return unescapeText(text);
}

std::vector<QString> readSharedStrings(const ZipArchive &zip, const QString &member)
{
    // A string's position in this vector is the index a t="s" cell gives.
    std::vector<QString> strings;
    if (member.isEmpty())
        return strings;
    QXmlStreamReader xml(zip.read(member));
    while (nextStartElement(xml)) {
        if (xml.name() == u"si")
            strings.push_back(readStringItem(xml));
    }
    checkParsed(member, xml);
    return strings;
}

// Whether a number format shows a date or a time: the built-in formats 14–22 and 45–47,
// or a format code with a day, month, year, hour or second outside quotes and brackets.
bool isDateFormat(int id, const QString &code)
{
    if ((id >= 14 && id <= 22) || (id >= 45 && id <= 47))
        return true;
    if (code.isEmpty())
        return false;
    // Quoted text, bracketed parts, backslash-escaped characters, and _ or * with the character
    // after each are removed before looking for date letters: "0.00\"m\"" leaves "0.00", not a
    // date, while "[h]:mm" keeps "mm" and counts.
    static const QRegularExpression literals(QStringLiteral(R"("[^"]*"|\[[^\]]*\]|\\.|_.|\*.)"));
    const QString bare = QString(code).remove(literals).toLower();
    return bare.contains(QRegularExpression(QStringLiteral("[dmyhs]")));
}

// For each cell style (the s attribute), whether its values are dates.
std::vector<bool> readDateStyles(const ZipArchive &zip, const QString &member)
{
    std::vector<bool> dateStyles;
    if (member.isEmpty())
        return dateStyles;
    QHash<int, QString> customFormats;
    // Only xf entries inside cellXfs count; those in cellStyleXfs are not the indexes an s
    // attribute names.
    bool inCellStyles = false;
    QXmlStreamReader xml(zip.read(member));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == u"cellXfs")
            inCellStyles = false;
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        // Custom codes are looked up as the pass reaches each xf, so only numFmt entries that come
        // before cellXfs are seen.
        if (xml.name() == u"numFmt")
            customFormats.insert(a.value(QLatin1String("numFmtId")).toInt(),
                                 a.value(QLatin1String("formatCode")).toString());
        else if (xml.name() == u"cellXfs")
            inCellStyles = true;
        else if (xml.name() == u"xf" && inCellStyles) {
            const int id = a.value(QLatin1String("numFmtId")).toInt();
            // An xf's position within cellXfs is its style index; a numFmtId with no custom code
            // gets an empty code, so only the built-in ranges apply.
            dateStyles.push_back(isDateFormat(id, customFormats.value(id)));
        }
    }
    checkParsed(member, xml);
    return dateStyles;
}

// "AB12" → column 28, row 12; {0, 0} when it is no cell reference.
std::pair<int, int> parseReference(QStringView reference)
{
    int column = 0;
    qsizetype i = 0;
    for (; i < reference.size() && reference[i].isLetter(); ++i)
        column = column * 26 + (reference[i].toUpper().unicode() - u'A' + 1);
    bool ok = false;
    const int row = reference.mid(i).toInt(&ok);
    // A reference with no readable row, such as "A", gives {0, 0}, dropping the column too.
    return ok ? std::pair{column, row} : std::pair{0, 0};
}

class SheetReader {
public:
    SheetReader(const WorkbookParts &parts, std::vector<QString> sharedStrings, std::vector<bool> dateStyles)
        : m_parts(parts), m_strings(std::move(sharedStrings)), m_dateStyles(std::move(dateStyles))
    {
    }

    Worksheet read(const QByteArray &bytes)
    {
        Worksheet sheet;
        QXmlStreamReader xml(bytes);
        int row = 0;
        int column = 0;
        while (nextStartElement(xml)) {
            if (xml.name() == u"row") {
                const int numbered = xml.attributes().value(QLatin1String("r")).toInt();
                // A row without r follows the previous one; column restarts for each row so cells
                // without r count from 1.
                row = numbered > 0 ? numbered : row + 1;
                column = 0;
            } else if (xml.name() == u"c") {
                const QXmlStreamAttributes attributes = xml.attributes();
                const auto [refColumn, refRow] = parseReference(attributes.value(QLatin1String("r")));
                column = refColumn > 0 ? refColumn : column + 1;
                // A cell's own reference wins over the running row and column; cellText reads the
                // cell to its end before the next element is sought.
                sheet.setCell(refRow > 0 ? refRow : row, column, cellText(xml, attributes));
            }
        }
        checkParsed(m_parts.sheet, xml);
        return sheet;
    }

private:
    // Reads one <c> to its end: its value (<v>) or inline string (<is>), as text.
    QString cellText(QXmlStreamReader &xml, const QXmlStreamAttributes &a)
    {
        const QString type = a.value(QLatin1String("t")).toString();
        const int style = a.value(QLatin1String("s")).toInt();
        QString value;
        while (xml.readNextStartElement()) {
            if (xml.name() == u"v")
                value = xml.readElementText();
            else if (xml.name() == u"is")
                value = readStringItem(xml);
            else
                xml.skipCurrentElement();
        }
        if (type == u"s") {
            const size_t index = value.toULong();
            // An index beyond the shared strings gives empty text.
            return index < m_strings.size() ? m_strings[index] : QString();
        }
        if (type == u"b")
            return cell_text::boolean(isTrue(value));
        if (type == u"inlineStr" || type == u"str")
            return unescapeText(value);
        // Error cells keep their code text; an empty value gives empty text, which setCell drops.
        if (type == u"e" || value.isEmpty())
            return value;
        if (type == u"d")
            return cell_text::dateTime(QDateTime::fromString(value, Qt::ISODate));
        bool ok = false;
        const double number = value.toDouble(&ok);
        // A value that is not a number comes back as written.
        if (!ok)
            return value;
        // Example: value 45000 whose style index 3 is a date style goes to serialDate with the
        // workbook's 1904 flag; a missing or out-of-range style counts as no date.
        const bool isDate = style >= 0 && size_t(style) < m_dateStyles.size() && m_dateStyles[size_t(style)];
        return isDate ? cell_text::serialDate(number, m_parts.from1904) : cell_text::number(number);
    }

    // Refers to the caller's parts, which must outlive the reader; readXlsx keeps them in a local.
    const WorkbookParts &m_parts;
    std::vector<QString> m_strings;
    std::vector<bool> m_dateStyles;
};

} // namespace

Worksheet readXlsx(const ZipArchive &zip)
{
    const WorkbookParts parts = findParts(zip);
    // Shared strings and styles are read in full before the sheet, since each cell's text may need
    // both.
    SheetReader reader(parts, readSharedStrings(zip, parts.sharedStrings), readDateStyles(zip, parts.styles));
    return reader.read(zip.read(parts.sheet));
}

} // namespace pelvo::platform::readers
