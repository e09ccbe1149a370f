#include "platform/file_copy.h"

#include "platform/system_error.h"

#include <QFile>

namespace pelvo::platform {

std::optional<FileCopyFailure> copyToNewFile(const QString &from, const QString &to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return FileCopyFailure{from, fileErrorText(source)};
    QFile target(to);
    // Unbuffered, so that a full disk fails the write that meets it, with its reason.
    if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return FileCopyFailure{to, fileErrorText(target)};

    std::optional<FileCopyFailure> failure;
    constexpr qint64 kChunk = 1 << 20;
    while (!failure && !source.atEnd()) {
        const QByteArray chunk = source.read(kChunk);
        if (chunk.isEmpty() && source.error() != QFileDevice::NoError)
            failure = FileCopyFailure{from, fileErrorText(source)};
        // A disk that is nearly full takes part of a write without an error; the next
        // write then fails with the reason.
        for (qint64 written = 0; !failure && written < chunk.size();) {
            const qint64 step = target.write(chunk.constData() + written, chunk.size() - written);
            if (step <= 0)
                failure = FileCopyFailure{to, fileErrorText(target)};
            written += step;
        }
    }
    target.close();
    if (!failure && target.error() != QFileDevice::NoError)
        failure = FileCopyFailure{to, fileErrorText(target)};
    if (failure)
        target.remove();
    return failure;
}

} // namespace pelvo::platform
