#pragma once

#include <QString>

namespace pelvo::ui {

class DataGrid;

// "Kayıt Arama/Filtreleme": drops every filter condition, so the list shows all rows, and
// puts the keyboard into the filter cell of `field` (the lists start on "Plaka") with that
// column current, so typing filters at once.
void startGridFilter(DataGrid &grid, const QString &field);

} // namespace pelvo::ui
