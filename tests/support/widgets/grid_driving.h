#pragma once

// Drives a data grid as a user would: clicks on rows and captions, and reads what it shows.

#include <QString>
#include <QStringList>

class QLineEdit;
class QTableView;

namespace pelvo::ui {
class DataGrid;
}

// Clicks the middle of a row of `view`, in its first visible column.
void clickRow(QTableView *view, int viewRow);

// Clicks the caption of `field` in whichever band shows it.
void clickCaption(pelvo::ui::DataGrid &grid, const QString &field);

// Opens the editor of `field` in a row shown by `grid` with a click and a double click, as a
// user does (a window system sends a click before the double click), and returns it.
QLineEdit *openCellEditor(pelvo::ui::DataGrid &grid, int row, const QString &field);

// What the grid shows in `field`'s column, top to bottom; a group header row reads
// "== " followed by the group's text.
QStringList columnTexts(const pelvo::ui::DataGrid &grid, const QString &field);

// Shows the grid in a window of a set size and waits until it is laid out.
void showGrid(pelvo::ui::DataGrid &grid, int width = 900, int height = 400);
