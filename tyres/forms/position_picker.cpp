/*
 * Implements a combo box of wheel positions with its own type-ahead. load fills it from a dataset
 * with nothing chosen, and position reports the text only while an item is chosen. keyPressEvent
 * gathers typed characters into a prefix and selects the first item that begins with it.
 */
#include "tyres/forms/position_picker.h"

#include "db/dataset.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>

namespace pelvo::tyres {

PositionPicker::PositionPicker(QWidget *parent) : QComboBox(parent)
{
    setObjectName(QStringLiteral("cxDBLookupComboBox1"));
    setAccessibleName(QStringLiteral("Lastik pozisyonu"));
    setMinimumWidth(200);
}

void PositionPicker::load(db::Dataset &positions)
{
    clear();
    const int field = positions.fieldIndex(QStringLiteral("LASTIK_POZISYIN"));
    for (int row = 0; row < positions.recordCount(); ++row)
        addItem(positions.value(row, field).toString());
    // With index -1 no item is current, so position() returns an empty string until the user picks
    // one.
    setCurrentIndex(-1);
}

QString PositionPicker::position() const { return currentIndex() < 0 ? QString() : currentText(); }

// A closed drop-down would open its list on a blank: positions are words with blanks
// between them, so a blank is part of what is typed here.
void PositionPicker::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    // Only printable text without Ctrl, Alt or Meta counts as typing. Arrows, F4, Alt+Down and the
    // like go to QComboBox unchanged.
    const bool typing = !text.isEmpty() && text.at(0).isPrint() &&
                        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!typing) {
        QComboBox::keyPressEvent(event);
        return;
    }
    // A key within the application's keyboard input interval of the previous one extends the
    // prefix; the first key or a longer pause starts it again. For example, "Ö", "N", " ", "S"
    // typed quickly give "ÖN S".
    if (!m_sinceLastKey.isValid() || m_sinceLastKey.elapsed() > QApplication::keyboardInputInterval())
        m_typed.clear();
    m_sinceLastKey.start();
    m_typed += text;
    // Upper-casing by Turkish rules maps "i" to "İ" and "ı" to "I", so typed lower-case letters
    // match the listed capitals.
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    const QString wanted = turkish.toUpper(m_typed);
    for (int row = 0; row < count(); ++row) {
        // The first match in list order wins. When nothing matches, the current item stays as it
        // was, and the key is still accepted.
        if (turkish.toUpper(itemText(row)).startsWith(wanted)) {
            setCurrentIndex(row);
            break;
        }
    }
    event->accept();
}

} // namespace pelvo::tyres
