#pragma once

#include <QString>

#include <optional>

namespace pelvo::tyres {

// Where on a vehicle a wheel position name puts its tyre. Position names are free texts of a
// lookup list ("ÖN SOL", "ARKA SAĞ İÇ", "2. DİNGİL SOL DIŞ", "STEPNE"), typed by each fleet as
// it likes, so the same wheel may come in capitals or not, with or without Turkish letters,
// with the words in another order.
struct WheelPosition {
    enum class Axle { Front, Numbered, Middle, Rear };
    enum class Side { Left, Right };
    // A single wheel at the end of an axle, or one of the twin wheels there.
    enum class Twin { Single, Inner, Outer };

    bool spare = false;
    Axle axle = Axle::Front;
    int axleNumber = 0; // 1, 2, … for a numbered axle; the spare's number, if it has one
    Side side = Side::Left;
    Twin twin = Twin::Single;

    // Axles from the front of the vehicle to the back: the front axle, the numbered ones in
    // their order, the middle, the rear. Spares come after every axle.
    int axleRank() const;
    // The axle's caption in the drawing ("ÖN", "2. DİNGİL", "STEPNE").
    QString axleCaption() const;

    bool operator==(const WheelPosition &) const = default;
};

// Places a position name, or says it cannot: a name needs an axle and a side ("ÖN SOL"),
// may add inner or outer, or names a spare ("STEPNE", "YEDEK 2"). A name with a word it does
// not know, two axles, two sides, or no side is not placed: a guess would draw the tyre at
// a wheel where it is not.
std::optional<WheelPosition> parseWheelPosition(const QString &name);

} // namespace pelvo::tyres
