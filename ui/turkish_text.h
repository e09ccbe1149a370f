#pragma once

#include <QCollator>
#include <QString>

namespace pelvo::ui {

// Text compared the Turkish way. Turkish has two i's: dotted i/İ and dotless ı/I, so
// "İST" and "istanbul" are the same word, while "ı" matches "I" but not "i". Qt's own
// case-insensitive comparison pairs i with I and would find neither.

// The lower-case form under Turkish rules (İ → i, I → ı, the rest as Unicode says); two
// texts that differ only in case fold to the same text.
QString turkishFolded(const QString &text);

// True when `part` occurs in `text`, ignoring case the Turkish way. An empty part is in
// every text.
bool turkishContains(const QString &text, const QString &part);

// Orders texts as a Turkish reader expects: Ç after C, Ğ after G, I before İ, Ö after O,
// Ş after S, Ü after U.
QCollator turkishCollator();

} // namespace pelvo::ui
