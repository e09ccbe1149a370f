/*
 * Defines the column sets of the tyre analysis lists as GridColumn values built by one helper.
 * Widths are given in design units and scaled by designPixels. Each column is assigned a band,
 * Left, Middle or Right, and, for numeric values, one of four shared format masks. The tyre-life
 * and alert lists start with the same six tyre-naming columns and append their own.
 */
#include "app/pages/analysis_columns.h"

#include "ui/design_metrics.h"

namespace pelvo::app {

using namespace ui;

namespace {

// The mask and band are optional. An empty mask is passed through unchanged, and a column without
// a band goes to Band::Middle.
GridColumn column(const char16_t *field, const char16_t *caption, int width, const QString &mask = {},
                  Band band = Band::Middle)
{
    GridColumn c;
    c.field = QString::fromUtf16(field);
    c.caption = QString::fromUtf16(caption);
    // The width is scaled here, so every list below gives its widths in the same design units.
    c.width = designPixels(width);
    c.mask = mask;
    c.band = band;
    return c;
}

// Like values share a mask: counts and kilometres use kWhole, prices and costs use kMoney, depths
// use kDepth and wear rates use kWear.
const QString kWhole = QStringLiteral(",0");
const QString kMoney = QStringLiteral(",0.00");
const QString kDepth = QStringLiteral("0.00");
const QString kWear = QStringLiteral("0.000");

// What names the tyre, at the left of the tyres and alerts lists.
QList<GridColumn> tyreNameColumns()
{
    // Only the serial number and plate go in Band::Left. The position, brand, model and size go in
    // the middle band.
    return {
        column(u"SERI_NO", u"Lastik Seri No", 120, {}, Band::Left),
        column(u"PLAKA", u"Plaka", 78, {}, Band::Left),
        column(u"POZISYON", u"Lastik Pozisyon", 110),
        column(u"MARKA", u"Lastik Marka", 110),
        column(u"MODEL", u"Lastik Model", 110),
        column(u"EBAT", u"Lastik Ebat", 95),
    };
}

} // namespace

QList<GridColumn> tyreLifeColumns()
{
    // Adding the lists keeps the naming columns first. Only the last two legal-limit columns are
    // in Band::Right.
    return tyreNameColumns() + QList<GridColumn>{
                                   column(u"DOT_NO", u"Lastik Dot No", 120),
                                   column(u"OLCUM_SAYISI", u"Ölçüm Sayısı", 80, kWhole),
                                   column(u"DIS_OMRU", u"Diş Ömrü", 60, kWhole),
                                   column(u"SON_OLCUM_TARIHI", u"Son Ölçüm Tarihi", 95),
                                   column(u"SON_DERINLIK", u"Son Derinlik", 80, kDepth),
                                   column(u"ASINMA", u"Aşınma (mm/1000 km)", 120, kWear),
                                   column(u"OLCULEN_KM", u"Ölçülen Km", 90, kWhole),
                                   column(u"FIYAT", u"Fiyat", 90, kMoney),
                                   column(u"KM_MALIYETI", u"1000 Km Maliyeti", 105, kMoney),
                                   column(u"UYARI_KALAN_KM", u"Uyarı Derinliğine Kalan Km", 150, kWhole),
                                   column(u"UYARI_TARIHI", u"Uyarı Derinliği Tarihi", 125),
                                   column(u"YASAL_KALAN_KM", u"Yasal Sınıra Kalan Km", 135, kWhole, Band::Right),
                                   column(u"YASAL_TARIHI", u"Yasal Sınır Tarihi", 105, {}, Band::Right),
                               };
}

QList<GridColumn> brandCostColumns()
{
    // Unlike the other lists, this one does not start with the tyre-naming columns. Brand is its
    // only Left column and the cost per 1000 km its only Right column.
    return {
        column(u"MARKA", u"Lastik Marka", 140, {}, Band::Left),
        column(u"MODEL", u"Lastik Model", 140),
        column(u"EBAT", u"Lastik Ebat", 110),
        column(u"LASTIK_SAYISI", u"Lastik Sayısı", 85, kWhole),
        column(u"MALIYETLI_SAYI", u"Maliyeti Hesaplanan", 125, kWhole),
        column(u"OLCULEN_KM", u"Ölçülen Km", 110, kWhole),
        column(u"TOPLAM_FIYAT", u"Toplam Fiyat", 110, kMoney),
        column(u"ASINMA", u"Ortalama Aşınma (mm/1000 km)", 180, kWear),
        column(u"KM_MALIYETI", u"1000 Km Maliyeti", 110, kMoney, Band::Right),
    };
}

QList<GridColumn> tyreAlertColumns()
{
    // The alert list adds just the alert type and the alert text. The wide alert text column is
    // its only Right-band column.
    return tyreNameColumns() + QList<GridColumn>{
                                   column(u"UYARI_TURU", u"Uyarı Türü", 160),
                                   column(u"UYARI", u"Uyarı", 330, {}, Band::Right),
                               };
}

} // namespace pelvo::app
