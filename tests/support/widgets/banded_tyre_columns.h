#pragma once

#include "ui/grid/grid_column.h"

#include <QList>

// Tyre columns held in one order and shown in another: the right band's column stands last,
// the left band's first, "Lastik Marka" is placed before "Seri No" in its band, and "Dot No"
// is hidden. Export and print must both follow what is shown.
inline QList<pelvo::ui::GridColumn> bandedTyreColumns()
{
    using pelvo::ui::Band;
    return {
        {.field = "DURUM", .caption = "Durumu", .band = Band::Right, .valueTexts = {{0, "YENİ"}, {1, "TAKILMIŞ"}}},
        {.field = "SERI_NO", .caption = "Seri No"},
        {.field = "MARKA", .caption = "Lastik Marka", .bandPosition = 0},
        {.field = "DOT_NO", .caption = "Dot No", .visible = false},
        {.field = "FIYAT", .caption = "Fiyatı", .mask = QString(",0.00")},
        {.field = "GARANTI_BITIS_TARIHI", .caption = "Garanti Bitiş Tarihi", .band = Band::Left},
    };
}
