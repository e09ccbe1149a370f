#pragma once

#include <functional>

namespace pelvo::db {
class Dataset;
}

namespace pelvo::tyres {

struct TyreAnalysis;

// The analysis put into in-memory datasets, so that the lists filter, sort, group, sum and
// export them as they do rows read from the database. Each call defines the dataset's fields,
// empties it and fills it; `progress` hears the rows put in so far, now and then.
using RowProgress = std::function<void(int rows)>;

// One row per tyre: LASTIK_ID, SERI_NO, PLAKA, POZISYON, MARKA, MODEL, EBAT, DOT_NO,
// OLCUM_SAYISI, DIS_OMRU, SON_OLCUM_TARIHI, SON_DERINLIK, ASINMA, OLCULEN_KM, FIYAT,
// KM_MALIYETI, UYARI_KALAN_KM, UYARI_TARIHI, YASAL_KALAN_KM, YASAL_TARIHI. A figure that
// cannot be worked out is null.
void fillTyreLives(db::Dataset &dataset, const TyreAnalysis &analysis, const RowProgress &progress = {});
// One row per brand, model and size: MARKA, MODEL, EBAT, LASTIK_SAYISI, MALIYETLI_SAYI,
// OLCULEN_KM, TOPLAM_FIYAT, KM_MALIYETI, ASINMA.
void fillBrandCosts(db::Dataset &dataset, const TyreAnalysis &analysis);
// One row per alert: LASTIK_ID, SERI_NO, PLAKA, POZISYON, MARKA, MODEL, EBAT, UYARI_TURU, UYARI.
void fillTyreAlerts(db::Dataset &dataset, const TyreAnalysis &analysis, const RowProgress &progress = {});

} // namespace pelvo::tyres
