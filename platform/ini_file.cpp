/*
 * Reads an INI file into sections of lines that each keep their raw text, so that compose() writes
 * back exactly what was read apart from edited keys. load() detects the encoding while decoding
 * and stores it. save() encodes in that encoding, which encode() may switch to UTF-8, and replaces
 * the file only on commit. Lookups go through sectionIndex() then lineIndex(), both
 * case-insensitive, and setValue() uses the same pair to find what to rewrite or where to insert.
 */
#include "platform/ini_file.h"

#include "platform/system_error.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace pelvo::platform {

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF", 3);
const QByteArray kUtf16LittleEndianBom("\xFF\xFE", 2);
const QByteArray kUtf16BigEndianBom("\xFE\xFF", 2);
const char *const kWindowsTurkish = "windows-1254";

bool sameName(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// "[NAME]" (blanks allowed around the name); empty when the line is no section header.
QString sectionHeaderName(const QString &line)
{
    const QString trimmed = line.trimmed();
    const qsizetype close = trimmed.indexOf(u']');
    if (!trimmed.startsWith(u'[') || close < 0)
        return {};
    // "  [ Genel ]x" gives "Genel" and ignores text after the bracket. "[]" gives empty, so it
    // stays an ordinary line.
    return trimmed.mid(1, close - 1).trimmed();
}

bool isComment(const QString &line)
{
    const QString trimmed = line.trimmed();
    return trimmed.startsWith(u';') || trimmed.startsWith(u'#');
}

QString decode(const QByteArray &bytes, IniFile::Encoding &encoding)
{
    // Byte-order marks are checked first. Without one, strict UTF-8 is tried; plain ASCII passes
    // as Utf8.
    if (bytes.startsWith(kUtf8Bom)) {
        encoding = IniFile::Encoding::Utf8WithBom;
        return QString::fromUtf8(bytes.mid(kUtf8Bom.size()));
    }
    if (bytes.startsWith(kUtf16LittleEndianBom) || bytes.startsWith(kUtf16BigEndianBom)) {
        const bool little = bytes.startsWith(kUtf16LittleEndianBom);
        encoding = little ? IniFile::Encoding::Utf16LittleEndian : IniFile::Encoding::Utf16BigEndian;
        QStringDecoder utf16(little ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        return utf16.decode(bytes.mid(2));
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        encoding = IniFile::Encoding::Utf8;
        return text;
    }
    // Any byte sequence that is invalid as UTF-8 selects the Turkish code page.
    encoding = IniFile::Encoding::Windows1254;
    QStringDecoder turkish(kWindowsTurkish);
    return turkish.decode(bytes);
}

// Text the Turkish code page cannot hold goes out as UTF-8 rather than losing letters.
QByteArray encode(const QString &text, IniFile::Encoding &encoding)
{
    if (encoding == IniFile::Encoding::Windows1254) {
        QStringEncoder turkish(kWindowsTurkish);
        QByteArray bytes = turkish.encode(text);
        if (!turkish.hasError())
            return bytes;
        // Recorded through the reference, so save() leaves m_encoding as Utf8 and writes no
        // byte-order mark.
        encoding = IniFile::Encoding::Utf8;
    }
    if (encoding == IniFile::Encoding::Utf16LittleEndian || encoding == IniFile::Encoding::Utf16BigEndian) {
        const bool little = encoding == IniFile::Encoding::Utf16LittleEndian;
        QStringEncoder utf16(little ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE);
        const QByteArray bytes = utf16.encode(text);
        // decode() stripped the mark, so it is put back.
        return (little ? kUtf16LittleEndianBom : kUtf16BigEndianBom) + bytes;
    }
    const QByteArray utf8 = text.toUtf8();
    return encoding == IniFile::Encoding::Utf8WithBom ? kUtf8Bom + utf8 : utf8;
}

} // namespace

bool IniFile::load(const QString &path)
{
    // Cleared first, so a failed load keeps nothing from an earlier file.
    m_sections.clear();
    m_encoding = Encoding::Utf8;
    m_error.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = fileErrorText(file);
        return false;
    }
    parse(decode(file.readAll(), m_encoding));
    return true;
}

