/*
 * Keeps an INI file as a list of raw lines, each tagged with the section it falls under and its
 * key, so that text the caller never touches is written back exactly as it was read. load fills
 * the list, and value and setValue find keyed lines through find. setValue replaces a matching
 * line in place or inserts a new one into its section. save joins every line with CR LF and writes
 * the result through a QSaveFile.
 */
#include "ui/ini_document.h"

#include <QFile>
#include <QSaveFile>

namespace pelvo::ui {

bool IniDocument::load(const QString &path)
{
    m_lines.clear();
    QFile file(path);
    // A missing file leaves the document empty and still counts as success, so a later setValue
    // and save will create the file.
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString section;
    const QString text = QString::fromUtf8(file.readAll());
    // Splitting on LF and then chopping a trailing CR reads both LF and CR LF files, and each
    // line's text is stored untrimmed, indentation included.
    for (QString line : text.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QString trimmed = line.trimmed();
        QString key;
        // A header line is stored under the section it opens, and lines before the first header
        // keep the empty section name. A line starting with ';' gets no key even when it holds
        // '='.
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']'))
            section = trimmed.mid(1, trimmed.size() - 2);
        else if (!trimmed.startsWith(u';') && trimmed.contains(u'='))
            key = trimmed.left(trimmed.indexOf(u'=')).trimmed();
        m_lines.append({line, section, key});
    }
    // The text ended with a line break; that last empty piece is not a line.
    if (!m_lines.isEmpty() && m_lines.constLast().text.isEmpty())
        m_lines.removeLast();
    return true;
}

bool IniDocument::save(const QString &path) const
{
    QString text;
    for (const Line &line : m_lines)
        text += line.text + u"\r\n";
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    return file.commit();
}

qsizetype IniDocument::find(const QString &section, const QString &key) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        // Section names must match exactly, while keys ignore case. The first match wins, so a
        // repeated key later in the section is never read or written.
        if (m_lines[i].section == section && m_lines[i].key.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool IniDocument::hasSection(const QString &section) const
{
    for (const Line &line : m_lines) {
        if (line.section == section)
            return true;
    }
    return false;
}

QString IniDocument::value(const QString &section, const QString &key, const QString &fallback) const
{
    const qsizetype at = find(section, key);
    if (at < 0)
        return fallback;
    const QString &text = m_lines[at].text;
    // The value is everything after the first '=', trimmed, so "Port = 5432" gives "5432".
    return text.mid(text.indexOf(u'=') + 1).trimmed();
}

void IniDocument::setValue(const QString &section, const QString &key, const QString &value)
{
    // A replaced line loses its old spacing and is rewritten as key=value, with the key spelled as
    // the caller gave it.
    const Line line{key + u'=' + value, section, key};
    if (const qsizetype at = find(section, key); at >= 0) {
        m_lines[at] = line;
        return;
    }
    qsizetype last = -1;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        // last ends at the section's last keyed line or, when the section has no keys, at its
        // first line, normally its header. New keys therefore go after the existing ones and
        // before any comments or blank lines that trail them.
        if (m_lines[i].section == section && (!m_lines[i].key.isEmpty() || last < 0))
            last = i;
    }
    if (last < 0) {
        // A missing section gets a header appended at the end of the file, and the key goes
        // directly under it.
        m_lines.append({u'[' + section + u']', section, {}});
        last = m_lines.size() - 1;
    }
    m_lines.insert(last + 1, line);
}

} // namespace pelvo::ui
