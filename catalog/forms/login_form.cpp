/*
 * Builds the login dialog, creates the process's data modules, and on the first show fills the
 * company list from the catalog and the fields from the remembered login. "Tamam" asks the login
 * service, and each outcome gets its message and focus. Only success emits loggedIn, stores the
 * remembered login and accepts. A start-up error closes the form once its modal loop runs and only
 * then shows the reason. Enter and the arrow keys move between the fields, and Escape is ignored.
 */
#include "catalog/forms/login_form.h"

#include "catalog/app_settings.h"
#include "catalog/catalog_module.h"
#include "catalog/keychain_credential_store.h"
#include "catalog/login_service.h"
#include "catalog/maker_contact.h"
#include "catalog/program_identity.h"
#include "catalog/remembered_login.h"
#include "catalog/startup_error.h"
#include "db/db_error.h"
#include "db/fleet_module.h"
#include "platform/platform.h"
#include "ui/clickable_label.h"
#include "ui/messages.h"
#include "ui/translations.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextStream>
#include <QVBoxLayout>

namespace pelvo::catalog {

namespace {

QLabel *plainLabel(const QString &text, QWidget *buddy = nullptr)
{
    auto *label = new QLabel(text);
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

// The button gets no parent here; the layout it joins gives it one.
QPushButton *formButton(const QString &caption, const QString &name)
{
    auto *button = new QPushButton(caption);
    button->setObjectName(name);
    button->setFixedSize(75, 25);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

bool isEnter(const QKeyEvent *key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

} // namespace

// An empty programFolder means the executable's folder. Without a given store, the form makes and
// owns a keychain store; a given store is not owned and must outlive the form.
LoginForm::LoginForm(const QString &programFolder, CredentialStore *credentials, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_programFolder(programFolder.isEmpty() ? catalog::programFolder() : programFolder), m_credentials(credentials)
{
    if (!m_credentials) {
        m_ownCredentials = std::make_unique<KeychainCredentialStore>();
        m_credentials = m_ownCredentials.get();
    }
    buildForm();
    prepareProcess();
}

LoginForm::~LoginForm() = default;

void LoginForm::buildForm()
{
    setObjectName(QStringLiteral("TFrm_Giris"));
    setWindowTitle(catalog::program::windowTitle());
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    auto *upper = new QWidget;
    upper->setObjectName(QStringLiteral("Panel1"));
    upper->setAutoFillBackground(true);
    QPalette white = upper->palette();
    white.setColor(QPalette::Window, Qt::white);
    upper->setPalette(white);
    auto *upperLayout = new QVBoxLayout(upper);
    upperLayout->addWidget(buildLoginGroup());
    upperLayout->addWidget(buildContactBlock());

    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    m_ok = formButton(QStringLiteral("&Tamam"), QStringLiteral("cxButton1"));
    m_cancel = formButton(QStringLiteral("İ&ptal"), QStringLiteral("cxButton2"));
    // Otherwise the dialog would make the first button after the focus, "İptal", the default.
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &LoginForm::logIn);
    connect(m_cancel, &QPushButton::clicked, this, &LoginForm::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(upper);
    layout->addWidget(line);
    layout->addLayout(buttons);
    buttons->setContentsMargins(8, 0, 8, 0);
    // Fixed border: the form keeps the size its contents need.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Tab runs company, user, password, the check box, "İptal" and only then "Tamam", whatever the
    // buttons' order on screen.
    setTabOrder(m_company, m_user);
    setTabOrder(m_user, m_password);
    setTabOrder(m_password, m_remember);
    setTabOrder(m_remember, m_cancel);
    setTabOrder(m_cancel, m_ok);

    // The three input fields are watched for Enter and arrow keys; see eventFilter.
    for (QWidget *watched :
         {static_cast<QWidget *>(m_company), static_cast<QWidget *>(m_user), static_cast<QWidget *>(m_password)})
        watched->installEventFilter(this);
}

QWidget *LoginForm::buildLoginGroup()
{
    auto *group = new QGroupBox(QStringLiteral(" Kullanıcı Girişi "));
    group->setObjectName(QStringLiteral("cxGroupBox1"));

    auto *picture = new QLabel;
    picture->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    m_company = new QComboBox;
    m_company->setObjectName(QStringLiteral("cxComboBox1"));
    m_company->setEditable(true);
    // Enter moves on; it must not add the typed text to the list.
    m_company->setInsertPolicy(QComboBox::NoInsert);
    m_company->setMinimumWidth(180);
    m_user = new QLineEdit;
    m_user->setObjectName(QStringLiteral("cxTextEdit1"));
    m_password = new QLineEdit;
    m_password->setObjectName(QStringLiteral("cxTextEdit2"));
    m_password->setEchoMode(QLineEdit::Password);
    m_remember = new QCheckBox(QStringLiteral("Kullanıcı Bilgilerini Anımsa "));
    m_remember->setObjectName(QStringLiteral("cb1"));

    auto *fields = new QGridLayout;
    fields->addWidget(plainLabel(QStringLiteral("Firma Kodu :"), m_company), 0, 0);
    fields->addWidget(m_company, 0, 1);
    fields->addWidget(plainLabel(QStringLiteral("Kullanıcı Adı:"), m_user), 1, 0);
    fields->addWidget(m_user, 1, 1);
    fields->addWidget(plainLabel(QStringLiteral("Şifre           :"), m_password), 2, 0);
    fields->addWidget(m_password, 2, 1);
    fields->addWidget(m_remember, 3, 1);

    auto *layout = new QHBoxLayout(group);
    layout->addWidget(picture);
    layout->addLayout(fields);
    return group;
}

QWidget *LoginForm::buildContactBlock()
{
    auto *block = new QWidget;
    auto *layout = new QGridLayout(block);
    layout->setContentsMargins(8, 4, 8, 4);

    auto *name = new QLabel(maker::name());
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    layout->addWidget(name, 0, 0, 1, 2);
    layout->addWidget(new QLabel(u"Tel  : " + maker::telephone()), 1, 0, 1, 2);
    layout->addWidget(new QLabel(u"Gsm : " + maker::mobile()), 2, 0, 1, 2);

    auto *web = new ui::ClickableLabel(maker::webAddress());
    web->setObjectName(QStringLiteral("WebLabel"));
    connect(web, &ui::ClickableLabel::clicked, this, [] { platform::openUrl(maker::webPage()); });
    layout->addWidget(new QLabel(QStringLiteral("Web Sitemiz :")), 3, 0);
    layout->addWidget(web, 3, 1);

    auto *mail = new ui::ClickableLabel(maker::supportMail());
    mail->setObjectName(QStringLiteral("MailLabel"));
    connect(mail, &ui::ClickableLabel::clicked, this,
            [] { platform::openUrl(maker::mailTo(catalog::program::productName() + u' ')); });
    layout->addWidget(new QLabel(QStringLiteral("E-Mail  :")), 4, 0);
    layout->addWidget(mail, 4, 1);
    layout->setColumnStretch(1, 1);
    return block;
}

// Prepares the process: stored aliases of an earlier run must not override the configured
// connections, and the data modules live, owned by the application, to the end.
void LoginForm::prepareProcess()
{
    platform::RemoveAlias(QStringLiteral("Velsa_Lastik_Firma_201"));
    platform::RemoveAlias(QStringLiteral("Velsa_Lastik_201"));
    // The modules are children of the application object, not of the form, so the form never
    // deletes them.
    m_catalog = new CatalogModule(QCoreApplication::instance());
    m_fleet = new db::FleetModule(QCoreApplication::instance());
    // Part of bringing up the fleet module: from here on the toolkit speaks Turkish.
    ui::installTurkishTranslations(*QCoreApplication::instance());
    m_report = new ReportModule(QCoreApplication::instance());
    // The service keeps references to both modules, which stay alive as long as the application
    // object does.
    m_login = std::make_unique<LoginService>(*m_catalog, *m_fleet);
}

void LoginForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // showEvent runs on every show; the catalog and the remembered login are loaded only on the
    // first.
    if (m_loadDone)
        return;
    m_loadDone = true;
    try {
        loadLogin();
    } catch (const StartupError &error) {
        endStartup(error.message());
    }
}

void LoginForm::loadLogin()
{
    // Unusable settings throw StartupError before the catalog is opened; openCatalog returns the
    // company names for the list.
    const QStringList companies = m_login->openCatalog(requireDatabaseFolder(m_programFolder));
    m_company->clear();
    m_company->addItems(companies);

    const RememberedLogin remembered = RememberedLoginStore(settingsFolder(m_programFolder), *m_credentials).load();
    m_remember->setChecked(remembered.remember);
    // setEditText puts the remembered company into the editable text even when it is not one of
    // the listed items.
    m_company->setEditText(remembered.company);
    m_user->setText(remembered.user);
    m_password->setText(remembered.password);

    // With a remembered login, Enter logs in at once.
    if (m_remember->isChecked())
        m_ok->setFocus();
    else
        m_company->setFocus();
}

// The show step runs inside the modal loop's start; the form is closed once that loop runs,
// and only then is the reason shown, with no login form left behind it.
void LoginForm::endStartup(const QString &message)
{
    m_startupFailed = true;
    // Also on stderr, for a start from a terminal or a service that no one watches.
    QTextStream(stderr) << QStringLiteral("Pelvo: ") << message << Qt::endl;
    QMetaObject::invokeMethod(
        this,
        [this, message] {
            // done(Rejected) ends the form's modal loop; the error box then has no parent, since
            // the form is gone.
            done(Rejected);
            ui::Messages::showError(nullptr, message);
        },
        Qt::QueuedConnection);
}

void LoginForm::logIn()
{
    // For an editable combo box, currentText is the typed text, so a company not in the list can
    // be tried.
    const LoginResult result = m_login->tryLogin(m_company->currentText(), m_user->text(), m_password->text());
    // A notice is shown before the outcome is handled, whatever the outcome is.
    if (!result.notice.isEmpty())
        ui::Messages::information(this, result.notice);
    switch (result.outcome) {
    case LoginOutcome::Silent:
        // Nothing more is shown, and the form stays open as it is.
        return;
    case LoginOutcome::WrongUser:
        // A wrong name or password gets a critical warning and focus on the field to type again.
        ui::Messages::warning(this, result.message, ui::Messages::Icon::Critical);
        m_user->setFocus();
        return;
    case LoginOutcome::WrongPassword:
        ui::Messages::warning(this, result.message, ui::Messages::Icon::Critical);
        m_password->setFocus();
        return;
    case LoginOutcome::FleetOpenFailed:
        // A fleet that fails to open is reported, and the form stays open for another try.
        ui::Messages::showError(this, result.message);
        return;
    case LoginOutcome::Success:
        // The company title is kept for code that runs after the login.
        m_companyTitle = result.companyTitle;
        finishLogin();
        return;
    }
}

void LoginForm::finishLogin()
{
    // loggedIn is emitted before the login is stored and the form accepted, so its receivers run
    // while the form is still open.
    emit loggedIn();
    // The fields and the check box are passed on every successful login, checked or not.
    RememberedLoginStore(settingsFolder(m_programFolder), *m_credentials)
        .save({m_remember->isChecked(), m_company->currentText(), m_user->text(), m_password->text()});
    accept();
}

// The form is left only through its two buttons: Esc does not close it.
void LoginForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Accepting the event keeps it from QDialog's own Escape handling, which would reject the
        // form.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool LoginForm::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses are routed here; every other event goes to the base class.
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (watched == m_company && isEnter(key)) {
        m_user->setFocus();
        // Returning true consumes the key, so the combo box never handles this Enter itself.
        return true;
    }
    if (watched == m_user && (isEnter(key) || key->key() == Qt::Key_Down)) {
        m_password->setFocus();
        return true;
    }
    if (watched == m_user && key->key() == Qt::Key_Up) {
        m_company->setFocus();
        return true;
    }
    if (watched == m_password && key->key() == Qt::Key_Up) {
        m_user->setFocus();
        return true;
    }
    if (watched == m_password && isEnter(key)) {
        // click() emits clicked, so logIn runs just as it does for a mouse click.
        m_ok->click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace pelvo::catalog
