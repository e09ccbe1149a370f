#include "ui/turkish_text.h"

#include <QLocale>

namespace pelvo::ui {

QString turkishFolded(const QString &text)
{
    // Each character maps to exactly one QChar, so the result has the input's size and is filled
    // in place.
    QString folded(text.size(), Qt::Uninitialized);
    QChar *out = folded.data();
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'I':
            *out++ = QChar(u'ı');
            break;
        case u'İ':
            *out++ = QChar(u'i');
            break;
        default:
            *out++ = c.toLower();
        }
    }
    return folded;
}

bool turkishContains(const QString &text, const QString &part)
{
    return turkishFolded(text).contains(turkishFolded(part));
}

QCollator turkishCollator() { return QCollator(QLocale(QLocale::Turkish, QLocale::Turkey)); }

} // namespace pelvo::ui
