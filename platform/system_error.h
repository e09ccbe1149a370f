#pragma once

#include <QString>

class QFileDevice;

namespace pelvo::platform {

// The operating system's reason for a failed file operation (an errno value), in Turkish
// for the common ones; any other in the system's own words.
QString systemErrorText(int errorNumber);

// The reason a file's last open, read or write failed, in Turkish where it is a common
// system reason: Qt puts the system's own words for it into errorString().
QString fileErrorText(const QFileDevice &file);

} // namespace pelvo::platform
