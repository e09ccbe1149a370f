#pragma once

#include <QList>
#include <QString>

namespace pelvo::ui {

// A small INI file kept line for line: reading and writing it back leaves every section,
// key, comment and order it does not touch as it was. UTF-8, lines end in CR LF.
class IniDocument {
public:
    // A missing file reads as empty; false only when an existing file cannot be read.
    bool load(const QString &path);
    bool save(const QString &path) const;

    bool hasSection(const QString &section) const;
    QString value(const QString &section, const QString &key, const QString &fallback = {}) const;
    // Replaces the key's value where it stands, else appends it to its section (made at
    // the end of the file when missing).
    void setValue(const QString &section, const QString &key, const QString &value);

private:
    struct Line {
        QString text;
        QString section; // the section the line belongs to
        QString key;     // empty for headers, comments and blank lines
    };
    qsizetype find(const QString &section, const QString &key) const;

    QList<Line> m_lines;
};

} // namespace pelvo::ui
