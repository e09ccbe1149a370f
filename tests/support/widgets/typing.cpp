#include "tests/support/widgets/typing.h"

#include <QTest>

namespace pelvo::test {

// Sends each character as its own key click: ASCII through the char overload, and anything else as
// an unknown key that carries the character as its text.
void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace pelvo::test
