/*
 * Checks the password codec. EncodePassword must group bits exactly like unpadded Base64 over the
 * text's Latin-1 bytes, but writing passwordAlphabet's characters in place of the standard ones.
 * DecodePassword must invert it and stop at the first character outside that alphabet. isEncodable
 * must reject characters above 255. base64Oracle derives each expected encoding from Qt's own
 * Base64, so only the alphabet differs between the two.
 */
#include "catalog/password_codec.h"

#include <QSet>
#include <QTest>

using namespace pelvo::catalog;

namespace {

// Varied text of `length` characters over the whole range 0–255.
QString sampleText(int length)
{
    QString text;
    for (int i = 0; i < length; ++i)
        text += QChar(char16_t((i * 97 + length * 31 + 7) % 256));
    return text;
}

// The same grouping as Base64 without padding: map Qt's Base64 output onto our alphabet.
QString base64Oracle(const QString &text)
{
    static const QByteArray standard = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // toLatin1 loses nothing here because every input character is at most 255; OmitTrailingEquals
    // matches the codec's lack of padding.
    const QByteArray base64 = text.toLatin1().toBase64(QByteArray::OmitTrailingEquals);
    QString mapped;
    for (const char c : base64)
        mapped += passwordAlphabet()[standard.indexOf(c)];
    return mapped;
}

} // namespace

class TestPasswordCodec : public QObject {
    Q_OBJECT
private slots:
    void alphabetHas64DistinctCharacters()
    {
        const QStringView alphabet = passwordAlphabet();
        QCOMPARE(alphabet.size(), 64);
        // A set drops repeats, so a size of 64 proves that every character is distinct.
        QSet<QChar> distinct(alphabet.begin(), alphabet.end());
        QCOMPARE(distinct.size(), 64);
    }

    void roundTripsEveryLengthUpTo40_data()
    {
        QTest::addColumn<QString>("text");
        for (int length = 0; length <= 40; ++length)
            QTest::addRow("length %d", length) << sampleText(length);
        QTest::newRow("Latin-1 letters") << QString("ÇçÖöÜüÿ");
        // The explicit length 6 keeps the embedded \x00 and the byte after it in the string.
        QTest::newRow("control and top codes") << QString::fromLatin1("\x01\x7F\x80\xFF\x00\xFE", 6);
    }
    void roundTripsEveryLengthUpTo40()
    {
        QFETCH(QString, text);
        QVERIFY(isEncodable(text));
        const QString encoded = EncodePassword(text);
        // The size is ceil(8n/6) characters; for 4 characters that is (32+5)/6 = 6.
        QCOMPARE(encoded.size(), (text.size() * 8 + 5) / 6);
        QCOMPARE(encoded, base64Oracle(text));
        for (const QChar c : encoded)
            QVERIFY(passwordAlphabet().contains(c));
        QCOMPARE(DecodePassword(encoded), text);
    }

    void encodedLengths_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("encodedLength");
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("1 -> 2") << QString("a") << 2;
        QTest::newRow("2 -> 3") << QString("ab") << 3;
        QTest::newRow("3 -> 4") << QString("abc") << 4;
        // 32 bits need six 6-bit characters, the last holding only 2 bits, so the size rises from
        // 4 to 6.
        QTest::newRow("4 -> 6") << QString("abcd") << 6;
    }
    void encodedLengths()
    {
        QFETCH(QString, text);
        QFETCH(int, encodedLength);
        QCOMPARE(EncodePassword(text).size(), encodedLength);
    }

    void decodingStopsAtTheFirstForeignCharacter_data()
    {
        QTest::addColumn<QString>("tail");
        QTest::newRow("padding") << QString("=");
        QTest::newRow("blank") << QString(" ");
        QTest::newRow("Turkish letter") << QString("ş");
        QTest::newRow("above the BMP") << QString("😀");
        QTest::newRow("NUL") << QString(QChar(0));
    }
    void decodingStopsAtTheFirstForeignCharacter()
    {
        QFETCH(QString, tail);
        const QString head = EncodePassword("gizli");
        // Everything from the foreign character on is dropped, including the valid encoding after
        // it.
        QCOMPARE(DecodePassword(head + tail + EncodePassword("daha")), QString("gizli"));
        // A foreign first character gives an empty result.
        QCOMPARE(DecodePassword(tail + head), QString());
    }

    void singleCharacterDecodesToNothing()
    {
        for (const QChar c : passwordAlphabet())
            QCOMPARE(DecodePassword(QString(c)), QString());
        QCOMPARE(DecodePassword(QString()), QString());
    }

    void charactersAbove255AreNotEncodable_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("encodable");
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("ASCII") << QString("Parola 123") << true;
        QTest::newRow("Latin-1") << QString("çöüÿ") << true;
        QTest::newRow("s with cedilla") << QString("şifre") << false;
        QTest::newRow("dotless i") << QString("ı") << false;
        QTest::newRow("capital dotted I") << QString("İ") << false;
        QTest::newRow("g with breve") << QString("ğ") << false;
    }
    void charactersAbove255AreNotEncodable()
    {
        QFETCH(QString, text);
        QFETCH(bool, encodable);
        // Characters above 255, such as the Turkish letters here, make the text unencodable, while
        // empty text counts as encodable.
        QCOMPARE(isEncodable(text), encodable);
        // Whatever the input, the output stays inside the alphabet.
        for (const QChar c : EncodePassword(text))
            QVERIFY(passwordAlphabet().contains(c));
    }
};

QTEST_GUILESS_MAIN(TestPasswordCodec)
#include "tst_password_codec.moc"
