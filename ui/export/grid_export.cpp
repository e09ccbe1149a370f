/*
 * Writes a DataGrid's shown columns and filtered rows into an .xlsx workbook through
 * libxlsxwriter. XlsxFile owns the workbook and its one sheet, and its close reports why writing
 * failed. sheetColumns maps each shown column to its dataset field, kind and a cell format before
 * any cell is written. exportGrid then sets widths, writes the bold captions in row 0 and the data
 * from row 1 on, polling the progress callback, and on cancellation or failure closes the workbook
 * and deletes the partial file.
 */
#include "ui/export/grid_export.h"

#include "db/dataset.h"
#include "platform/system_error.h"
#include "ui/export/xlsx_number_format.h"
#include "ui/grid/cell_text.h"
#include "ui/grid/data_grid.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTime>

#include <xlsxwriter.h>

#include <cerrno>
#include <vector>

namespace pelvo::ui {

namespace {

// Spreadsheet dates count days from 30.12.1899.
double serialDate(const QDate &date) { return double(date.toJulianDay() - QDate(1899, 12, 30).toJulianDay()); }

// Fraction of a day: 12:00:00 → 0.5.
double serialTime(const QTime &time) { return time.msecsSinceStartOfDay() / 86400000.0; }

// How one shown column goes into the sheet.
struct SheetColumn {
    GridColumn column;
    // -1 when the grid has no dataset or the dataset has no such field; those cells stay empty.
    int field = -1;
    // Stays Text when the field is unknown, so such columns are written as text.
    db::FieldKind kind = db::FieldKind::Text;
    // Belongs to the workbook; null for kinds written without a number format.
    lxw_format *format = nullptr;
};

// In constant-memory mode the writer puts each row out as it goes, so rows must come in increasing
// order.
class XlsxFile {
public:
    explicit XlsxFile(const QString &path) : m_path(QFile::encodeName(path))
    {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        // The temporary files go where Qt puts its own, not into the working folder.
        m_tmpdir = QFile::encodeName(QDir::tempPath());
        // Points into m_tmpdir, a member, so it stays valid while the workbook lives.
        options.tmpdir = m_tmpdir.data();
        // On failure m_book and m_sheet stay null and isOpen reports false.
        m_book = workbook_new_opt(m_path.constData(), &options);
        if (m_book)
            m_sheet = workbook_add_worksheet(m_book, nullptr);
    }
    // Closes a workbook that close() has not already closed, as on an early return.
    ~XlsxFile()
    {
        if (m_book)
            workbook_close(m_book);
    }
    XlsxFile(const XlsxFile &) = delete;
    XlsxFile &operator=(const XlsxFile &) = delete;

    bool isOpen() const { return m_sheet != nullptr; }
    lxw_worksheet *sheet() const { return m_sheet; }

    lxw_format *numberFormat(const QString &pattern)
    {
        lxw_format *format = workbook_add_format(m_book);
        format_set_num_format(format, pattern.toUtf8().constData());
        return format;
    }
    lxw_format *boldFormat()
    {
        lxw_format *format = workbook_add_format(m_book);
        format_set_bold(format);
        return format;
    }

