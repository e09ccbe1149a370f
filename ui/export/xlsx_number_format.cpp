#include "ui/export/xlsx_number_format.h"

#include <QStringList>

namespace pelvo::ui {

namespace {

bool isDigitPlaceholder(QChar c) { return c == u'0' || c == u'#' || c == u'.' || c == u','; }

// Spreadsheets show a few characters as they are; any other literal text must be quoted.
QString literal(const QString &text)
{
    if (text.isEmpty())
        return {};
    for (const QChar c : text) {
        if (!QStringView(u" -+()/:$").contains(c))
            return u'"' + QString(text).remove(u'"') + u'"';
    }
    return text;
}

// "0" with grouping is "#,##0": the integer digits padded with '#' to four places and a
// comma before the last three.
QString digitsFormat(const QString &digits)
{
    const bool thousands = digits.contains(u',');
    QString plain = digits;
    plain.remove(u',');
    const qsizetype point = plain.indexOf(u'.');
    QString integer = point < 0 ? plain : plain.left(point);
    const QString fraction = point < 0 ? QString() : plain.mid(point);
    if (thousands) {
        integer = integer.rightJustified(4, u'#');
        integer.insert(integer.size() - 3, u',');
    }
    return integer + fraction;
}

QString sectionFormat(const QString &section)
{
    // Literal text in the mask may be quoted ("Kayıt: ,0" or "'TL' ,0").
    QString prefix, digits, suffix;
    bool quoted = false;
    QChar quote;
    for (const QChar c : section) {
        if (quoted) {
            if (c == quote)
                quoted = false;
            else
                (digits.isEmpty() ? prefix : suffix) += c;
        } else if (c == u'"' || c == u'\'') {
            quoted = true;
            quote = c;
        } else if (isDigitPlaceholder(c) && suffix.isEmpty()) {
            digits += c;
        } else {
            (digits.isEmpty() ? prefix : suffix) += c;
        }
    }
    if (digits.isEmpty())
        return literal(prefix + suffix);
    return literal(prefix) + digitsFormat(digits) + literal(suffix);
}

} // namespace

QString xlsxNumberFormat(const DisplayMask &mask)
{
    if (mask.isEmpty())
        return QStringLiteral("General");
    QStringList sections = mask.pattern().split(u';');
    for (QString &section : sections)
        section = sectionFormat(section);
    return sections.join(u';');
}

} // namespace pelvo::ui
