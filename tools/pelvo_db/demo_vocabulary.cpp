/*
 * Supplies the fixed vocabulary the demo fleet is drawn from: wheel positions, tyre sizes, vehicle
 * kinds with their makes and models, tyre brands and models, tread patterns, tyre types, contacts,
 * remark texts and plate parts. Each base list is a function-local static, built on its first call
 * and returned by const reference, so every caller shares one instance for the whole program run.
 * Helpers such as tyreSizeTexts() and vehicleTypes() build a fresh QStringList from those lists on
 * each call. Positions are handled as indexes into wheelPositions(), so the index sets,
 * isFrontPosition() and isSparePosition() all depend on that list's order.
 */
#include "tools/pelvo_db/demo_vocabulary.h"

namespace pelvo::setup::demo {

namespace {

// Keeps only the text of each size, in input order; an empty list gives an empty result.
QStringList texts(const QList<TyreSize> &sizes)
{
    QStringList result;
    for (const TyreSize &size : sizes)
        result.append(size.text);
    return result;
}

// Indexes into wheelPositions().
const QList<int> kFourWheels{0, 1, 10, 11};
// Both front positions plus the four rear duals at indexes 6 to 9.
const QList<int> kSixWheels{0, 1, 6, 7, 8, 9};
// Every position except the two single rear ones (10, 11) and the spare (12).
const QList<int> kTenWheels{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
// The last index of wheelPositions(), which has 13 entries; it must move with that list if entries
// are added.
constexpr int kSpare = 12;

// Takes the list by value, so appending the spare leaves the shared constants unchanged. For
// example, withSpare(kFourWheels) gives {0, 1, 10, 11, 12}.
QList<int> withSpare(QList<int> positions)
{
    positions.append(kSpare);
    return positions;
}

} // namespace

// The order is significant: the index sets above, isFrontPosition() and kSpare all refer to
// entries by position, so reordering or inserting entries silently changes which wheel each index
// names.
const QStringList &wheelPositions()
{
    static const QStringList list{
        QStringLiteral("ÖN SOL"),       QStringLiteral("ÖN SAĞ"),      QStringLiteral("ORTA SOL DIŞ"),
        QStringLiteral("ORTA SOL İÇ"),  QStringLiteral("ORTA SAĞ İÇ"), QStringLiteral("ORTA SAĞ DIŞ"),
        QStringLiteral("ARKA SOL DIŞ"), QStringLiteral("ARKA SOL İÇ"), QStringLiteral("ARKA SAĞ İÇ"),
        QStringLiteral("ARKA SAĞ DIŞ"), QStringLiteral("ARKA SOL"),    QStringLiteral("ARKA SAĞ"),
        QStringLiteral("STEPNE"),
    };
    return list;
}

// Only indexes 0 and 1 count as front, matching the first two entries of wheelPositions().
bool isFrontPosition(int position) { return position == 0 || position == 1; }

bool isSparePosition(int position) { return position == kSpare; }

// Each entry pairs a size text with two numbers that are stored as given; tyreSizeTexts() exposes
// only the text.
const QList<TyreSize> &tyreSizes()
{
    static const QList<TyreSize> list{
        {QStringLiteral("315/80 R22.5"), 11500, 200000}, {QStringLiteral("315/70 R22.5"), 12000, 210000},
        {QStringLiteral("295/80 R22.5"), 10500, 190000}, {QStringLiteral("385/65 R22.5"), 13000, 180000},
        {QStringLiteral("13 R22.5"), 11000, 170000},     {QStringLiteral("12 R22.5"), 9800, 160000},
        {QStringLiteral("275/70 R22.5"), 9500, 180000},  {QStringLiteral("215/75 R17.5"), 5200, 120000},
        {QStringLiteral("235/75 R17.5"), 5900, 130000},  {QStringLiteral("205/75 R16C"), 3300, 80000},
        {QStringLiteral("195/75 R16C"), 3000, 75000},
    };
    return list;
}

// Builds a new list on each call, in the same order as tyreSizes(), so an index into one matches
// the other.
QStringList tyreSizeTexts() { return texts(tyreSizes()); }

const QList<VehicleKind> &vehicleKinds()
{
    // Seven kinds, each with its own position list. MİDİBÜS is the only kind built from kSixWheels
    // without withSpare(), so its positions never include index 12.
    static const QList<VehicleKind> list{
        {QStringLiteral("ÇEKİCİ"),
         30,
         withSpare(kSixWheels),
         {0, 1},
         120,
         110,
         250,
         550,
         {{QStringLiteral("MERCEDES-BENZ"), QStringLiteral("ACTROS 1845 LS")},
          {QStringLiteral("FORD TRUCKS"), QStringLiteral("F-MAX 500")},
          {QStringLiteral("MAN"), QStringLiteral("TGX 18.470")},
          {QStringLiteral("VOLVO"), QStringLiteral("FH 500")},
          {QStringLiteral("SCANIA"), QStringLiteral("R 450")},
          {QStringLiteral("DAF"), QStringLiteral("XF 480")},
          {QStringLiteral("RENAULT TRUCKS"), QStringLiteral("T 480")}}},
        {QStringLiteral("KAMYON"),
         20,
         withSpare(kTenWheels),
         {0, 4},
         120,
         115,
         150,
         400,
         {{QStringLiteral("MERCEDES-BENZ"), QStringLiteral("AXOR 3240")},
          {QStringLiteral("FORD TRUCKS"), QStringLiteral("CARGO 3542")},
          {QStringLiteral("MAN"), QStringLiteral("TGS 41.430")},
          {QStringLiteral("BMC"), QStringLiteral("PRO 940")},
          {QStringLiteral("IVECO"), QStringLiteral("TRAKKER 410")}}},
        {QStringLiteral("DAMPERLİ KAMYON"),
         8,
         withSpare(kTenWheels),
         {4, 0},
         125,
         120,
         80,
         250,
         {{QStringLiteral("MERCEDES-BENZ"), QStringLiteral("AROCS 4142")},
          {QStringLiteral("FORD TRUCKS"), QStringLiteral("4142D")},
          {QStringLiteral("MAN"), QStringLiteral("TGS 41.400")},
          {QStringLiteral("BMC"), QStringLiteral("TUĞRA 4142")}}},
        {QStringLiteral("OTOBÜS"),
         17,
         withSpare(kSixWheels),
         {2},
         125,
         115,
         250,
         600,
         {{QStringLiteral("MERCEDES-BENZ"), QStringLiteral("TRAVEGO")},
          {QStringLiteral("MERCEDES-BENZ"), QStringLiteral("TOURISMO")},
          {QStringLiteral("TEMSA"), QStringLiteral("SAFARI HD")},
          {QStringLiteral("NEOPLAN"), QStringLiteral("CITYLINER")},
          {QStringLiteral("MAN"), QStringLiteral("LION'S COACH")}}},
        {QStringLiteral("MİDİBÜS"),
         10,
         kSixWheels,
         {7, 8},
         95,
         95,
         100,
         250,
         {{QStringLiteral("OTOKAR"), QStringLiteral("SULTAN MAXI")},
          {QStringLiteral("ISUZU"), QStringLiteral("NOVO")},
          {QStringLiteral("TEMSA"), QStringLiteral("PRESTIJ")},
          {QStringLiteral("KARSAN"), QStringLiteral("ATAK")}}},
        {QStringLiteral("KAMYONET"),
         10,
         withSpare(kFourWheels),
         {9, 10},
         65,
         80,
         60,
         200,
         {{QStringLiteral("ISUZU"), QStringLiteral("NPR 10")},
          {QStringLiteral("MITSUBISHI"), QStringLiteral("FUSO CANTER")},
          {QStringLiteral("IVECO"), QStringLiteral("DAILY 70C17")},
          {QStringLiteral("FORD"), QStringLiteral("TRANSIT 350 L")}}},
        {QStringLiteral("TANKER"),
         5,
         withSpare(kTenWheels),
         {0, 3},
         120,
         115,
         200,
         450,
         {{QStringLiteral("MERCEDES-BENZ"), QStringLiteral("ACTROS 2541")},
          {QStringLiteral("MAN"), QStringLiteral("TGS 26.440")},
          {QStringLiteral("FORD TRUCKS"), QStringLiteral("2533")}}},
    };
    return list;
}

// Yields the seven kinds in vehicleKinds() order followed by one extra entry, eight in all.
QStringList vehicleTypes()
{
    QStringList result;
    for (const VehicleKind &kind : vehicleKinds())
        result.append(kind.type);
    result.append(QStringLiteral("DORSE")); // offered in the list, not drawn for the demo fleet
    return result;
}

// Seven brands, each with a short code and its own list of model names.
const QList<TyreBrand> &tyreBrands()
{
    static const QList<TyreBrand> list{
        {QStringLiteral("MICHELIN"),
         QStringLiteral("MI"),
         {QStringLiteral("X MULTI Z"), QStringLiteral("X MULTI D"), QStringLiteral("X LINE ENERGY Z"),
          QStringLiteral("X WORKS HD D")}},
        {QStringLiteral("BRIDGESTONE"),
         QStringLiteral("BR"),
         {QStringLiteral("R249 ECOPIA"), QStringLiteral("M729"), QStringLiteral("DURAVIS R002"),
          QStringLiteral("ECOPIA H-DRIVE 002")}},
        {QStringLiteral("CONTINENTAL"),
         QStringLiteral("CO"),
         {QStringLiteral("CONTI HYBRID HS3"), QStringLiteral("CONTI HYBRID HD3"),
          QStringLiteral("CONTI EFFICIENTPRO")}},
        {QStringLiteral("GOODYEAR"),
         QStringLiteral("GY"),
         {QStringLiteral("KMAX S"), QStringLiteral("KMAX D"), QStringLiteral("FUELMAX S")}},
        {QStringLiteral("PIRELLI"),
         QStringLiteral("PI"),
         {QStringLiteral("FR01"), QStringLiteral("TR01"), QStringLiteral("FH01")}},
        {QStringLiteral("LASSA"),
         QStringLiteral("LA"),
         {QStringLiteral("LS/R 3100"), QStringLiteral("LS/T 5500"), QStringLiteral("MAXIWAYS 100S")}},
        {QStringLiteral("PETLAS"),
         QStringLiteral("PE"),
         {QStringLiteral("SH110"), QStringLiteral("RH100"), QStringLiteral("PD150")}},
    };
    return list;
}

QStringList tyreBrandNames()
{
    QStringList result;
    for (const TyreBrand &brand : tyreBrands())
        result.append(brand.name);
    return result;
}

// Flattens every brand's models in brand order (4 + 4 + 3 + 3 + 3 + 3 + 3 = 23 names). Duplicates
// are not removed, and the result no longer records which brand a model belongs to.
QStringList tyreModelNames()
{
    QStringList result;
    for (const TyreBrand &brand : tyreBrands())
        result.append(brand.models);
    return result;
}

const QStringList &treadPatterns()
{
    // "DORSE" appears here as a tread pattern and is also the extra entry that vehicleTypes()
    // appends.
    static const QStringList list{QStringLiteral("YÖNLENDİRME"), QStringLiteral("ÇEKER"), QStringLiteral("KARMA"),
                                  QStringLiteral("KIŞLIK"), QStringLiteral("DORSE")};
    return list;
}

const QStringList &tyreTypes()
{
    static const QStringList list{QStringLiteral("RADYAL TUBELESS"), QStringLiteral("RADYAL ŞAMBRELLİ"),
                                  QStringLiteral("DİYAGONAL")};
    return list;
}

const QList<Contact> &suppliers()
{
    static const QList<Contact> list{
        {QStringLiteral("Özdemir Lastik Ltd. Şti."), QStringLiteral("(212)555-0101")},
        {QStringLiteral("Anadolu Lastik San. ve Tic. A.Ş."), QStringLiteral("(312)555-0177")},
        {QStringLiteral("Ege Oto Lastik"), QStringLiteral("(232)555-0123")},
        {QStringLiteral("Marmara Lastik Tic. Ltd. Şti."), QStringLiteral("(216)555-0145")},
        {QStringLiteral("Çukurova Lastik ve Jant"), QStringLiteral("(322)555-0160")},
        {QStringLiteral("Konya Lastik Dünyası"), QStringLiteral("(332)555-0118")},
    };
    return list;
}

const QList<Contact> &serviceFirms()
{
    static const QList<Contact> list{
        {QStringLiteral("Yılmaz Kaplama Lastik San."), QStringLiteral("(262)555-0131")},
        {QStringLiteral("Öz Güven Lastik Servisi"), QStringLiteral("(212)555-0189")},
        {QStringLiteral("Şahin Rot Balans"), QStringLiteral("(224)555-0152")},
        {QStringLiteral("Doğan Oto Lastik"), QStringLiteral("(312)555-0166")},
        {QStringLiteral("Ekspres Lastik Hizmetleri"), QStringLiteral("(216)555-0114")},
    };
    return list;
}

// Ten people, each with a name and a phone text in the same Contact shape used for suppliers and
// service firms.
const QList<Contact> &staff()
{
    static const QList<Contact> list{
        {QStringLiteral("Ahmet Yılmaz"), QStringLiteral("(532)555-0142")},
        {QStringLiteral("Mehmet Kaya"), QStringLiteral("(533)555-0108")},
        {QStringLiteral("Mustafa Demir"), QStringLiteral("(542)555-0193")},
        {QStringLiteral("Hüseyin Şahin"), QStringLiteral("(505)555-0127")},
        {QStringLiteral("Ali Çelik"), QStringLiteral("(544)555-0170")},
        {QStringLiteral("İbrahim Öztürk"), QStringLiteral("(530)555-0135")},
        {QStringLiteral("Hasan Aydın"), QStringLiteral("(555)555-0119")},
        {QStringLiteral("Osman Arslan"), QStringLiteral("(535)555-0184")},
        {QStringLiteral("Emre Doğan"), QStringLiteral("(536)555-0151")},
        {QStringLiteral("Serkan Koç"), QStringLiteral("(507)555-0163")},
    };
    return list;
}

// Remark texts for the fleet's work records. They are kept apart from stockRemarks() and
// tyreRemarks(), so each kind of record draws from its own set.
const QStringList &workRemarks()
{
    static const QStringList list{
        QStringLiteral("Periyodik bakım"), QStringLiteral("Diş derinliği sınırın altında"),
        QStringLiteral("Yanak hasarı"),    QStringLiteral("Patlak"),
        QStringLiteral("Düzensiz aşınma"), QStringLiteral("Rot balans sonrası"),
        QStringLiteral("Sürücü şikayeti"), QStringLiteral("Kış hazırlığı"),
    };
    return list;
}

const QStringList &stockRemarks()
{
    static const QStringList list{
        QStringLiteral("Karkas uygun"),   QStringLiteral("Karkas hasarlı"),   QStringLiteral("Garanti başvurusu"),
        QStringLiteral("Firmadan döndü"), QStringLiteral("Diş açmaya uygun"),
    };
    return list;
}

const QStringList &tyreRemarks()
{
    static const QStringList list{QStringLiteral("Balanslı"), QStringLiteral("Sibop değişti"),
                                  QStringLiteral("Kampanyalı alım"), QStringLiteral("Yedek olarak alındı")};
    return list;
}

const QList<int> &plateProvinces()
{
    // The lambda runs once, on the first call, so the weighted list is built only one time.
    static const QList<int> list = [] {
        // Every province (1-81) once, and the cities where fleets gather several times more.
        QList<int> codes;
        // Covers every code from 1 to 81, so any province can still be chosen.
        for (int code = 1; code <= 81; ++code)
            codes.append(code);
        // Adds 23 repeats, giving 104 entries in all. Code 34 then appears 7 times, so a uniform
        // pick from the list chooses it with odds of 7 in 104, against 1 in 104 for a province
        // listed once.
        for (int code : {34, 34, 34, 34, 34, 34, 6, 6, 6, 35, 35, 35, 16, 16, 41, 41, 1, 7, 42, 27, 33, 26, 55})
            codes.append(code);
        return codes;
    }();
    return list;
}

// Returns the 23 letters allowed here, leaving out Q, W and X; a new string is created on each
// call.
QString plateLetters() { return QStringLiteral("ABCDEFGHIJKLMNOPRSTUVYZ"); }

} // namespace pelvo::setup::demo
