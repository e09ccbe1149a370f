#include "platform/private_folder.h"

#include "platform/system_error.h"

#include <QDir>
#include <QFileInfo>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace pelvo::platform {

QString userPrivateBase()
{
#ifdef _WIN32
    return QDir::tempPath();
#else
    // Every process of the user must choose the same base (folders shared between them
    // live under it), so it follows these two settings alone.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir())
        return runtime;
    return QDir::homePath() + QStringLiteral("/.cache");
#endif
}

QString makePrivateFolder(const QString &path)
{
#ifdef _WIN32
    // The user's profile folders are private by their access lists.
    if (!QDir().mkpath(path))
        return u"Klasör oluşturulamadı: " + QDir::toNativeSeparators(path);
    return {};
#else
    const QFileInfo info(path);
    if (!info.exists()) {
        const QString parent = info.absolutePath();
        if (!QDir().mkpath(parent))
            return u"Klasör oluşturulamadı: " + parent;
        // Another process of the user may make it at the same moment: the checks below
        // then judge the folder it made.
        if (::mkdir(QFile::encodeName(path).constData(), S_IRWXU) != 0 && errno != EEXIST)
            return QStringLiteral("Klasör oluşturulamadı (%1): %2").arg(systemErrorText(errno), path);
    }
    // The folder itself, not what a link points to: whoever may change the link could
    // point it elsewhere once the checks are done.
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("Klasör okunamadı (%1): %2").arg(systemErrorText(errno), path);
    if (!S_ISDIR(status.st_mode))
        return u"Bu bir klasör değil: " + path;
    if (status.st_uid != ::geteuid()) {
        const QString owner = QFileInfo(path).owner();
        return QStringLiteral("Klasör başka bir kullanıcıya ait (%1): %2")
            .arg(owner.isEmpty() ? QString::number(status.st_uid) : owner, path);
    }
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return QStringLiteral("Klasöre başka kullanıcılar da yazabiliyor (izinler %1): %2")
            .arg(status.st_mode & 07777, 4, 8, QLatin1Char('0'))
            .arg(path);
    return {};
#endif
}

} // namespace pelvo::platform