bool IniFile::save(const QString &path)
{
    m_error.clear();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        m_error = fileErrorText(file);
        return false;
    }
    file.write(encode(compose(), m_encoding));
    // QSaveFile's commit also fails when an earlier write failed, and the old file then stays
    // untouched.
    if (!file.commit()) {
        m_error = fileErrorText(file);
        return false;
    }
    return true;
}

void IniFile::parse(const QString &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    // Any mix of CRLF, LF and CR is accepted. "a=1\r\nb=2\r\n" splits to "a=1", "b=2", "".
    QStringList lines = text.split(lineBreak);
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast(); // the break after the last line ends it; it starts no new one

    // The unnamed first section holds any lines before the first header.
    m_sections.push_back(Section{});
    for (const QString &text : std::as_const(lines)) {
        const QString header = sectionHeaderName(text);
        if (!header.isEmpty()) {
            m_sections.push_back(Section{header, {Line{text, {}, {}}}});
            continue;
        }
        Line line{text, {}, {}};
        const qsizetype equals = text.indexOf(u'=');
        // `equals > 0` skips lines starting with '='. Only the first '=' splits: "Yol = a=b" gives
        // key "Yol", value "a=b".
        if (equals > 0 && !isComment(text)) {
            line.key = text.left(equals).trimmed();
            line.value = text.mid(equals + 1).trimmed();
        }
        m_sections.back().lines.push_back(line);
    }
}

QString IniFile::compose() const
{
    QString text;
    for (const Section &section : m_sections)
        for (const Line &line : section.lines)
            text += line.text + u"\r\n";
    return text;
}

int IniFile::sectionIndex(const QString &name) const
{
    for (size_t i = 0; i < m_sections.size(); ++i)
        if (!m_sections[i].name.isEmpty() && sameName(m_sections[i].name, name))
            return int(i);
    return -1;
}

int IniFile::lineIndex(int section, const QString &key) const
{
    if (section < 0)
        return -1;
    const std::vector<Line> &lines = m_sections[size_t(section)].lines;
    for (size_t i = 0; i < lines.size(); ++i)
        if (!lines[i].key.isEmpty() && sameName(lines[i].key, key))
            return int(i);
    return -1;
}

QString IniFile::value(const QString &section, const QString &key, const QString &defaultValue) const
{
    const int s = sectionIndex(section);
    const int l = lineIndex(s, key);
    // A missing section also gives l < 0, because lineIndex() returns -1 for s < 0.
    return l < 0 ? defaultValue : m_sections[size_t(s)].lines[size_t(l)].value;
}

bool IniFile::contains(const QString &section, const QString &key) const
{
    return lineIndex(sectionIndex(section), key) >= 0;
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    int s = sectionIndex(section);
    if (s < 0) {
        m_sections.push_back(Section{section, {Line{u'[' + section + u']', {}, {}}}});
        s = int(m_sections.size()) - 1;
    }
    std::vector<Line> &lines = m_sections[size_t(s)].lines;
    if (const int l = lineIndex(s, key); l >= 0) {
        Line &line = lines[size_t(l)];
        // An equal value leaves the line as read. A change rewrites it as key=value in the stored
        // key's spelling, dropping blanks around '='.
        if (line.value != value) {
            line.value = value;
            line.text = line.key + u'=' + value;
        }
        return;
    }
    // After the section's last non-blank line, so that a blank line before the next
    // section stays where it was.
    auto at = lines.end();
    // For lines [header, "a=1", "", ""], the new key goes in at index 2.
    while (at != lines.begin() && std::prev(at)->text.trimmed().isEmpty())
        --at;
    lines.insert(at, Line{key + u'=' + value, key, value});
}

} // namespace pelvo::platform
