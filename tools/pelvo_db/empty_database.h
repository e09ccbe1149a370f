#pragma once

#include <QString>

namespace pelvo::setup {

// True when the database at `path` opens and none of its tables holds a row: replacing it
// loses nothing. A file that cannot be opened is not judged empty, since nothing shows
// what it holds.
bool isEmptyDatabase(const QString &path);

} // namespace pelvo::setup
