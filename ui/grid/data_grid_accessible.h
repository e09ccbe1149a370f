#pragma once

namespace pelvo::ui {

// Lets assistive technology and UI automation reach a DataGrid's filter cells: Qt describes
// a table view by its cells, not by the widgets inside its header, so the filter row was out
// of the tree. With this, the cells shown are children of their grid, after its own parts,
// in the order their columns stand, each named by its column's caption. Installed once.
void installGridAccessibility();

} // namespace pelvo::ui
