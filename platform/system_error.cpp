/*
 * Turns system error numbers into the program's own user-facing wording through one table, falling
 * back to Qt's system text. systemErrorText matches the number directly. fileErrorText has only a
 * QFileDevice's error string, so it compares that string with qt_error_string for each listed
 * number and returns the table's wording on an exact match, else the string unchanged.
 */
#include "platform/system_error.h"

#include <QFileDevice>

#include <cerrno>

namespace pelvo::platform {

namespace {

struct SystemReason {
    int errorNumber;
    const char *text; // UTF-8
};

// The reasons a user meets when a database folder is full, read-only or not theirs.
constexpr SystemReason kReasons[] = {
    {ENOSPC, "Diskte yer kalmadı"},
#ifdef EDQUOT
    {EDQUOT, "Disk kotası doldu"},
#endif
    {EFBIG, "Dosya, dosya sisteminin izin verdiğinden büyük"},
    {EACCES, "Erişim izni yok"},
    {EPERM, "Bu işleme izin verilmiyor"},
    {EROFS, "Dosya sistemi salt okunur"},
    {ENOENT, "Böyle bir dosya ya da klasör yok"},
    {EEXIST, "Dosya zaten var"},
    {ENOTDIR, "Yolun bir parçası klasör değil"},
    {EISDIR, "Bu bir klasör"},
    {ENAMETOOLONG, "Dosya adı çok uzun"},
    {EIO, "Giriş/çıkış hatası (disk ya da ağ bağlantısı arızalı)"},
    {EMFILE, "Çok fazla dosya açık"},
    {EBUSY, "Dosya ya da aygıt kullanımda"},
};

} // namespace

QString systemErrorText(int errorNumber)
{
    for (const SystemReason &reason : kReasons) {
        if (reason.errorNumber == errorNumber)
            return QString::fromUtf8(reason.text);
    }
    return qt_error_string(errorNumber);
}

QString fileErrorText(const QFileDevice &file)
{
    const QString systemWords = file.errorString();
    for (const SystemReason &reason : kReasons) {
        // A file error worded differently from the system's text for that number finds no match.
        if (systemWords == qt_error_string(reason.errorNumber))
            return QString::fromUtf8(reason.text);
    }
    return systemWords;
}

} // namespace pelvo::platform
