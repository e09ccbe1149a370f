#pragma once

#include <QMap>
#include <QString>

#include <array>
#include <optional>

namespace pelvo::tyres {

// Where a tyre is: LASTIK.STOK_DURUM.
enum class Location : int {
    Warehouse = 0,
    OnVehicle = 1,
    Retreading = 2,
    Warranty = 3,
    Scrap = 4,
    Regrooving = 5,
};

// What kind of tyre it is: LASTIK.DURUM. 3 and 4 have texts but are never written.
enum class Condition : int {
    New = 0,
    Used = 1,
    Retreaded = 2,
    Scrap = 3,
    Warranty = 4,
    Regrooved = 5,
};

constexpr int code(Location location) { return static_cast<int>(location); }
constexpr int code(Condition condition) { return static_cast<int>(condition); }

// DURUM as the main window's tyre grids show it ("TAKILMIŞ" for a used tyre)...
QMap<int, QString> gridConditionTexts();
// ...and as the wizards' pickers and selector show it ("ÇIKMA" for a used tyre).
QMap<int, QString> wizardConditionTexts();

// The inventory sub-tab that lists the tyres of a location.
QString locationTabCaption(Location location);

// One of the seventeen moves between stock places, chosen by its number.
struct StockTransition {
    int number;
    Location from;
    Location to;
    std::optional<Condition> condition; // DURUM written, where the move sets it
    const char *description;            // HAREKET_ACIKLAMA, exactly as stored
};

const std::array<StockTransition, 17> &stockTransitions();
// The transition of that number, or nullptr.
const StockTransition *findStockTransition(int number);

// The fixed movement texts of the vehicle operations, exactly as stored (typos and the
// trailing blank of the retreading text included: stored databases hold them so).
namespace movement_text {
inline constexpr const char *kNewTyreMounted = "YENİ LASTİK TAKILDI";
inline constexpr const char *kStockTyreMounted = "DEPODAKİ LASTİK TAKILDI";
inline constexpr const char *kNewTyreReplaced = "YENİ LASTİK İLE ARAÇTAKİ LASTİK DEĞİŞİM YAPILDI";
inline constexpr const char *kStockTyreReplaced = "DEPODAN ARAÇTAKİ LASTIK İLE DEĞİŞİM YAPILDI";
inline constexpr const char *kRemovedToWarehouse = "ARAÇTAKİ LASTİK DEPOYA GÖNDERİLDİ";
inline constexpr const char *kRemovedToScrap = "ARAÇTAKİ LASTİK HURDAYA GÖNDERİLDİ";
inline constexpr const char *kRemovedToRetreading = "ARAÇTAKİ LASTİK KAPMALAYA GÖNDERİLDİ ";
inline constexpr const char *kRemovedToWarranty = "ARAÇTAKİ LASTİK GARANTİYE GÖNDERİLDİ";
inline constexpr const char *kRemovedToRegrooving = "ARAÇTAKİ LASTİK DİŞ AÇMAYA GÖNDERİLDİ";
inline constexpr const char *kSwappedWithOtherVehicle = "FARKLI ARAÇ İLE LASTİK DEĞİŞİMİ YAPILDI";
inline constexpr const char *kSwappedOnSameVehicle = "AYNI ARAÇ LASTİK KONUM DEĞİŞİMİ YAPILDI";
inline constexpr const char *kPositionChanged = "LASTİK POZİSYON DEĞİŞİM";
} // namespace movement_text

// The text of a tyre taken off a vehicle to `destination` (not OnVehicle).
const char *removalDescription(Location destination);

} // namespace pelvo::tyres
