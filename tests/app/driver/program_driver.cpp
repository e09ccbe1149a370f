// A user stand-in loaded into the real program (as a Qt input plugin, through
// QT_QPA_GENERIC_PLUGINS): it logs in through the login form, leaves posted but uncommitted
// work in the fleet module, says so on stdout, and then waits for the test to end the
// program, or closes the main window itself. It reaches the program's objects through the
// symbols the executable exports; it links none of the program's libraries.
//
// Its orders come as the plugin's key text: "pelvo-driver:company;user;password;vehicle-make[;close]".

#include "db/fleet_module.h"

#include <QApplication>
#include <QComboBox>
#include <QGenericPlugin>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

namespace {

QWidget *visibleTopLevel(const QString &objectName)
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->objectName() == objectName && window->isVisible())
            return window;
    }
    return nullptr;
}

class ProgramDriver : public QObject {
public:
    explicit ProgramDriver(const QStringList &orders) : m_orders(orders)
    {
        connect(&m_poll, &QTimer::timeout, this, &ProgramDriver::step);
        m_poll.start(50);
    }

private:
    QString part(int index) const { return m_orders.value(index); }

    void step()
    {
        if (!m_loggedIn) {
            m_loggedIn = logIn();
            return;
        }
        QWidget *mainWindow = visibleTopLevel(QStringLiteral("FRMANAFORM"));
        auto *fleet = qApp->findChild<pelvo::db::FleetModule *>();
        if (!mainWindow || !fleet || !fleet->Tbl_Arac_Liste.isActive())
            return;
        m_poll.stop();
        postPendingWork(fleet->Tbl_Arac_Liste);
        if (part(4) == u"close")
            mainWindow->close();
    }

    // Once the catalog is connected and the companies are listed.
    bool logIn()
    {
        QWidget *login = visibleTopLevel(QStringLiteral("TFrm_Giris"));
        auto *company = login ? login->findChild<QComboBox *>(QStringLiteral("cxComboBox1")) : nullptr;
        if (!company || company->count() == 0)
            return false;
        company->setEditText(part(0));
        login->findChild<QLineEdit *>(QStringLiteral("cxTextEdit1"))->setText(part(1));
        login->findChild<QLineEdit *>(QStringLiteral("cxTextEdit2"))->setText(part(2));
        login->findChild<QPushButton *>(QStringLiteral("cxButton1"))->click();
        return true;
    }

    // An edit of the listed vehicle, posted to the server and left uncommitted, on the
    // dataset the vehicle grid shows.
    void postPendingWork(pelvo::db::Dataset &vehicles)
    {
        vehicles.first();
        vehicles.edit();
        vehicles.fieldByName(QStringLiteral("MARKA")).setAsString(part(3));
        vehicles.post();
        std::fputs("pending work posted\n", stdout);
        std::fflush(stdout);
    }

    QStringList m_orders;
    QTimer m_poll;
    bool m_loggedIn = false;
};

class ProgramDriverPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "program_driver.json")
public:
    QObject *create(const QString &key, const QString &orders) override
    {
        if (key != u"pelvo-driver")
            return nullptr;
        return new ProgramDriver(orders.split(u';'));
    }
};

} // namespace

#include "program_driver.moc"
