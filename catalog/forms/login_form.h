#pragma once

#include "catalog/catalog_module.h"
#include "db/fleet_module.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace pelvo::catalog {

class CredentialStore;
class LoginService;

// The login: the first window, shown modally. Creating it prepares the process (stale
// connection aliases removed, the three data modules created, owned by the application);
// showing it connects the company catalog; a successful login opens the company's fleet
// database, announces loggedIn() (the program opens its main window there), remembers the
// login and closes the form.
class LoginForm : public QDialog {
    Q_OBJECT
public:
    // `programFolder` defaults to the executable's folder and `credentials` to the
    // desktop's credential store; tests pass their own.
    explicit LoginForm(const QString &programFolder = {}, CredentialStore *credentials = nullptr,
                       QWidget *parent = nullptr);
    ~LoginForm() override;

    CatalogModule *catalogModule() const { return m_catalog; }
    db::FleetModule *fleetModule() const { return m_fleet; }
    ReportModule *reportModule() const { return m_report; }
    const QString &programFolder() const { return m_programFolder; }
    // The title of the company logged into.
    const QString &companyTitle() const { return m_companyTitle; }

    // Set when the show step could not start (no settings file, no catalog): the form then
    // closes itself after showing the error and the program ends.
    bool startupFailed() const { return m_startupFailed; }

signals:
    // The company's fleet database is open; the login is remembered right after.
    void loggedIn();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    QWidget *buildLoginGroup();
    QWidget *buildContactBlock();
    void prepareProcess();
    // Lists the companies and fills in the remembered login.
    void loadLogin();
    void endStartup(const QString &message);
    // "Tamam"
    void logIn();
    void finishLogin();

    QString m_programFolder;
    QString m_companyTitle;
    std::unique_ptr<CredentialStore> m_ownCredentials;
    CredentialStore *m_credentials = nullptr;
    QPointer<CatalogModule> m_catalog;
    QPointer<db::FleetModule> m_fleet;
    QPointer<ReportModule> m_report;
    std::unique_ptr<LoginService> m_login;
    bool m_loadDone = false;
    bool m_startupFailed = false;
    QComboBox *m_company = nullptr;
    QLineEdit *m_user = nullptr;
    QLineEdit *m_password = nullptr;
    QCheckBox *m_remember = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace pelvo::catalog
