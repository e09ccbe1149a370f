#pragma once

#include <QVariant>

#include <array>

namespace pelvo::db {
class Dataset;
class FleetModule;
} // namespace pelvo::db

namespace pelvo::tyres {

// How a copied column is held while the copy is made.
enum class CopiedKind { Text, Float, Date, Integer };

struct CopiedColumn {
    const char *name;
    CopiedKind kind;
    int width; // texts only: longer texts are cut to it
};

// The fifteen columns a copy takes over from its source, in the order they are read. Serial
// and DOT numbers, readings, warning limits, vehicle and position are not copied.
inline constexpr std::array<CopiedColumn, 15> kCopiedColumns = {{
    {"MARKA", CopiedKind::Text, 100},
    {"MODEL", CopiedKind::Text, 100},
    {"EBAT", CopiedKind::Text, 100},
    {"DESEN", CopiedKind::Text, 50},
    {"TIP", CopiedKind::Text, 100},
    {"TAHMINI_OMUR_KM", CopiedKind::Float, 0},
    {"GARANTI_BITIS_TARIHI", CopiedKind::Date, 0},
    {"GARANTI_BITIS_KM", CopiedKind::Float, 0},
    {"SATINALMA_TARIHI", CopiedKind::Date, 0},
    {"SATINALMA_FIRMA", CopiedKind::Text, 150},
    {"FIRMA_TEL", CopiedKind::Text, 20},
    {"FIYAT", CopiedKind::Float, 0},
    {"ACIKLAMA", CopiedKind::Text, 250},
    {"DURUM", CopiedKind::Integer, 0},
    {"STOK_DURUM", CopiedKind::Integer, 0},
}};

// The staging record of a copy: one value per copied column, in kCopiedColumns' order, already
// in its staged form (texts cut to width, dates without time of day). A null source value
// stays null.
struct TyreCopyRecord {
    std::array<QVariant, kCopiedColumns.size()> values;

    // The staged value of a copied column; invalid for a column that is not copied.
    QVariant value(const QString &column) const;
};

// Reads the copied columns of `row`'s current row. Throws db::DbError when one is missing.
TyreCopyRecord readTyreCopy(const db::Dataset &row);

enum class CopyOutcome {
    NoRecord, // the inventory list is empty: "Kayıt Bulunamadı !"
    Copied,
};

// "Lastik Kopyala": reads the selected Tbl_Lastik_Envanter row, opens Tbl_Lastik_Kart and the
// tyre card's lookups, starts a new tyre (new ID) in Tbl_Lastik_Kart with the staged values
// and posts it, uncommitted. Tbl_Lastik_Kart is then on the copy: the caller opens the tyre
// card in ShowCurrent mode, whose "Kaydet" keeps the copy and "Vazgeç" removes it. If the
// post fails, the new row is dropped and the error passed on.
CopyOutcome copySelectedTyre(db::FleetModule &dm);

} // namespace pelvo::tyres
