/*
 * Turns a mask pattern written in the designed notation into QLineEdit's input mask, and reads the
 * editor's display text back into a value. The constructor splits the pattern into mask,
 * save-literals flag and blank character. It walks the mask once, appending to m_inputMask and
 * pushing one Place for each character the editor shows, either a literal or a place to fill. read
 * walks those places in step with the display text, so the places must line up one-to-one with the
 * shown positions. Case commands and "!" add no place.
 */
#include "ui/property/edit_mask.h"

#include <QStringList>

namespace pelvo::ui {

namespace {

// Splits "mask;save;blank" at the separators that are not escaped.
QStringList sections(const QString &pattern)
{
    // Starting with one empty part keeps parts.last() valid and gives an empty pattern one empty
    // section. The backslash stays with the escaped character, so the escape still counts when the
    // mask is walked. For example "a\;b;0" gives "a\;b" and "0".
    QStringList parts(QString{});
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'\\' && i + 1 < pattern.size()) {
            parts.last() += c;
            parts.last() += pattern.at(++i);
        } else if (c == u';') {
            parts.append(QString{});
        } else {
            parts.last() += c;
        }
    }
    return parts;
}

// The characters QLineEdit reads as mask commands; a literal among them needs escaping.
bool isInputMaskCommand(QChar c) { return QStringView(u"AaNnXx90Dd#HhBb><![]{}\\").contains(c); }

struct PlaceKind {
    QChar inputMask;
    bool required;
};

// The places of the designed notation and their QLineEdit equivalents (where 9 and 0 swap).
bool placeKind(QChar c, PlaceKind &kind)
{
    // For example the designed "0", a required digit, becomes QLineEdit's "9", and the designed
    // "9" becomes "0".
    switch (c.unicode()) {
    case u'0':
        kind = {u'9', true};
        return true;
    case u'9':
        kind = {u'0', false};
        return true;
    case u'#':
        kind = {u'#', false};
        return true;
    case u'L':
        kind = {u'A', true};
        return true;
    case u'l':
        kind = {u'a', false};
        return true;
    case u'A':
        kind = {u'N', true};
        return true;
    case u'a':
        kind = {u'n', false};
        return true;
    case u'C':
        kind = {u'X', true};
        return true;
    case u'c':
        kind = {u'x', false};
        return true;
    default:
        return false;
    }
}

} // namespace

EditMask::EditMask(const QString &pattern)
{
    const QStringList parts = sections(pattern);
    // Only a second section that reads "0" once trimmed turns literal saving off. An empty or
    // missing section keeps the default of saving.
    if (parts.size() > 1)
        m_saveLiterals = parts.at(1).trimmed() != u'0';
    // Only the first character of the third section is used. An empty section keeps '_'.
    if (parts.size() > 2 && !parts.at(2).isEmpty())
        m_blank = parts.at(2).at(0);

    const QString &mask = parts.at(0);
    // A literal that QLineEdit would read as a command is escaped so that it is shown as itself.
    // Its Place keeps the character, so read can tell it from a fillable place.
    auto addLiteral = [this](QChar c) {
        if (isInputMaskCommand(c))
            m_inputMask += u'\\';
        m_inputMask += c;
        m_places.push_back({c, false});
    };
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        PlaceKind kind;
        if (c == u'\\' && i + 1 < mask.size()) {
            addLiteral(mask.at(++i));
        } else if (c == u'!') {
            continue;
        } else if (c == u'<' && i + 1 < mask.size() && mask.at(i + 1) == u'>') {
            m_inputMask += u'!';
            ++i;
        } else if (c == u'>' || c == u'<') {
            m_inputMask += c;
        } else if (c == u'/') {
            addLiteral(u'.');
        } else if (placeKind(c, kind)) {
            m_inputMask += kind.inputMask;
            // The null literal marks a place the user fills.
            m_places.push_back({QChar(), kind.required});
        } else {
            addLiteral(c);
        }
    }
    // Any shown position adds the blank character. Traced, the telephone mask
    // "!\(999\)000-0000;1;_" gives "(000)999-9999;_" with 14 places.
    if (!m_places.empty())
        m_inputMask += u';' + QString(m_blank);
}

// Places past the end of the display text count as blank. Blank or space counts as unfilled. If
// nothing at all was typed, the value stays null and the reading counts as complete even with
// required places empty. For example the telephone display "(555)123-____" gives the value
// "(555)123-" with complete false.
EditMask::Reading EditMask::read(const QString &displayText) const
{
    Reading reading;
    QString text;
    bool typed = false;
    for (size_t i = 0; i < m_places.size(); ++i) {
        const Place &place = m_places[i];
        const QChar shown = qsizetype(i) < displayText.size() ? displayText.at(qsizetype(i)) : m_blank;
        if (!place.literal.isNull()) {
            if (m_saveLiterals)
                text += place.literal;
        } else if (shown == m_blank || shown == u' ') {
            if (place.required)
                reading.complete = false;
        } else {
            typed = true;
            text += shown;
        }
    }
    if (typed)
        reading.value = text;
    else
        reading.complete = true;
    return reading;
}

} // namespace pelvo::ui