    // Returns why the file could not be written: the system's reason where the writer met
    // one (a full disk, a read-only or missing folder), else the writer's own message.
    QString close()
    {
        // Cleared first so a value left by earlier calls is not taken for the writer's reason.
        errno = 0;
        const lxw_error error = workbook_close(m_book);
        const int reason = errno;
        // Nulled so the destructor does not close the workbook a second time.
        m_book = nullptr;
        if (error == LXW_NO_ERROR)
            return {};
        if (reason != 0)
            return u"Dosya yazılamadı: " + platform::systemErrorText(reason);
        return QString::fromUtf8(lxw_strerror(error));
    }

private:
    QByteArray m_path;
    QByteArray m_tmpdir;
    lxw_workbook *m_book = nullptr;
    lxw_worksheet *m_sheet = nullptr;
};

std::vector<SheetColumn> sheetColumns(const DataGrid &grid, XlsxFile &file)
{
    const db::Dataset *data = grid.dataset();
    std::vector<SheetColumn> columns;
    for (const GridColumn &column : grid.shownColumns()) {
        SheetColumn sheetColumn{column};
        sheetColumn.field = data ? data->fieldIndex(column.field) : -1;
        if (sheetColumn.field >= 0)
            sheetColumn.kind = data->rows().column(sheetColumn.field).kind;
        switch (sheetColumn.kind) {
        case db::FieldKind::Date:
            sheetColumn.format = file.numberFormat(QStringLiteral("dd.mm.yyyy"));
            break;
        case db::FieldKind::DateTime:
            sheetColumn.format = file.numberFormat(QStringLiteral("dd.mm.yyyy hh:mm:ss"));
            break;
        case db::FieldKind::Time:
            sheetColumn.format = file.numberFormat(QStringLiteral("hh:mm:ss"));
            break;
        case db::FieldKind::Integer:
        case db::FieldKind::Decimal:
        case db::FieldKind::Float:
            // The mask is translated to the spreadsheet's format syntax; an empty mask becomes
            // "General".
            sheetColumn.format = file.numberFormat(xlsxNumberFormat(column.mask));
            break;
        default:
            break;
        }
        columns.push_back(sheetColumn);
    }
    return columns;
}

lxw_error writeCell(lxw_worksheet *sheet, lxw_row_t row, lxw_col_t col, const SheetColumn &column,
                    const QVariant &value)
{
    // Nulls leave the cell empty rather than writing zero or empty text.
    if (!value.isValid() || value.isNull())
        return LXW_NO_ERROR;
    // Columns with value texts, text and booleans go in as the text the grid shows.
    if (!column.column.valueTexts.isEmpty() || column.kind == db::FieldKind::Text ||
        column.kind == db::FieldKind::Boolean) {
        const QByteArray text = valueCellText(value, column.column).toUtf8();
        return worksheet_write_string(sheet, row, col, text.constData(), nullptr);
    }
    double number = 0;
    switch (column.kind) {
    case db::FieldKind::Date:
        number = serialDate(value.toDate());
        break;
    case db::FieldKind::DateTime: {
        const QDateTime dateTime = value.toDateTime();
        number = serialDate(dateTime.date()) + serialTime(dateTime.time());
        break;
    }
    case db::FieldKind::Time:
        number = serialTime(value.toTime());
        break;
    default:
        number = value.toDouble();
        break;
    }
    return worksheet_write_number(sheet, row, col, number, column.format);
}

// Removes whatever part of the file was written before reporting the error.
ExportResult failed(const QString &filePath, const QString &error)
{
    QFile::remove(filePath);
    return {ExportResult::Status::Failed, error};
}

} // namespace

ExportResult exportGrid(const DataGrid &grid, const QString &filePath, const ExportProgress &progress)
{
    XlsxFile file(filePath);
    if (!file.isOpen())
        return failed(filePath, QStringLiteral("Dosya oluşturulamadı."));
    const std::vector<SheetColumn> columns = sheetColumns(grid, file);
    lxw_worksheet *sheet = file.sheet();

    // Column widths first: the constant-memory writer takes them only before any row.
    lxw_format *heading = file.boldFormat();
    for (size_t c = 0; c < columns.size(); ++c)
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), columns[c].column.width / 7.0, nullptr);
    for (size_t c = 0; c < columns.size(); ++c) {
        const QByteArray caption = columns[c].column.caption.toUtf8();
        worksheet_write_string(sheet, 0, lxw_col_t(c), caption.constData(), heading);
    }

    const db::Dataset *data = grid.dataset();
    // Dataset row indexes in the order shown; none without a dataset.
    const std::vector<int> rows = data ? grid.shownDatasetRows() : std::vector<int>();
    const int total = int(rows.size());
    // Asking after every row would cost more than the writing on long lists.
    constexpr int progressStep = 256;
    for (int i = 0; i < total; ++i) {
        // Asked at rows 0, 256, 512 and so on, so a cancel takes effect within 256 rows.
        if (progress && i % progressStep == 0 && !progress(i, total)) {
            file.close();
            QFile::remove(filePath);
            return {ExportResult::Status::Cancelled, {}};
        }
        for (size_t c = 0; c < columns.size(); ++c) {
            // A column without a field gets a null value, which writeCell leaves empty.
            const QVariant value = columns[c].field >= 0 ? data->value(rows[size_t(i)], columns[c].field) : QVariant();
            // i + 1 because row 0 holds the captions.
            const lxw_error error = writeCell(sheet, lxw_row_t(i + 1), lxw_col_t(c), columns[c], value);
            if (error != LXW_NO_ERROR) {
                file.close();
                return failed(filePath, QString::fromUtf8(lxw_strerror(error)));
            }
        }
    }
    // The final call with done equal to total completes the progress and gives one more chance to
    // cancel before the file is finished.
    if (progress && !progress(total, total)) {
        file.close();
        QFile::remove(filePath);
        return {ExportResult::Status::Cancelled, {}};
    }
    // Closing writes the file out; a full disk or a missing folder shows only here.
    const QString error = file.close();
    if (!error.isEmpty())
        return failed(filePath, error);
    // The default result is Written with no error.
    return {};
}

} // namespace pelvo::ui
