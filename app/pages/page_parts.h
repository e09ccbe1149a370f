#pragma once

#include <QColor>

#include <functional>
#include <initializer_list>

class QLabel;
class QWidget;

namespace pelvo::tyres {
enum class DeletionOutcome;
}
namespace pelvo::ui {
class DataGrid;
}

namespace pelvo::app {

// Lays `parts` out in `host` from top to bottom, edge to edge.
void stackVertically(QWidget *host, std::initializer_list<QWidget *> parts);

// The look every list of the main window shares: a filter row, no group-by box, header
// height 23, alternate rows tinted with `tint`.
void setUpListGrid(ui::DataGrid &grid, const QColor &tint);

// A strip shown above a list while long work runs: `text` says what is done, beside a moving
// bar. Starts hidden.
void fillBusyStrip(QWidget *strip, QLabel *text);

// A "Sil" command on the selected row of `list`: "Kayıt Bulunamadı !" when the list shows no
// row, otherwise runs `deletion` with the delete question as its confirmation.
using Deletion = std::function<tyres::DeletionOutcome(const std::function<bool()> &confirm)>;
void runDeletion(QWidget *parent, const ui::DataGrid &list, const Deletion &deletion);

} // namespace pelvo::app
