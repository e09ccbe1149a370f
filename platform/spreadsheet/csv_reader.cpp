#include "platform/spreadsheet/readers.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace pelvo::platform::readers {

namespace {

// UTF-8 (with or without its byte-order mark) where the bytes are valid UTF-8, else the
// Windows Turkish code page that Excel uses for "CSV" on a Turkish Windows.
QString decode(QByteArray bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder turkish("windows-1254");
    if (!turkish.isValid())
        throw SpreadsheetError(QStringLiteral("Windows-1254 kodlaması bu sistemde okunamıyor"));
    return turkish(bytes);
}

// A Turkish Excel separates cells with ";" because "," is its decimal separator; anywhere
// else it is ",". The first line tells which one the file uses.
QChar separatorOf(const QString &text)
{
    int commas = 0, semicolons = 0;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && (c == u'\n' || c == u'\r'))
            break;
        else if (!quoted && c == u',')
            ++commas;
        else if (!quoted && c == u';')
            ++semicolons;
    }
    return semicolons > commas ? u';' : u',';
}

// In a ";" file, a number is written the Turkish way ("8,5", "1.234,5"); the sheet holds
// the number itself, whose text is "8.5" and "1234.5" like in every other format.
QString numberText(const QString &cell)
{
    static const QRegularExpression turkishNumber(QStringLiteral(R"(^-?(\d{1,3}(\.\d{3})+|\d+),\d+$)"));
    if (!turkishNumber.match(cell).hasMatch())
        return cell;
    return QString(cell).remove(u'.').replace(u',', u'.');
}

} // namespace

Worksheet readCsv(const QByteArray &bytes)
{
    const QString text = decode(bytes);
    const QChar separator = separatorOf(text);
    const bool turkish = separator == u';';
    Worksheet sheet;
    int row = 1, column = 1;
    QString cell;
    bool quoted = false;
    auto endCell = [&] {
        sheet.setCell(row, column++, turkish ? numberText(cell) : cell);
        cell.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"')
                cell += text[++i];
            else if (c == u'"')
                quoted = false;
            else
                cell += c;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == separator) {
            endCell();
        } else if (c == u'\n' || c == u'\r') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            endCell();
            ++row;
            column = 1;
        } else {
            cell += c;
        }
    }
    if (!cell.isEmpty())
        endCell();
    return sheet;
}

} // namespace pelvo::platform::readers
