#pragma once

#include <QString>

namespace pelvo::platform {

// Where this user's private working folders go: the login session's runtime folder
// ($XDG_RUNTIME_DIR, which only its user can enter) where that names a folder, else the
// user's cache folder (~/.cache); on Windows the user's own temporary folder.
QString userPrivateBase();

// Makes `path` a folder that only this user can reach: creates it (missing parents too)
// with access for its owner alone, or checks that an existing one is a folder (not a
// link), belongs to this user and cannot be written by anyone else. Returns what is wrong, in Turkish and
// naming the folder; empty when the folder is fit.
QString makePrivateFolder(const QString &path);

} // namespace pelvo::platform
