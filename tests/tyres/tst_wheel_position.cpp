/*
 * Tests parseWheelPosition, which turns a free-text wheel name into a WheelPosition (axle, side,
 * twin, spare flag and axle number), or into nothing when the name is not a complete, consistent
 * description. Results are compared through describe, which prints every field as text, so a
 * failure shows which field differs, and an unplaced result reads "not placed". The data rows
 * cover the demo lookup list, case, typed or untyped Turkish letters, separators and word order,
 * numbered axles, spares, and rejected names. Two further tests check that the demo names land on
 * distinct wheels and that axleRank orders axles from the front, along with axleCaption's text.
 */
#include "tools/pelvo_db/demo_vocabulary.h"
#include "tyres/wheel_position.h"

#include <QSet>
#include <QTest>

using namespace pelvo::tyres;
using Axle = WheelPosition::Axle;
using Side = WheelPosition::Side;
using Twin = WheelPosition::Twin;

namespace {

// Leaves spare at its default. Number 0 is used for an axle without a number, which matches "0.
// DİNGİL SOL" being rejected.
WheelPosition wheel(Axle axle, Side side, Twin twin = Twin::Single, int number = 0)
{
    WheelPosition position;
    position.axle = axle;
    position.side = side;
    position.twin = twin;
    position.axleNumber = number;
    return position;
}

// Leaves axle, side and twin at their defaults, so two spares differ only by number.
WheelPosition spare(int number = 0)
{
    WheelPosition position;
    position.spare = true;
    position.axleNumber = number;
    return position;
}

// Enums print as integers; both sides go through this same function, so the strings match exactly
// when every field does.
QString describe(const std::optional<WheelPosition> &position)
{
    if (!position)
        return "not placed";
    return QString("spare=%1 axle=%2 number=%3 side=%4 twin=%5")
        .arg(position->spare)
        .arg(int(position->axle))
        .arg(position->axleNumber)
        .arg(int(position->side))
        .arg(int(position->twin));
}

} // namespace

// Registers the optional so it can serve as a test data column.
Q_DECLARE_METATYPE(std::optional<WheelPosition>)

