#pragma once

#include <QString>

#include <optional>

namespace pelvo::platform {

// Why a copy failed: the file that could not be read or written, and the reason in
// Turkish where the system gives a common one (see systemErrorText).
struct FileCopyFailure {
    QString path;
    QString reason;
};

// Copies `from` to the new file `to`. A file already at `to` is never replaced; a copy
// that fails part-way (a full disk) leaves nothing of `to` behind.
std::optional<FileCopyFailure> copyToNewFile(const QString &from, const QString &to);

} // namespace pelvo::platform
