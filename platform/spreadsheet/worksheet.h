#pragma once

#include <QString>

#include <stdexcept>
#include <vector>

namespace pelvo::platform {

// A workbook that cannot be read: missing, truncated, not a spreadsheet at all. The message
// is for the user; it names the file and says what is wrong with it.
class SpreadsheetError : public std::runtime_error {
public:
    explicit SpreadsheetError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The cells of one worksheet, each as the text a spreadsheet program hands out for it:
// numbers with "." before the decimals and no grouping (8.5, 12000), dates as dd.MM.yyyy,
// times as HH:mm:ss, booleans as True/False, text as typed.
class Worksheet {
public:
    // Rows and columns count from 1 (column A is 1). A cell that is empty or lies beyond
    // the data reads as empty text.
    QString cell(int row, int column) const;
    // The last row that holds a cell; 0 for an empty sheet.
    int rowCount() const { return int(m_rows.size()); }

    // Readers fill the sheet through here; empty text is not stored.
    void setCell(int row, int column, const QString &text);

    // Excel's limits; readers stop a file from claiming more.
    static constexpr int kMaxRows = 1048576;
    static constexpr int kMaxColumns = 16384;

private:
    std::vector<std::vector<QString>> m_rows;
};

} // namespace pelvo::platform
