/*
 * Reads a free-text wheel position name into a WheelPosition. wordsOf normalises the name into
 * plain words. parseWheelPosition counts each kind of word, then accepts only the combinations
 * listed in the header. axleRank and axleCaption order and label the result for drawing.
 */
#include "tyres/wheel_position.h"

#include <QHash>
#include <QLocale>
#include <QStringList>

namespace pelvo::tyres {

namespace {

// Filler words are accepted and ignored, so "SOL ÖN LASTİK" places like "SOL ÖN".
enum class Word { Front, Middle, Rear, Left, Right, Inner, Outer, Spare, AxleWord, Filler };

// The words are compared without Turkish letters, so that "SAG" typed on a keyboard without
// them is the same word as "SAĞ".
const QHash<QString, Word> &words()
{
    static const QHash<QString, Word> table{
        {QStringLiteral("ON"), Word::Front},        {QStringLiteral("ORTA"), Word::Middle},
        {QStringLiteral("ARKA"), Word::Rear},       {QStringLiteral("SOL"), Word::Left},
        {QStringLiteral("SAG"), Word::Right},       {QStringLiteral("IC"), Word::Inner},
        {QStringLiteral("DIS"), Word::Outer},       {QStringLiteral("STEPNE"), Word::Spare},
        {QStringLiteral("YEDEK"), Word::Spare},     {QStringLiteral("DINGIL"), Word::AxleWord},
        {QStringLiteral("AKS"), Word::AxleWord},    {QStringLiteral("LASTIK"), Word::Filler},
        {QStringLiteral("TEKER"), Word::Filler},    {QStringLiteral("TEKERLEK"), Word::Filler},
        {QStringLiteral("POZISYON"), Word::Filler},
    };
    return table;
}

// Capitals the Turkish way (i → İ, ı → I), then every Turkish letter as its plain Latin one;
// anything that is neither a letter nor a digit separates words ("2.DİNGİL", "ÖN-SOL").
QStringList wordsOf(const QString &name)
{
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    // The Turkish upper-casing turns "i" into "İ" and "ı" into "I", and the table below then maps
    // "İ" to "I".
    QString text = turkish.toUpper(name);
    static const std::pair<char16_t, char16_t> plain[] = {
        {u'İ', u'I'}, {u'Ş', u'S'}, {u'Ğ', u'G'}, {u'Ü', u'U'}, {u'Ö', u'O'},
        {u'Ç', u'C'}, {u'Â', u'A'}, {u'Î', u'I'}, {u'Û', u'U'},
    };
    for (const auto &[turkishLetter, latin] : plain)
        text.replace(QChar(turkishLetter), QChar(latin));
    QString spaced;
    spaced.reserve(text.size() * 2);
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool keep = c.isLetterOrNumber();
        // "2DINGIL": a number and a word written together are still two words.
        if (keep && i > 0 && text.at(i - 1).isDigit() != c.isDigit())
            spaced.append(u' ');
        spaced.append(keep ? c : QChar(u' '));
    }
    // Example: "2.dingil sağ" becomes "2 DINGIL SAG", so the words are "2", "DINGIL" and "SAG".
    return spaced.split(u' ', Qt::SkipEmptyParts);
}

// Each kind of word is counted, not flagged. A second side or axle overwrites the field in the
// loop, and only its count reveals it afterwards.
struct Counts {
    int axles = 0; // front, middle or rear
    int sides = 0;
    int twins = 0;
    int spares = 0;
    int axleWords = 0;
    int numbers = 0;
};

} // namespace

int WheelPosition::axleRank() const
{
    if (spare)
        return 1000;
    switch (axle) {
    case Axle::Front:
        return 0;
    case Axle::Numbered:
        // Numbered axles run from 1 to 99, so they fall between the front axle (0) and the middle
        // one (500).
        return axleNumber;
    case Axle::Middle:
        return 500;
    case Axle::Rear:
        return 600;
    }
    return 0;
}

QString WheelPosition::axleCaption() const
{
    if (spare)
        return QStringLiteral("STEPNE");
    switch (axle) {
    case Axle::Front:
        return QStringLiteral("ÖN");
    case Axle::Numbered:
        return QStringLiteral("%1. DİNGİL").arg(axleNumber);
    case Axle::Middle:
        return QStringLiteral("ORTA");
    case Axle::Rear:
        return QStringLiteral("ARKA");
    }
    return {};
}

std::optional<WheelPosition> parseWheelPosition(const QString &name)
{
    WheelPosition wheel;
    Counts counts;
    for (const QString &word : wordsOf(name)) {
        // The split drops empty parts, so every word has a first character. Numbers and letters
        // were split apart, so a word starting with a digit is all digits.
        if (word.at(0).isDigit()) {
            bool ok = false;
            wheel.axleNumber = word.toInt(&ok);
            // Axles and spares are counted from 1, and no vehicle has a hundred of them.
            if (!ok || wheel.axleNumber < 1 || wheel.axleNumber > 99)
                return std::nullopt;
            ++counts.numbers;
            continue;
        }
        const auto found = words().constFind(word);
        if (found == words().constEnd())
            return std::nullopt;
        switch (*found) {
        case Word::Front:
        case Word::Middle:
        case Word::Rear:
            wheel.axle = *found == Word::Front    ? WheelPosition::Axle::Front
                         : *found == Word::Middle ? WheelPosition::Axle::Middle
                                                  : WheelPosition::Axle::Rear;
            ++counts.axles;
            break;
        case Word::Left:
        case Word::Right:
            wheel.side = *found == Word::Left ? WheelPosition::Side::Left : WheelPosition::Side::Right;
            ++counts.sides;
            break;
        case Word::Inner:
        case Word::Outer:
            wheel.twin = *found == Word::Inner ? WheelPosition::Twin::Inner : WheelPosition::Twin::Outer;
            ++counts.twins;
            break;
        case Word::Spare:
            ++counts.spares;
            break;
        case Word::AxleWord:
            ++counts.axleWords;
            break;
        case Word::Filler:
            break;
        }
    }
    if (counts.numbers > 1)
        return std::nullopt;
    if (counts.spares > 0) {
        // A spare may carry a number, but any axle, side or twin word rejects it.
        const bool onlySpare = counts.axles == 0 && counts.axleWords == 0 && counts.sides == 0 && counts.twins == 0;
        if (!onlySpare)
            return std::nullopt;
        wheel.spare = true;
        return wheel;
    }
    if (counts.axleWords > 0) {
        // "2. DİNGİL": the number is the axle.
        if (counts.axleWords != 1 || counts.numbers != 1 || counts.axles != 0)
            return std::nullopt;
        wheel.axle = WheelPosition::Axle::Numbered;
    } else if (counts.axles != 1 || counts.numbers != 0) {
        return std::nullopt;
    }
    // Example: "ARKA SAĞ İÇ" has one side and one twin word, so it places as rear, right, inner.
    if (counts.sides != 1 || counts.twins > 1)
        return std::nullopt;
    return wheel;
}

} // namespace pelvo::tyres
