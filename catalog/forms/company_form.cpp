/*
 * Builds the company definition form from a look and a CompanyDefinitions session. The list shows
 * code, title and database name. The editing grid offers every company field, most of them hidden
 * at first, with DATA_YOL read-only because the session fills it in. On each show, the
 * new-database folder is read again from the settings; a failure is shown and leaves the folder
 * empty.
 */
#include "catalog/forms/company_form.h"

#include "catalog/app_settings.h"
#include "catalog/company_definitions.h"
#include "catalog/startup_error.h"
#include "ui/messages.h"
#include "ui/property/edit_mask.h"

namespace pelvo::catalog {

namespace {

using Kind = ui::PropertyEditorKind;

// Builds a row that starts hidden; only a Masked editor gets the telephone mask, and every other
// kind gets an empty mask. For example, hiddenRow("Faks No", "FAKS", Kind::Masked) gives a hidden,
// telephone-masked row.
ui::PropertyRow hiddenRow(const QString &caption, const QString &field, Kind editor = Kind::Text)
{
    return {.caption = caption,
            .field = field,
            .editor = editor,
            .mask = editor == Kind::Masked ? ui::EditMask::telephone() : QString(),
            .hidden = true};
}

// The visible rows are code, title, the two address lines, the first telephone and the database
// name; TELEFON_1 has no mask set here, while the other phone numbers are masked.
DefinitionFormLook companyLook()
{
    return {
        .objectName = QStringLiteral("TFrm_Firma_Tanimlari"),
        .caption = QStringLiteral("Firma Bilgisi"),
        .listPage = QStringLiteral("Firma Listesi"),
        .editPage = QStringLiteral("Firma Tanımları"),
        .subject = QStringLiteral("Firmalar"),
        .category = QStringLiteral("FİRMA BİLGİLERİ "),
        .addCaption = QStringLiteral("Firma Ekle"),
        .changeCaption = QStringLiteral("Firma Değiştir"),
        .nothingToChange = QStringLiteral("Değiştirilecek firma kaydı bulunamadı !"),
        .editWarning = QStringLiteral("Uyarı : Firma Kodunu boş bırakmayınız."),
        .columns = {{.field = QStringLiteral("FIRMA_KODU"), .caption = QStringLiteral("Firma Kodu")},
                    {.field = QStringLiteral("UNVANI"), .caption = QStringLiteral("Firma Ünvanı")},
                    {.field = QStringLiteral("DATA_YOL"), .caption = QStringLiteral("Veri Tabanı Adı")}},
        .rows = {{.caption = QStringLiteral("Firma Kodu"), .field = QStringLiteral("FIRMA_KODU")},
                 {.caption = QStringLiteral("Firma Ünvanı"), .field = QStringLiteral("UNVANI")},
                 {.caption = QStringLiteral("Adresi"), .field = QStringLiteral("ADRES_1")},
                 {.caption = QStringLiteral("Adres Devamı"), .field = QStringLiteral("ADRES_2")},
                 hiddenRow(QStringLiteral("İlçe"), QStringLiteral("ILCE")),
                 hiddenRow(QStringLiteral("İl"), QStringLiteral("IL")),
                 hiddenRow(QStringLiteral("Posta Kodu"), QStringLiteral("POSTA_KODU")),
                 {.caption = QStringLiteral("Telefon No"), .field = QStringLiteral("TELEFON_1")},
                 hiddenRow(QStringLiteral("Telefon No 2"), QStringLiteral("TELEFON_2"), Kind::Masked),
                 hiddenRow(QStringLiteral("Faks No"), QStringLiteral("FAKS"), Kind::Masked),
                 hiddenRow(QStringLiteral("Gsm No"), QStringLiteral("GSM"), Kind::Masked),
                 hiddenRow(QStringLiteral("Vergi Dairesi"), QStringLiteral("VERGI_DAIRESI")),
                 hiddenRow(QStringLiteral("Vergi No"), QStringLiteral("VERGI_NO")),
                 hiddenRow(QStringLiteral("Web Adresi"), QStringLiteral("WEB_ADRESI")),
                 hiddenRow(QStringLiteral("E-Mail Adresi"), QStringLiteral("EMAIL_ADRESI")),
                 hiddenRow(QStringLiteral("Özel Alan 1"), QStringLiteral("OZEL_ALAN_1")),
                 hiddenRow(QStringLiteral("Özel Alan 2"), QStringLiteral("OZEL_ALAN_2")),
                 hiddenRow(QStringLiteral("özel Alan 3"), QStringLiteral("OZEL_ALAN_3")),
                 hiddenRow(QStringLiteral("Özel Alan 4"), QStringLiteral("OZEL_ALAN_4")),
                 hiddenRow(QStringLiteral("Notlar"), QStringLiteral("NOTLAR"), Kind::Memo),
                 {.caption = QStringLiteral("Veri Tabanı Adı"), .field = QStringLiteral("DATA_YOL"), .readOnly = true}},
    };
}

} // namespace

// The base form owns the session; companies() later casts it back, which holds because this
// constructor always passes a CompanyDefinitions.
CompanyForm::CompanyForm(CatalogModule &catalog, const QString &programFolder, QWidget *parent)
    : DefinitionForm(parent, companyLook(), std::make_unique<CompanyDefinitions>(catalog)),
      m_programFolder(programFolder)
{
}

CompanyDefinitions &CompanyForm::companies() const { return static_cast<CompanyDefinitions &>(session()); }

// The folder may have been moved since the login; a new company's database goes where the
// settings say now. Without it, saving a new company reports the missing folder.
void CompanyForm::showEvent(QShowEvent *event)
{
    // The base class runs first, so the list has focus before any error box appears.
    DefinitionForm::showEvent(event);
    try {
        // Throws StartupError when the settings file is missing, unreadable or a folder, or when
        // its database key is missing or empty.
        companies().setDatabaseFolder(requireDatabaseFolder(m_programFolder));
    } catch (const StartupError &error) {
        // Clearing the folder stops a folder read on an earlier show from being used once the
        // settings no longer name one.
        companies().setDatabaseFolder(QString());
        ui::Messages::showError(this, error.message());
    }
}

} // namespace pelvo::catalog
