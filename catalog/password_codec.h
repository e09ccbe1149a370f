#pragma once

#include <QString>
#include <QStringView>

namespace pelvo::catalog {

// The remembered-password encoding of Acilis.ini files written by older installations:
// the input's bytes read as one big-endian bit stream, cut into 6-bit groups (the last one
// filled with zero bits) and written over a 64-character alphabet of the program's own,
// without padding. It hides a password from a glance, nothing more; new files hold none.

// The 64 distinct characters, in their fixed order (changing it makes old files unreadable).
QStringView passwordAlphabet();

// Characters above code 255 cannot be encoded faithfully.
bool isEncodable(const QString &text);

// Only the low 8 bits of each character's code are encoded; check isEncodable() first.
QString EncodePassword(const QString &text);

// Stops at the first character outside the alphabet and returns what was decoded before it.
QString DecodePassword(const QString &text);

} // namespace pelvo::catalog
