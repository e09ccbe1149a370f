/*
 * Converts text to and from the 6-bit encoding described in the header. EncodePassword pushes the
 * low byte of each character into an accumulator and writes one alphabet character for every 6
 * bits gathered. DecodePassword runs the other way, gathering 6 bits per alphabet character and
 * writing a byte whenever 8 are held. Both walk the text once and share only the fixed alphabet.
 */
#include "catalog/password_codec.h"

#include <algorithm>

namespace pelvo::catalog {

namespace {
constexpr char16_t kAlphabet[] = u"Gq7Tm2XwEz9Lc4Hs0Pf6Rk1Yb8Nd3Uv5Ja-Sx_WhMtIjOlCpFnBgAeDiKoQrVuZy";
// The array holds the 64 characters plus the terminating null, which passwordAlphabet leaves out.
static_assert(std::size(kAlphabet) == 64 + 1);
} // namespace

QStringView passwordAlphabet() { return QStringView(kAlphabet, 64); }

bool isEncodable(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
}

QString EncodePassword(const QString &text)
{
    const QStringView alphabet = passwordAlphabet();
    QString encoded;
    // Each character gives 8 bits and each output character carries 6, rounded up: 3 characters
    // give (24 + 5) / 6 = 4.
    encoded.reserve((text.size() * 8 + 5) / 6);
    quint32 accumulator = 0;
    int bits = 0;
    for (const QChar c : text) {
        accumulator = (accumulator << 8) | (c.unicode() & 0xFFu);
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            encoded += alphabet[accumulator >> bits]; // below 64: the accumulator holds bits + 6 bits
            // Only the bits not yet written are kept, so the accumulator never holds more than 13
            // bits.
            accumulator &= (1u << bits) - 1;
        }
    }
    // Leftover bits are shifted up to fill a whole group: a single 0x41 writes 010000, then its
    // remaining bits 01 as 010000.
    if (bits > 0)
        encoded += alphabet[accumulator << (6 - bits)];
    return encoded;
}

QString DecodePassword(const QString &text)
{
    const QStringView alphabet = passwordAlphabet();
    QString decoded;
    quint32 accumulator = 0;
    int bits = 0;
    for (const QChar c : text) {
        const qsizetype position = alphabet.indexOf(c);
        if (position < 0)
            break;
        accumulator = (accumulator << 6) | quint32(position);
        bits += 6;
        // Bits that never fill a byte are the zero filling of EncodePassword and are dropped: 4
        // characters (24 bits) give 3 bytes, 2 characters (12 bits) give 1.
        if (bits >= 8) {
            bits -= 8;
            decoded += QChar(char16_t((accumulator >> bits) & 0xFFu));
            accumulator &= (1u << bits) - 1;
        }
    }
    return decoded;
}

} // namespace pelvo::catalog
