/*
 * Reads the first worksheet of a .xls file through freexl. XlsFile owns the freexl handle and
 * closes it on every exit once it is open, including when a check throws mid-read. readXls selects
 * sheet 0, asks for its dimensions and copies every cell through cellText, which turns freexl's
 * typed values into the Worksheet's text. Every freexl code other than FREEXL_OK becomes a
 * SpreadsheetError with a reason from reason().
 */
#include "platform/spreadsheet/cell_text.h"
#include "platform/spreadsheet/readers.h"

#include <QFile>

#include <freexl.h>

namespace pelvo::platform::readers {

namespace {

// freexl's codes, as a reason a user can act on.
QString reason(int code)
{
    switch (code) {
    case FREEXL_FILE_NOT_FOUND:
        return QStringLiteral("dosya bulunamadı ya da açılamadı");
    case FREEXL_INSUFFICIENT_MEMORY:
        return QStringLiteral("bellek yetmedi");
    case FREEXL_BIFF_UNSELECTED_SHEET:
    case FREEXL_BIFF_ILLEGAL_SHEET_INDEX:
        return QStringLiteral("çalışma kitabında çalışma sayfası yok");
    case FREEXL_INVALID_CHARACTER:
    case FREEXL_UNSUPPORTED_CHARSET:
        return QStringLiteral("metinlerin karakter kümesi okunamadı");
    default:
        // Codes with no wording of their own keep their number in the message.
        return QStringLiteral("Excel 97-2003 dosyası bozuk ya da eksik (hata %1)").arg(code);
    }
}

void check(int code)
{
    if (code != FREEXL_OK)
        throw SpreadsheetError(reason(code));
}

class XlsFile {
public:
    explicit XlsFile(const QString &path) { check(freexl_open(QFile::encodeName(path).constData(), &m_handle)); }
    ~XlsFile()
    {
        if (m_handle)
            freexl_close(m_handle);
    }
    // Copying is deleted so the handle is closed only once.
    XlsFile(const XlsFile &) = delete;
    XlsFile &operator=(const XlsFile &) = delete;
    const void *handle() const { return m_handle; }

private:
    const void *m_handle = nullptr;
};

// freexl hands dates as "YYYY-MM-DD", date-times as "YYYY-MM-DD HH:MM:SS", times as they are.
QString cellText(const FreeXL_CellValue &cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return QString::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return cell_text::number(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_TIME:
        return QString::fromUtf8(cell.value.text_value);
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
        return cell_text::dateTime(
            QDateTime::fromString(QString::fromUtf8(cell.value.text_value).replace(u' ', u'T'), Qt::ISODate));
    default:
        // Other cell types give empty text, which setCell does not store.
        return {};
    }
}

} // namespace

// freexl reads formula and boolean cells as empty: it does not decode their stored values.
Worksheet readXls(const QString &path)
{
    XlsFile file(path);
    unsigned int sheets = 0;
    check(freexl_get_info(file.handle(), FREEXL_BIFF_SHEET_COUNT, &sheets));
    // An empty workbook reports the same reason as an unselected sheet.
    if (sheets == 0)
        throw SpreadsheetError(reason(FREEXL_BIFF_UNSELECTED_SHEET));
    check(freexl_select_active_worksheet(file.handle(), 0));
    unsigned int rows = 0;
    unsigned short columns = 0;
    check(freexl_worksheet_dimensions(file.handle(), &rows, &columns));
    Worksheet sheet;
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue cell;
            // freexl counts rows and columns from 0 and the Worksheet from 1; a single bad cell
            // aborts the whole read.
            check(freexl_get_cell_value(file.handle(), r, c, &cell));
            sheet.setCell(int(r) + 1, int(c) + 1, cellText(cell));
        }
    }
    return sheet;
}

} // namespace pelvo::platform::readers
