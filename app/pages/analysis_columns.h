#pragma once

#include "ui/grid/grid_column.h"

#include <QList>

namespace pelvo::app {

// The columns of the "LASTİK ANALİZ" lists, over the datasets of tyres/analysis_datasets.h.
QList<ui::GridColumn> tyreLifeColumns();
QList<ui::GridColumn> brandCostColumns();
QList<ui::GridColumn> tyreAlertColumns();

} // namespace pelvo::app
