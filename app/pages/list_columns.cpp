#include "app/pages/list_columns.h"

#include "tyres/tyre_codes.h"
#include "ui/design_metrics.h"

namespace pelvo::app {

using namespace ui;

namespace {

const DisplayMask kMoney(QStringLiteral(",0.00"));

GridColumn column(const char16_t *field, const char16_t *caption, int width, Band band = Band::Middle)
{
    GridColumn c;
    c.field = QString::fromUtf16(field);
    c.caption = QString::fromUtf16(caption);
    c.width = designPixels(width);
    c.band = band;
    return c;
}

GridColumn money(GridColumn c)
{
    c.mask = kMoney;
    return c;
}

GridColumn hidden(GridColumn c)
{
    c.visible = false;
    return c;
}

// DURUM as the main window shows it, left-aligned at the right edge.
GridColumn conditionColumn(int width)
{
    GridColumn c = column(u"DURUM", u"Durumu", width, Band::Right);
    c.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    const QMap<int, QString> texts = tyres::gridConditionTexts();
    for (auto it = texts.begin(); it != texts.end(); ++it)
        c.valueTexts.insert(it.key(), it.value());
    return c;
}

// Who did the work and what it was: the closing columns of every movement list.
QList<GridColumn> workColumns()
{
    return {
        column(u"ISLEMI_YAPAN", u"İşlemi Yapan", 110),
        column(u"UNVANI", u"Adı/Ünvanı", 175),
        column(u"FIRMA_TEL", u"Telefon No", 90),
        column(u"IS_EMRI_NO", u"İş Emri No", 100),
        money(column(u"MALIYET", u"Maliyet", 85)),
        column(u"ACIKLAMA", u"Açıklama", 200),
        column(u"HAREKET_ACIKLAMA", u"Hareket Açıklama", 250, Band::Right),
    };
}

// A tyre's movement with the plate and make of its vehicle: the selected tyre's history on
// both pages. `leftBand` is the band of "Plaka" and "Lastik Pozisyon".
QList<GridColumn> tyreMovementColumns(Band leftBand)
{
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

QList<GridColumn> selectedTyreHistoryColumns() { return tyreMovementColumns(Band::Middle); }

QList<GridColumn> vehicleTyreHistoryColumns()
{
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
        money(column(u"FIYAT", u"Fiyatı", 95)),
        column(u"ACIKLAMA", u"Açıklama", 250),
        conditionColumn(95),
    };
}

QList<GridColumn> inventoryMovementColumns() { return tyreMovementColumns(Band::Left); }

} // namespace pelvo::app
