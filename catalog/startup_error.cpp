/*
 * Keeps the message both as the std::runtime_error text and as the original QString.
 */
#include "catalog/startup_error.h"

namespace pelvo::catalog {

StartupError::StartupError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}

} // namespace pelvo::catalog
