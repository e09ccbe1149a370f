/*
 * Builds the tyre master-data card as a RecordCard with a fixed look and a TyreCardSession,
 * wrapped in RecordCardSession, for the requested mode. The constructor sets the caption column
 * width, adds one property row per column of Tbl_Lastik_Kart, and only then starts the card on
 * that dataset, so the rows exist before the card begins. Five rows pick their value from the
 * brand, model, size, pattern and type lookup tables. The other rows use plain text, whole-number,
 * date or money editors.
 */
#include "tyres/forms/tyre_card.h"

#include "db/fleet_module.h"
#include "ui/design_metrics.h"
#include "ui/property/property_grid.h"

namespace pelvo::tyres {

namespace {

using Kind = ui::PropertyEditorKind;

const QString kNumberMask = QStringLiteral(",0");
const QString kMoneyMask = QStringLiteral(",0.00 ;-,0.00 ");

// The form's object name, window title, the heading above the grid, a fixed 440 by 560 size and
// the object names of the two buttons.
const ui::RecordCardLook kLook{QStringLiteral("TFrm_Lastik_Karti"),
                               QStringLiteral("Lastik Tanımları"),
                               QStringLiteral("Lastik Bilgilerini Giriş Yapınız :"),
                               QSize(440, 560),
                               QStringLiteral("cxButton1"),
                               QStringLiteral("cxButton2")};

// The row stores into `field` a value chosen from `listField` of `list`; for example the "Marka"
// row fills MARKA from Tbl_Lastik_Marka's LASTIK_MARKA. Only the dataset's address is kept, so
// `list` must outlive the grid; every caller passes a member of the FleetModule.
ui::PropertyRow lookupRow(const QString &caption, const QString &field, db::Dataset &list, const QString &listField)
{
    return {.caption = caption, .field = field, .editor = Kind::Lookup, .lookup = &list, .lookupField = listField};
}

} // namespace

TyreCard::TyreCard(db::FleetModule &dm, TyreCardMode mode, QWidget *parent)
    : RecordCard(parent, kLook, std::make_unique<ui::RecordCardSession<TyreCardSession>>(dm, mode))
{
    // The width is given in design units and converted by designPixels before it reaches the grid.
    propertyGrid()->setCaptionWidth(ui::designPixels(119));
    addRows(dm);
    start(dm.Tbl_Lastik_Kart);
}

void TyreCard::addRows(db::FleetModule &dm)
{
    // The list order is the order the rows are added. Rows that name only a caption and a field
    // keep PropertyRow's default editor and mask.
    const QList<ui::PropertyRow> rows = {
        lookupRow(QStringLiteral("Marka"), QStringLiteral("MARKA"), dm.Tbl_Lastik_Marka,
                  QStringLiteral("LASTIK_MARKA")),
        lookupRow(QStringLiteral("Model"), QStringLiteral("MODEL"), dm.Tbl_Lastik_Model,
                  QStringLiteral("LASTIK_MODEL")),
        lookupRow(QStringLiteral("Ebat"), QStringLiteral("EBAT"), dm.Tbl_Lastik_Ebat, QStringLiteral("LASTIK_EBAT")),
        lookupRow(QStringLiteral("Desen"), QStringLiteral("DESEN"), dm.Tbl_Lastik_Desen,
                  QStringLiteral("LASTIK_DESEN")),
        lookupRow(QStringLiteral("Tipi"), QStringLiteral("TIP"), dm.Tbl_Lastik_Tipi, QStringLiteral("LASTIK_TIPI")),
        {.caption = QStringLiteral("Seri No"), .field = QStringLiteral("SERI_NO")},
        {.caption = QStringLiteral("Dot No"), .field = QStringLiteral("DOT_NO")},
        {.caption = QStringLiteral("Tahmini Ömür (Km)"),
         .field = QStringLiteral("TAHMINI_OMUR_KM"),
         .editor = Kind::WholeNumber,
         .mask = kNumberMask},
        {.caption = QStringLiteral("Garanti Bitiş Tarihi"),
         .field = QStringLiteral("GARANTI_BITIS_TARIHI"),
         .editor = Kind::Date},
        {.caption = QStringLiteral("Garanti Bitiş Km"),
         .field = QStringLiteral("GARANTI_BITIS_KM"),
         .editor = Kind::WholeNumber,
         .mask = kNumberMask},
        {.caption = QStringLiteral("Satınalma Tarihi"),
         .field = QStringLiteral("SATINALMA_TARIHI"),
         .editor = Kind::Date},
        {.caption = QStringLiteral("Satınalınan Firma"), .field = QStringLiteral("SATINALMA_FIRMA")},
        {.caption = QStringLiteral("Telefon No"), .field = QStringLiteral("FIRMA_TEL")},
        {.caption = QStringLiteral("Fiyat"),
         .field = QStringLiteral("FIYAT"),
         .editor = Kind::Money,
         .mask = kMoneyMask},
        {.caption = QStringLiteral("Açıklama"), .field = QStringLiteral("ACIKLAMA")},
        // The readings were designed without captions: they show the columns' own names.
        {.field = QStringLiteral("KM")},
        {.caption = QStringLiteral("Motor Saat"), .field = QStringLiteral("MOTOR_SAAT")},
        {.caption = QStringLiteral("Uyarı KM"), .field = QStringLiteral("UYARI_KM")},
        {.caption = QStringLiteral("Uyarı Motor Saat"), .field = QStringLiteral("UYARI_MOTOR_SAAT")},
    };
    // Each row is added in turn, so the grid shows them top to bottom as listed above.
    for (const ui::PropertyRow &row : rows)
        addRow(row);
}

} // namespace pelvo::tyres
