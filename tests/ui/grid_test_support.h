#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QTableView;
class QWidget;

namespace pelvo::ui {
class DataGrid;
}

// Types `text` into `widget` key by key. QTest::keyClicks stops at the first letter
// beyond ASCII; Turkish letters go in as key events carrying their text.
void typeText(QWidget *widget, const QString &text);

// Clicks the middle of a row of `view`, in its first visible column.
void clickRow(QTableView *view, int viewRow);

// Clicks the caption of `field` in whichever band shows it.
void clickCaption(pelvo::ui::DataGrid &grid, const QString &field);

// What the grid shows in `field`'s column, top to bottom; a group header row reads
// "== " followed by the group's text.
QStringList columnTexts(const pelvo::ui::DataGrid &grid, const QString &field);

// Shows the grid in a window of a set size and waits until it is laid out.
void showGrid(pelvo::ui::DataGrid &grid, int width = 900, int height = 400);

// Runs `act` on the next modal dialog as soon as it is shown (its exec() is under way):
// the way to work a form that a button opens modally.
void onNextDialog(std::function<void(QDialog &)> act);
