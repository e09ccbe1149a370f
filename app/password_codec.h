#pragma once

#include <QString>

namespace pelvo::app {

// The remembered-password encoding of older Acilis.ini files: the input's bytes read as
// one big-endian bit stream, cut into 6-bit groups (the last one filled with zero bits)
// and written over a 64-character alphabet of the program's own, without padding.
// It is an obfuscation, not a protection; new files no longer hold passwords.

// Characters above code 255 cannot be encoded faithfully.
bool isEncodable(const QString &text);

// Only the low 8 bits of each character's code are encoded; check isEncodable() first.
QString EncodePassword(const QString &text);

// Stops at the first character outside the alphabet and returns what was decoded before it.
QString DecodePassword(const QString &text);

} // namespace pelvo::app
