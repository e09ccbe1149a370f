#pragma once

#include "ui/property/property_row.h"

#include <QList>

namespace pelvo::tyres {

// The work-data page of the vehicle wizards: the movement row's date, who did the work and
// the rest of what they typed, as rows of a property grid on the movement dataset.
QList<ui::PropertyRow> workDataRows();

} // namespace pelvo::tyres
