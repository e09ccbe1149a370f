/*
 * Holds the fixed tables that turn stored LASTIK codes into display texts. There are two
 * condition-text maps that differ in wording and in the codes they cover, a tab caption for each
 * location, the seventeen stock transitions, and the text written for a tyre removed from a
 * vehicle. The transitions live in one function-local static array built on first use, so
 * findStockTransition can hand out pointers into it that stay valid for the rest of the program.
 */
#include "tyres/tyre_codes.h"

#include <algorithm>

namespace pelvo::tyres {

QMap<int, QString> gridConditionTexts()
{
    return {{0, QStringLiteral("YENİ")},  {1, QStringLiteral("TAKILMIŞ")},  {2, QStringLiteral("KAPLAMA")},
            {3, QStringLiteral("HURDA")}, {4, QStringLiteral("GARANTİDE")}, {5, QStringLiteral("DİŞ AÇMA")}};
}

QMap<int, QString> wizardConditionTexts()
{
    // Codes 3 and 4 are left out, so a picker built from this map cannot offer them. Code 1 also
    // gets a different text here than in the grid map.
    return {{0, QStringLiteral("YENİ")},
            {1, QStringLiteral("ÇIKMA")},
            {2, QStringLiteral("KAPLAMA")},
            {5, QStringLiteral("DİŞ AÇMA")}};
}

QString locationTabCaption(Location location)
{
    switch (location) {
    case Location::Warehouse:
        return QStringLiteral("Depodaki Lastikler");
    case Location::OnVehicle:
        return QStringLiteral("Kullanımdaki Lastikler");
    case Location::Retreading:
        return QStringLiteral("Kaplamaya Gidenler");
    case Location::Warranty:
        return QStringLiteral("Garantiye Gidenler");
    case Location::Scrap:
        return QStringLiteral("Hurda Ayrılan Lastikler");
    case Location::Regrooving:
        return QStringLiteral("Diş Açma");
    }
    // Reached only for a value outside the enumerators, such as static_cast<Location>(9), which
    // gets an empty caption.
    return {};
}

const std::array<StockTransition, 17> &stockTransitions()
{
    using L = Location;
    // Numbers do not follow array order (14 comes right after 3), so lookups go by number, never
    // by index. Only the two moves from retreading and regrooving back into the warehouse set
    // DURUM.
    static const std::array<StockTransition, 17> all{{
        {1, L::Warehouse, L::Retreading, {}, "DEPODAN KAPLAMAYA GÖNDERME"},
        {2, L::Warehouse, L::Warranty, {}, "DEPODAN GARANTİYE GÖNDERME"},
        {3, L::Warehouse, L::Scrap, {}, "DEPODAN HURDAYA GÖNDERME"},
        {14, L::Warehouse, L::Regrooving, {}, "DEPODAN DİŞ AÇMAYA GÖNDERME"},
        {4, L::Retreading, L::Warehouse, Condition::Retreaded, "KAPLAMADAN DEPOYA GİRİŞ"},
        {6, L::Retreading, L::Scrap, {}, "KAPLAMADAN HURDAYA GÖNDERME"},
        {17, L::Retreading, L::Regrooving, {}, "KAPLAMADAN DİŞ AÇMAYA GÖNDERME"},
        {5, L::Warranty, L::Warehouse, {}, "GARANTİDEN DEPOYA GİRİŞ"},
        {7, L::Warranty, L::Retreading, {}, "GARANTİDEN KAPLAMAYA GÖNDERME"},
        {8, L::Warranty, L::Scrap, {}, "GARANTİDEN HURDAYA GÖNDERME"},
        {15, L::Warranty, L::Regrooving, {}, "GARANTİDEN DİŞ AÇMAYA GÖNDERME"},
        {9, L::Scrap, L::Warehouse, {}, "HURDADAN DEPOYA GİRİŞ"},
        {10, L::Scrap, L::Retreading, {}, "HURDADAN KAPLAMAYA GÖNDERME"},
        {11, L::Scrap, L::Warranty, {}, "HURDADAN GARANTİYE GÖNDERME"},
        {16, L::Scrap, L::Regrooving, {}, "HURDADAN DİŞ AÇMAYA GÖNDERME"},
        {12, L::Regrooving, L::Warehouse, Condition::Regrooved, "DİŞ AÇMADAN DEPOYA GİRİŞ"},
        {13, L::Regrooving, L::Scrap, {}, "DİŞ AÇMADAN HURDAYA GÖNDERME"},
    }};
    return all;
}

const StockTransition *findStockTransition(int number)
{
    const auto &all = stockTransitions();
    const auto found =
        std::find_if(all.begin(), all.end(), [&](const StockTransition &t) { return t.number == number; });
    // A linear search over the 17 entries; an unknown number such as 0 or 18 yields nullptr.
    return found == all.end() ? nullptr : &*found;
}

const char *removalDescription(Location destination)
{
    switch (destination) {
    case Location::Warehouse:
        return movement_text::kRemovedToWarehouse;
    case Location::Scrap:
        return movement_text::kRemovedToScrap;
    case Location::Retreading:
        return movement_text::kRemovedToRetreading;
    case Location::Warranty:
        return movement_text::kRemovedToWarranty;
    case Location::Regrooving:
        return movement_text::kRemovedToRegrooving;
    // OnVehicle has no removal text, so it falls through to nullptr like any out-of-range value.
    case Location::OnVehicle:
        break;
    }
    return nullptr;
}

} // namespace pelvo::tyres
