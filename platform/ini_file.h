#pragma once

#include <QString>

#include <vector>

namespace pelvo::platform {

// A small INI reader and writer for the program's own settings files.
//
// QSettings is not used: it eats backslashes in Windows paths, splits values at commas,
// cuts them at ';' and escapes non-ASCII keys such as "Veri Tabanı Yol". Files written by
// older installations are in the Windows Turkish code page (1254); newer ones in UTF-8.
// Notepad's "Unicode" saves UTF-16 with a byte-order mark, which is read as well.
// A file is written back in the encoding it was read in, with CRLF line ends, keeping its
// comments, the order of its sections and keys and the spelling of their names; lines
// that were not changed are written back exactly as read.
class IniFile {
public:
    enum class Encoding { Utf8, Utf8WithBom, Windows1254, Utf16LittleEndian, Utf16BigEndian };

    // False when the file is missing or unreadable (see errorString()); the contents are
    // then empty and a later save() writes UTF-8.
    bool load(const QString &path);
    bool save(const QString &path);
    QString errorString() const { return m_error; }

    // Section and key names are matched without regard to case; the first of repeated
    // keys counts. Values are taken without the blanks around them.
    QString value(const QString &section, const QString &key, const QString &defaultValue = {}) const;
    bool contains(const QString &section, const QString &key) const;
    bool hasSection(const QString &section) const { return sectionIndex(section) >= 0; }
    // Changes the first such key in place, or adds it at the end of its section (adding
    // the section at the end of the file if it is missing).
    void setValue(const QString &section, const QString &key, const QString &value);

    // The encoding the file was read in and will be written in.
    Encoding encoding() const { return m_encoding; }

private:
    struct Line {
        QString text; // as read, or as composed after a change
        QString key;  // empty for comments, blank lines and other text
        QString value;
    };
    struct Section {
        QString name;            // empty for the lines before the first section header
        std::vector<Line> lines; // the header line first (if any)
    };

    // Indexes into m_sections and its lines; -1 when missing.
    int sectionIndex(const QString &name) const;
    int lineIndex(int section, const QString &key) const;
    void parse(const QString &text);
    QString compose() const;

    std::vector<Section> m_sections;
    Encoding m_encoding = Encoding::Utf8;
    QString m_error;
};

} // namespace pelvo::platform
