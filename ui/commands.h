#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace pelvo::ui {

class DataGrid;

// "Kayıt Bulunamadı !": the message of a command that finds its list empty.
QString noRecordMessage();

// A command that acts on the selected row of `list`: true when the list shows a row (the
// selected row is then one of those shown), otherwise the "Bilgi" box says `message`. A
// list whose filter row hides every row counts as empty: its dataset's current row is one
// the user cannot see.
bool requireRow(QWidget *parent, const DataGrid &list, const QString &message);

// Runs a command; whatever it throws is shown in the error box and the window goes on. A
// record that is not there (db::RecordNotFound) is a note in the "Bilgi" box.
void runCommand(QWidget *parent, const std::function<void()> &command);

} // namespace pelvo::ui
