/*
 * Exception keeping its message as a QString and as runtime_error UTF-8 text.
 */
#include "app/startup_error.h"

namespace pelvo::app {

StartupError::StartupError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}

} // namespace pelvo::app
