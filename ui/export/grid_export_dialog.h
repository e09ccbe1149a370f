#pragma once

#include <QString>

class QWidget;

namespace pelvo::ui {

class DataGrid;

// The lists' "Excel'e Aktar": asks where to save, as a spreadsheet or a PDF (by the chosen
// filter or the typed extension), writes the grid there with a progress
// dialog the user can cancel, and shows what went wrong, if anything. Nothing happens
// when the user cancels the file dialog; success is silent.
void exportGridWithDialog(QWidget *parent, DataGrid &grid);

} // namespace pelvo::ui
