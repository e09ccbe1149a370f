/*
 * Builds the user definitions form on the shared DefinitionForm. A look lists the list columns and
 * editor rows, and the constructor hands it a UserDefinitions session over the catalog. It also
 * adds a "Kullanıcı Sil" list button that deletes the current user after a confirmation. The list
 * column and the editor row for the password use two different fields, both named by
 * UserDefinitions. The five rights rows are hidden check editors.
 */
#include "catalog/forms/user_form.h"

#include "catalog/user_definitions.h"
#include "ui/commands.h"
#include "ui/form_button.h"
#include "ui/messages.h"

#include <QPushButton>

namespace pelvo::catalog {

namespace {

using Kind = ui::PropertyEditorKind;

// The five rights are kept in the table but nothing reads them, so the form never sets them.
ui::PropertyRow rightRow(const QString &caption, const QString &field)
{
    return {.caption = caption, .field = field, .editor = Kind::Check, .hidden = true};
}

DefinitionFormLook userLook()
{
    return {
        .objectName = QStringLiteral("TFrm_Kullanici"),
        .caption = QStringLiteral("Kullanıcı Bilgisi"),
        .listPage = QStringLiteral("Kullanıcı Listesi"),
        .editPage = QStringLiteral("Kullanıcı Tanımları"),
        .subject = QStringLiteral("Kullanıcılar"),
        .category = QStringLiteral("KULLANICI TANIMLARI "),
        .addCaption = QStringLiteral("Kullanıcı Ekle"),
        .changeCaption = QStringLiteral("Kullanıcı Değiştir"),
        .nothingToChange = QStringLiteral("Değiştirilecek kullanici kaydı bulunamadı !"),
        .editWarning = {},
        .columns = {{.field = QStringLiteral("KULLANICI_ADI"), .caption = QStringLiteral("Kullanıcı Adı")},
                    {.field = UserDefinitions::shownPasswordField(), .caption = QStringLiteral("Şifre")}},
        .rows = {{.caption = QStringLiteral("Kullanıcı Adı"), .field = QStringLiteral("KULLANICI_ADI")},
                 {.caption = QStringLiteral("Şifre"),
                  .field = UserDefinitions::newPasswordField(),
                  .editor = Kind::Password},
                 rightRow(QStringLiteral("Ekle"), QStringLiteral("EKLE")),
                 rightRow(QStringLiteral("Değiştir"), QStringLiteral("DEGISTIR")),
                 rightRow(QStringLiteral("Sil"), QStringLiteral("SIL")),
                 rightRow(QStringLiteral("İncele"), QStringLiteral("INCELE")),
                 rightRow(QStringLiteral("Yönetici"), QStringLiteral("YONETICI"))},
    };
}

} // namespace

// The session is created here and handed to DefinitionForm, which owns it. The extra delete button
// goes on the list page beside the buttons DefinitionForm gives.
UserForm::UserForm(CatalogModule &catalog, QWidget *parent)
    : DefinitionForm(parent, userLook(), std::make_unique<UserDefinitions>(catalog))
{
    auto *remove = ui::formButton(QStringLiteral("Kullanıcı Sil"), QStringLiteral("cxButton3"), this);
    connect(remove, &QPushButton::clicked, this, &UserForm::remove);
    addListButton(remove);
}

// The downcast is valid only because the constructor gives DefinitionForm a UserDefinitions as its
// session. Any other session type there would make this cast undefined.
UserDefinitions &UserForm::users() const { return static_cast<UserDefinitions &>(session()); }

void UserForm::remove()
{
    // With no user rows there is nothing to delete, so the user is told that before any
    // confirmation is asked.
    if (users().isEmpty()) {
        ui::Messages::information(this, QStringLiteral("Silinecek kullanıcı kaydı bulunamadı !"));
        return;
    }
    // Any answer other than Yes, including closing the box, leaves the user record untouched.
    if (ui::Messages::show(this, QStringLiteral("Bilgi"), QStringLiteral("Kullanıcı kaydını silmek istiyor musunuz ?"),
                           ui::Messages::Icon::Warning, ui::Messages::Buttons::YesNo) != ui::Messages::Answer::Yes)
        return;
    // The removal of the current row is handed to ui::runCommand with this form as the widget it
    // runs for.
    ui::runCommand(this, [this] { users().removeCurrent(); });
}

} // namespace pelvo::catalog
