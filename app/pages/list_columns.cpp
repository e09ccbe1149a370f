/*
 * Builds the column lists for the main window's grids from a few small helpers. column() makes a
 * column with its field, caption and band, and runs its width through designPixels. placed(),
 * twoDecimals() and hidden() each take a column by value and return it with one more setting. The
 * per-tyre movement lists share their trailing work columns and differ only in the band of plate
 * and position. The two fleet-wide lists give every column an explicit place in its band, so the
 * order they are listed in does not decide where they stand.
 */
#include "app/pages/list_columns.h"

#include "tyres/tyre_codes.h"
#include "ui/design_metrics.h"

namespace pelvo::app {

using namespace ui;

namespace {

// Shared by every column that twoDecimals marks.
const DisplayMask kTwoDecimals(QStringLiteral(",0.00"));

// Width is given in design units and converted by designPixels; the band defaults to Middle, so
// only Left and Right columns name theirs.
GridColumn column(const char16_t *field, const char16_t *caption, int width, Band band = Band::Middle)
{
    GridColumn c;
    c.field = QString::fromUtf16(field);
    c.caption = QString::fromUtf16(caption);
    c.width = designPixels(width);
    c.band = band;
    return c;
}

// `place` counts from 1 within the column's band, as the lists are laid out at design.
GridColumn placed(GridColumn c, int place)
{
    // Stored from 0: placed(c, 14) gives bandPosition 13.
    c.bandPosition = place - 1;
    return c;
}

// Amounts, readings, depths and pressures: two decimals.
GridColumn twoDecimals(GridColumn c)
{
    c.mask = kTwoDecimals;
    return c;
}

GridColumn hidden(GridColumn c)
{
    // The column stays in the list but is not shown, as the vehicle columns of the vehicle tab's
    // history are.
    c.visible = false;
    return c;
}

// DURUM as the main window shows it, left-aligned at the right edge.
GridColumn conditionColumn(int width)
{
    // Placed in the Right band, with left alignment set explicitly on top of that.
    GridColumn c = column(u"DURUM", u"Durumu", width, Band::Right);
    c.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // Each condition code from tyres::gridConditionTexts is entered into valueTexts together with
    // its text.
    const QMap<int, QString> texts = tyres::gridConditionTexts();
    for (auto it = texts.begin(); it != texts.end(); ++it)
        c.valueTexts.insert(it.key(), it.value());
    return c;
}

// Who did the work and what it was: the closing columns of every movement list.
QList<GridColumn> workColumns()
{
    // Six columns go in the Middle band; HAREKET_ACIKLAMA alone goes in the Right band.
    return {
        column(u"ISLEMI_YAPAN", u"İşlemi Yapan", 110),
        column(u"UNVANI", u"Adı/Ünvanı", 175),
        column(u"FIRMA_TEL", u"Telefon No", 90),
        column(u"IS_EMRI_NO", u"İş Emri No", 100),
        twoDecimals(column(u"MALIYET", u"Maliyet", 85)),
        column(u"ACIKLAMA", u"Açıklama", 200),
        column(u"HAREKET_ACIKLAMA", u"Hareket Açıklama", 250, Band::Right),
    };
}

// A tyre's movement with the plate and make of its vehicle: the selected tyre's history on
// both pages. `leftBand` is the band of "Plaka" and "Lastik Pozisyon".
QList<GridColumn> tyreMovementColumns(Band leftBand)
{
    // The work columns follow date, plate, position and vehicle make. With leftBand Left the first
    // three share the Left band; with Middle only the date stays there.
    return QList<GridColumn>{
               column(u"TARIH", u"Tarih", 69, Band::Left),
               column(u"PLAKA", u"Plaka", 78, leftBand),
               column(u"POZISYON", u"Lastik Pozisyon", 110, leftBand),
               column(u"MARKA", u"Araç Marka", 135),
           } +
           workColumns();
}

} // namespace

QList<GridColumn> vehicleListColumns()
{
    // All four columns go in the Middle band at the same width.
    return {
        column(u"PLAKA", u"Araç Plaka", 90),
        column(u"MARKA", u"Marka", 90),
        column(u"MODEL", u"Model", 90),
        column(u"TIPI", u"Tipi", 90),
    };
}

QList<GridColumn> mountedTyreColumns()
{
    return {
        column(u"POZISYON", u"Lastik Pozisyon", 110, Band::Left),
        column(u"MARKA", u"Lastik Marka", 125, Band::Left),
        column(u"TIP", u"Tipi", 110),
        column(u"DESEN", u"Desen", 110),
        column(u"EBAT", u"Ebat", 110),
        column(u"SERI_NO", u"Lastik Seri No", 110),
        column(u"DOT_NO", u"Dot No", 95),
        column(u"ACIKLAMA", u"Açıklama", 200),
        conditionColumn(95),
    };
}

// On the vehicle tab, plate and position stand in the Middle band after the date.
QList<GridColumn> selectedTyreHistoryColumns() { return tyreMovementColumns(Band::Middle); }

QList<GridColumn> vehicleTyreHistoryColumns()
{
    // The vehicle is the selected one, so its plate, make, model and type are hidden, while the
    // tyre's own make, model and size stay shown.
    return QList<GridColumn>{
               column(u"TARIH", u"Tarih", 69, Band::Left),
               hidden(column(u"PLAKA", u"Plaka", 78, Band::Left)),
               column(u"POZISYON", u"Lastik Pozisyon", 110, Band::Left),
               hidden(column(u"AMARKA", u"Araç Marka", 110)),
               hidden(column(u"AMODEL", u"Araç Model", 110)),
               hidden(column(u"ATIPI", u"Araç Tipi", 110)),
               column(u"LMARKA", u"Lastik Marka", 110),
               column(u"LMODEL", u"Lastik Model", 110),
               column(u"EBAT", u"Lastik Ebat", 100),
               column(u"DESEN", u"Lastik Desen", 100),
               column(u"LTIP", u"Lastik Tipi", 100),
               column(u"SERI_NO", u"Lastik Seri No", 100),
               column(u"DOT_NO", u"Lastik Dot No", 95),
               column(u"GARANTI_BITIS_TARIHI", u"Garanti Bitiş Tarihi", 95),
               column(u"GARANTI_BITIS_KM", u"Garanti Bitiş KM", 90),
               column(u"TAHMINI_OMUR_KM", u"Tahmini Ömür", 90),
           } +
           workColumns();
}

QList<GridColumn> inventoryTyreColumns()
{
    // Serial, DOT and plate are kept together in the Left band; the condition column alone stands
    // in the Right band.
    return {
        column(u"SERI_NO", u"Lastik Seri No", 95, Band::Left),
        column(u"DOT_NO", u"Dot No", 95, Band::Left),
        column(u"PLAKA", u"Araç  Plaka", 85, Band::Left),
        column(u"MARKA", u"Lastik Marka", 125),
        column(u"MODEL", u"Model", 125),
        column(u"EBAT", u"Ebat", 120),
        column(u"DESEN", u"Desen", 120),
        column(u"TIP", u"Tipi", 120),
        column(u"KM", u"KM", 85),
        column(u"MOTOR_SAAT", u"Motor Saat", 85),
        column(u"UYARI_KM", u"Uyarı KM", 85),
        column(u"UYARI_MOTOR_SAAT", u"Uyarı Motor Saat", 85),
        column(u"TAHMINI_OMUR_KM", u"Tahmini Ömür (KM)", 100),
        column(u"GARANTI_BITIS_TARIHI", u"Garanti Bitiş Tarihi", 95),
        column(u"GARANTI_BITIS_KM", u"Garanti Bitiş (KM)", 90),
        column(u"SATINALMA_TARIHI", u"Satınalma Tarihi", 95),
        column(u"SATINALMA_FIRMA", u"Firma Adı/Ünvanı", 185),
        column(u"FIRMA_TEL", u"Telefon No", 95),
        twoDecimals(column(u"FIYAT", u"Fiyatı", 95)),
        column(u"ACIKLAMA", u"Açıklama", 250),
        conditionColumn(95),
    };
}

// Here plate and position join the date in the Left band.
QList<GridColumn> inventoryMovementColumns() { return tyreMovementColumns(Band::Left); }

// The fleet-wide lists hold their columns in the order the column chooser offers them,
// which is not the order they stand in: each column names its place in its band.

QList<GridColumn> movementListColumns()
{
    // Middle places run from 1 to 19 without gaps. The vehicle and tyre columns take 1 to 13 and
    // the work columns 14 to 19, so ISLEMI_YAPAN, fifth in this list, stands fourteenth in its
    // band. The Left band holds places 1 to 3 and the Right band only HAREKET_ACIKLAMA.
    return {
        placed(column(u"TARIH", u"Tarih", 69, Band::Left), 1),
        placed(column(u"PLAKA", u"Plaka", 78, Band::Left), 2),
        placed(column(u"POZISYON", u"Lastik Pozisyon", 110, Band::Left), 3),
        placed(column(u"AMARKA", u"Araç Marka", 110), 1),
        placed(column(u"ISLEMI_YAPAN", u"İşlemi Yapan", 110), 14),
        placed(column(u"UNVANI", u"Adı/Ünvanı", 175), 15),
        placed(column(u"FIRMA_TEL", u"Telefon No", 90), 16),
        placed(column(u"IS_EMRI_NO", u"İş Emri No", 100), 17),
        placed(twoDecimals(column(u"MALIYET", u"Maliyet", 85)), 18),
        placed(column(u"ACIKLAMA", u"Açıklama", 200), 19),
        placed(column(u"HAREKET_ACIKLAMA", u"Hareket Açıklama", 250, Band::Right), 1),
        placed(column(u"AMODEL", u"Araç Model", 110), 2),
        placed(column(u"ATIPI", u"Araç Tipi", 110), 3),
        placed(column(u"LMARKA", u"Lastik Marka", 110), 4),
        placed(column(u"LMODEL", u"Lastik Model", 110), 5),
        placed(column(u"EBAT", u"Lastik Ebat", 100), 6),
        placed(column(u"DESEN", u"Lastik Desen", 100), 7),
        placed(column(u"LTIP", u"Lastik Tipi", 100), 8),
        placed(column(u"SERI_NO", u"Lastik Seri No", 100), 9),
        placed(column(u"DOT_NO", u"Lastik Dot No", 95), 10),
        placed(column(u"GARANTI_BITIS_TARIHI", u"Garanti Bitiş Tarihi", 95), 11),
        placed(column(u"GARANTI_BITIS_KM", u"Garanti Bitiş KM", 90), 12),
        placed(column(u"TAHMINI_OMUR_KM", u"Tahmini Ömür", 90), 13),
    };
}

QList<GridColumn> measurementListColumns()
{
    // Middle places run from 1 to 22. The vehicle and tyre columns take 1 to 13, followed by
    // Açıklama 14, Personel 15 and Evrak No 16. Then come Önceki KM 17, Son KM 18 and the km
    // difference 19, and the same three for engine hours at 20 to 22. Depth and pressure take the
    // Right band.
    return {
        placed(column(u"TARIH", u"Tarih", 69, Band::Left), 1),
        placed(column(u"PLAKA", u"Plaka", 78, Band::Left), 2),
        placed(column(u"POZISYON", u"Lastik Pozisyon", 110, Band::Left), 3),
        placed(column(u"AMARKA", u"Araç Marka", 110), 1),
        placed(column(u"PERSONEL", u"Personel", 130), 15),
        placed(column(u"ACIKLAMA", u"Açıklama", 200), 14),
        placed(column(u"AMODEL", u"Araç Model", 110), 2),
        placed(column(u"ATIPI", u"Araç Tipi", 110), 3),
        placed(column(u"MARKA", u"Lastik Marka", 110), 4),
        placed(column(u"MODEL", u"Lastik Model", 110), 5),
        placed(column(u"EBAT", u"Lastik Ebat", 100), 6),
        placed(column(u"DESEN", u"Lastik Desen", 100), 7),
        placed(column(u"TIP", u"Lastik Tipi", 100), 8),
        placed(column(u"SERI_NO", u"Lastik Seri No", 100), 9),
        placed(column(u"DOT_NO", u"Lastik Dot No", 95), 10),
        placed(column(u"GARANTI_BITIS_TARIHI", u"Garanti Bitiş Tarihi", 95), 11),
        placed(column(u"GARANTI_BITIS_KM", u"Garanti Bitiş KM", 90), 12),
        placed(column(u"TAHMINI_OMUR_KM", u"Tahmini Ömür", 90), 13),
        placed(twoDecimals(column(u"KM", u"Önceki KM", 85)), 17),
        placed(twoDecimals(column(u"DERINLIK", u"Derinlik", 70, Band::Right)), 1),
        placed(twoDecimals(column(u"BASINC", u"Basınç", 70, Band::Right)), 2),
        placed(column(u"EVRAK_NO", u"Evrak No", 90), 16),
        placed(twoDecimals(column(u"MOTOR_SAAT", u"Önceki Motor Saat", 100)), 20),
        placed(twoDecimals(column(u"SON_KM", u"Son KM", 85)), 18),
        placed(twoDecimals(column(u"SON_MOTOR_SAAT", u"Son Motor Saat", 95)), 21),
        placed(twoDecimals(column(u"FARK_KM", u"KM", 85)), 19),
        placed(twoDecimals(column(u"FARK_MOTOR_SAAT", u"Motor Saat", 85)), 22),
    };
}

} // namespace pelvo::app
