#pragma once

#include <QString>

namespace pelvo::setup {

// The first user's password: PELVO_PASSWORD when the process was started with it (even
// empty, which the installation then refuses), else asked twice on the terminal without
// echo. Throws SetupError when neither is possible or the two entries differ.
QString readNewPassword();

} // namespace pelvo::setup
