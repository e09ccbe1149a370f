#pragma once

#include <QDateTime>
#include <QString>

// How a cell's value becomes the text the import reads, the same for every file format:
// what a spreadsheet program hands a client asking for a cell's value as text.
namespace pelvo::platform::cell_text {

// 15 significant digits, "." before the decimals, no grouping, an exponent only for very
// large or small numbers: 8.5, 12000, 0.1, 1E20.
QString number(double value);
// A date-time: dd.MM.yyyy HH:mm:ss, the date alone at midnight, the time alone on day zero
// (30.12.1899, where spreadsheets put a time without a date).
QString dateTime(const QDateTime &value);
// A spreadsheet serial day number (days since 30.12.1899, or since 1.1.1904 in workbooks
// that count from there), with the time as its fraction.
QString serialDate(double serial, bool from1904);
QString boolean(bool value);

} // namespace pelvo::platform::cell_text
