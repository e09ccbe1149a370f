#pragma once

#include <QStringList>

namespace pelvo::db {
class Connection;
}

namespace pelvo::setup {

// Switches every index of the database that is off back on (the engine rebuilds it) and
// returns their names. A load that switched indexes off and was killed before switching
// them on again leaves every later lookup on those columns reading the whole table.
QStringList activateInactiveIndexes(db::Connection &connection);

} // namespace pelvo::setup
