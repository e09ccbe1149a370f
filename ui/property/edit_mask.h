#pragma once

#include <QChar>
#include <QString>
#include <QVariant>

#include <vector>

namespace pelvo::ui {

// An input mask written the way the forms were designed: "mask;save literals;blank", e.g.
// the telephone mask "!\(999\)000-0000;1;_". In the mask, 0 is a required digit, 9 an
// optional digit, # an optional digit or sign, L/l a required/optional letter, A/a a
// required/optional letter or digit, C/c a required/optional character; \ makes the next
// character literal; > and < turn what follows to upper or lower case, <> ends that; "/" is
// the date separator (".") and ":" the time separator. "!" (optional places as leading
// blanks) is accepted and has no effect: unfilled optional places are left out of the text.
class EditMask {
public:
    EditMask() = default;
    explicit EditMask(const QString &pattern);

    static QString telephone() { return QStringLiteral("!\\(999\\)000-0000;1;_"); }

    bool isEmpty() const { return m_places.empty(); }
    // The same mask in QLineEdit::setInputMask's notation.
    QString inputMask() const { return m_inputMask; }
    bool savesLiterals() const { return m_saveLiterals; }
    QChar blank() const { return m_blank; }

    // What a value typed through the mask stands for, read from the editor's display text
    // (every place shown, unfilled ones as the blank): null when nothing was typed, the
    // typed characters (with the literals when the mask saves them) when every required
    // place is filled; `complete` is false when a required place is still empty.
    struct Reading {
        QVariant value;
        bool complete = true;
    };
    Reading read(const QString &displayText) const;

private:
    struct Place {
        QChar literal; // null for a place the user fills
        bool required = false;
    };

    QString m_inputMask;
    std::vector<Place> m_places;
    bool m_saveLiterals = true;
    QChar m_blank = u'_';
};

} // namespace pelvo::ui