class TestWheelPosition : public QObject {
    Q_OBJECT

private slots:
    void placesAName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::optional<WheelPosition>>("expected");
        // The row's name doubles as the parser's input, decoded as UTF-8 so that the Turkish
        // letters in the source literals arrive intact.
        auto row = [](const char *name, std::optional<WheelPosition> expected) {
            QTest::newRow(name) << QString::fromUtf8(name) << expected;
        };
        // Every name the demo data's lookup list holds.
        row("ÖN SOL", wheel(Axle::Front, Side::Left));
        row("ÖN SAĞ", wheel(Axle::Front, Side::Right));
        row("ORTA SOL DIŞ", wheel(Axle::Middle, Side::Left, Twin::Outer));
        row("ORTA SOL İÇ", wheel(Axle::Middle, Side::Left, Twin::Inner));
        row("ORTA SAĞ İÇ", wheel(Axle::Middle, Side::Right, Twin::Inner));
        row("ORTA SAĞ DIŞ", wheel(Axle::Middle, Side::Right, Twin::Outer));
        row("ARKA SOL DIŞ", wheel(Axle::Rear, Side::Left, Twin::Outer));
        row("ARKA SOL İÇ", wheel(Axle::Rear, Side::Left, Twin::Inner));
        row("ARKA SAĞ İÇ", wheel(Axle::Rear, Side::Right, Twin::Inner));
        row("ARKA SAĞ DIŞ", wheel(Axle::Rear, Side::Right, Twin::Outer));
        row("ARKA SOL", wheel(Axle::Rear, Side::Left));
        row("ARKA SAĞ", wheel(Axle::Rear, Side::Right));
        row("STEPNE", spare());
        // Case, Turkish letters typed or not, blanks and separators.
        row("ön sağ", wheel(Axle::Front, Side::Right));
        row("Arka Sol İç", wheel(Axle::Rear, Side::Left, Twin::Inner));
        row("arka sol iç", wheel(Axle::Rear, Side::Left, Twin::Inner));
        // Plain "IC" reads as İÇ, and "DİŞ" with a dotted İ reads as DIŞ, so letters are folded
        // before words are matched.
        row("ARKA SOL IC", wheel(Axle::Rear, Side::Left, Twin::Inner));
        row("arka sag dis", wheel(Axle::Rear, Side::Right, Twin::Outer));
        row("ARKA SAĞ DİŞ", wheel(Axle::Rear, Side::Right, Twin::Outer));
        row("ON SAG", wheel(Axle::Front, Side::Right));
        // Runs of blanks before, between and after words are ignored, as are hyphens and slashes
        // in the next rows.
        row("  ÖN    SOL  ", wheel(Axle::Front, Side::Left));
        row("ÖN-SOL", wheel(Axle::Front, Side::Left));
        row("ARKA/SAĞ/İÇ", wheel(Axle::Rear, Side::Right, Twin::Inner));
        // Word order does not matter: the axle, side and twin words may come in any sequence.
        row("SOL ÖN", wheel(Axle::Front, Side::Left));
        row("İÇ SOL ARKA", wheel(Axle::Rear, Side::Left, Twin::Inner));
        // A trailing LASTİK is ignored, while another unknown word such as KENAR rejects the whole
        // name.
        row("ÖN SOL LASTİK", wheel(Axle::Front, Side::Left));
        // Numbered axles.
        row("1. DİNGİL SOL", wheel(Axle::Numbered, Side::Left, Twin::Single, 1));
        row("2. DİNGİL SOL", wheel(Axle::Numbered, Side::Left, Twin::Single, 2));
        row("2.DİNGİL SAĞ DIŞ", wheel(Axle::Numbered, Side::Right, Twin::Outer, 2));
        row("3.dingil sol iç", wheel(Axle::Numbered, Side::Left, Twin::Inner, 3));
        // The number may follow DİNGİL, and AKS is accepted in its place.
        row("DİNGİL 4 SAĞ", wheel(Axle::Numbered, Side::Right, Twin::Single, 4));
        // No dot or blank is needed between the number and the word.
        row("2DINGIL SAG", wheel(Axle::Numbered, Side::Right, Twin::Single, 2));
        row("3. AKS SOL DIŞ", wheel(Axle::Numbered, Side::Left, Twin::Outer, 3));
        // Digits are read whole, so this is axle 12 rather than 1 or 2.
        row("12. DİNGİL SAĞ", wheel(Axle::Numbered, Side::Right, Twin::Single, 12));
        // Spares.
        row("stepne", spare());
        row("Yedek Lastik", spare());
        // A spare's number may stand on either side of the word.
        row("STEPNE 2", spare(2));
        row("2. STEPNE", spare(2));
        // YEDEK and STEPNE together still make one unnumbered spare.
        row("YEDEK STEPNE", spare());
        // Names that cannot be placed.
        row("", std::nullopt);
        row("   ", std::nullopt);
        // An axle or a side alone is not enough; a wheel needs both, and only a spare goes
        // without.
        row("ÖN", std::nullopt);
        row("SOL", std::nullopt);
        // Contradicting or repeated words reject the name rather than letting one of them win, as
        // "ÖN SOL SOL" shows.
        row("ÖN SOL SAĞ", std::nullopt);
        row("ÖN ARKA SOL", std::nullopt);
        row("ÖN SOL İÇ DIŞ", std::nullopt);
        row("ÖN SOL SOL", std::nullopt);
        // DİNGİL needs a number, a bare number needs DİNGİL, and the number must be at least 1.
        row("DİNGİL SOL", std::nullopt);
        row("2 SOL", std::nullopt);
        row("0. DİNGİL SOL", std::nullopt);
        // A numbered axle takes no named axle and no second number.
        row("ARKA 2. DİNGİL SOL", std::nullopt);
        row("2. 3. DİNGİL SOL", std::nullopt);
        row("ÖN SOL KENAR", std::nullopt);
        // A spare takes neither a side nor an axle.
        row("STEPNE SOL", std::nullopt);
        row("ÖN STEPNE", std::nullopt);
        row("ORTA", std::nullopt);
        // A side and twin without an axle are rejected, just like an axle word alone.
        row("SAĞ DIŞ", std::nullopt);
    }

    void placesAName()
    {
        QFETCH(QString, name);
        QFETCH(std::optional<WheelPosition>, expected);
        QCOMPARE(describe(parseWheelPosition(name)), describe(expected));
    }

    // Every name the demo's lookup list offers has a wheel of its own.
    void placesEveryDemoNameApart()
    {
        // Keyed on describe's text, so two names that land on the same wheel are caught even when
        // spelled differently.
        QSet<QString> wheels;
        for (const QString &name : pelvo::setup::demo::wheelPositions()) {
            const std::optional<WheelPosition> position = parseWheelPosition(name);
            QVERIFY2(position, qPrintable(name));
            QVERIFY2(!wheels.contains(describe(position)), qPrintable(name));
            wheels.insert(describe(position));
        }
        QCOMPARE(wheels.size(), pelvo::setup::demo::wheelPositions().size());
    }

    void ordersAxlesFromTheFront()
    {
        // Expected order: ÖN, then numbered axles by value (10 after 2, so numeric rather than
        // text order), then ORTA, ARKA, and spares last.
        const QStringList frontToBack{"ÖN SOL",       "1. DİNGİL SOL", "2. DİNGİL SAĞ", "10. DİNGİL SOL",
                                      "ORTA SOL DIŞ", "ARKA SAĞ",      "STEPNE"};
        // Compares each neighbouring pair and reports the later name on failure.
        for (qsizetype i = 1; i < frontToBack.size(); ++i)
            QVERIFY2(parseWheelPosition(frontToBack[i - 1])->axleRank() <
                         parseWheelPosition(frontToBack[i])->axleRank(),
                     qPrintable(frontToBack[i]));
        // Captions come out in a standard form whatever the input's case, dots or letters:
        // "2.dingil" gives "2. DİNGİL", and "on sag" gives "ÖN".
        QCOMPARE(parseWheelPosition("2.dingil sol")->axleCaption(), QString("2. DİNGİL"));
        QCOMPARE(parseWheelPosition("on sag")->axleCaption(), QString("ÖN"));
    }
};

QTEST_GUILESS_MAIN(TestWheelPosition)
#include "tst_wheel_position.moc"
