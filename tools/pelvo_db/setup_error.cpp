/*
 * Keeps each SetupError message on one line by flattening multi-line text.
 */
#include "tools/pelvo_db/setup_error.h"

#include <QRegularExpression>

namespace pelvo::setup {

SetupError::SetupError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(singleLine(message))
{
}

QString singleLine(const QString &text)
{
    static const QRegularExpression lineBreaks(QStringLiteral("\\s*[\r\n]+\\s*"));
    QString line = text.trimmed();
    // Example: "a", CR LF, two spaces, "b", LF loses the final LF to trimming, then the break with
    // its blanks becomes " / ", giving "a / b".
    line.replace(lineBreaks, QStringLiteral(" / "));
    return line;
}

} // namespace pelvo::setup
