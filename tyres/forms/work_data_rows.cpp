/*
 * Builds the rows of the work-data property grid, each tying a caption to a field of the movement
 * dataset and, where set, an editor kind, choices or a display mask. The list is built anew on
 * each call, so every caller gets its own copy.
 */
#include "tyres/forms/work_data_rows.h"

namespace pelvo::tyres {

QList<ui::PropertyRow> workDataRows()
{
    using Kind = ui::PropertyEditorKind;
    // Stored as these texts, not as codes.
    const QList<ui::PropertyChoice> doneBy = {{QStringLiteral("PERSONEL"), QStringLiteral("PERSONEL")},
                                              {QStringLiteral("FİRMA"), QStringLiteral("FİRMA")}};
    // The rows appear in this order. A row without .editor keeps PropertyRow's default editor.
    return {
        {.caption = QStringLiteral("İşlem Tarihi"), .field = QStringLiteral("TARIH"), .editor = Kind::Date},
        {.caption = QStringLiteral("İşlemi Yapan"),
         .field = QStringLiteral("ISLEMI_YAPAN"),
         .editor = Kind::Choice,
         .choices = doneBy},
        {.caption = QStringLiteral("İşlemi Yapanın Adı/Ünvan"), .field = QStringLiteral("UNVANI")},
        {.caption = QStringLiteral("Telefon No"), .field = QStringLiteral("FIRMA_TEL")},
        {.caption = QStringLiteral("İş Emri No"), .field = QStringLiteral("IS_EMRI_NO")},
        {.caption = QStringLiteral("Maliyet"),
         .field = QStringLiteral("MALIYET"),
         .editor = Kind::Money,
         .mask = QStringLiteral(",0.00 ;-,0.00 ")},
        {.caption = QStringLiteral("Açıklama"), .field = QStringLiteral("ACIKLAMA")},
    };
}

} // namespace pelvo::tyres
