#pragma once

#include <QString>

class QWidget;

namespace pelvo::test {

// Types `text` into `widget` key by key. QTest::keyClicks stops at the first letter beyond
// ASCII; Turkish letters go in as key events carrying their text.
void typeText(QWidget *widget, const QString &text);

} // namespace pelvo::test
