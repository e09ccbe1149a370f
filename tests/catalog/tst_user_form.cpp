/*
 * Drives UserForm offscreen through its buttons and property-grid editors, over a real catalog.
 * ali is installed through the fixture; eski is inserted with raw SQL, so its SIFRE is the text
 * 'x'. Each test opens its own form and finds buttons by object name and editors by field name.
 * Messages the form shows are answered ahead with Messages::setNextAnswer and read back through
 * answeredMessages. What the grid shows (listedNames) is checked against what the catalog has
 * committed (committedNames).
 */
#include "catalog/forms/user_form.h"
#include "catalog/password_hash.h"
#include "catalog/user_definitions.h"
#include "tests/catalog/definitions_fixture.h"
#include "tests/support/query_rows.h"
#include "tests/support/widgets/form_test.h"
#include "tests/support/widgets/grid_driving.h"
#include "tests/support/widgets/typing.h"
#include "ui/grid/data_grid.h"
#include "ui/messages.h"
#include "ui/property/property_grid.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace pelvo;
using catalog::UserDefinitions;
using catalog::UserForm;
using ui::Messages;

// The user form offscreen over a real catalog holding the users "ali" (a hashed password)
// and "eski" (the plain password of an older catalog).
class TestUserForm : public test::FormTest {
    Q_OBJECT
    std::unique_ptr<test::DefinitionsFixture> m_fixture;
    // Created by openForm inside each test rather than in init, so emptyListMessages can empty the
    // table before the form reads it.
    std::unique_ptr<UserForm> m_form;

    void openForm()
    {
        // The form has no parent and is owned here; waiting until it is exposed lets clicks and
        // typed text reach visible widgets.
        m_form = std::make_unique<UserForm>(m_fixture->catalog, nullptr);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }
    QPushButton *button(const QString &name) const { return m_form->findChild<QPushButton *>(name); }
    QLineEdit *editor(const QString &field) const
    {
        // The property grid's editor for a field; qobject_cast gives null when that editor is not
        // a QLineEdit.
        return qobject_cast<QLineEdit *>(m_form->properties()->editor(field));
    }
    // Names as the grid shows them, which can differ from committedNames while a change is still
    // pending.
    QStringList listedNames() const { return columnTexts(*m_form->list(), "KULLANICI_ADI"); }
    QStringList committedNames() const
    {
        return test::queryRows(m_fixture->catalogPath(), "SELECT KULLANICI_ADI FROM KULLANICI ORDER BY KULLANICI_ADI");
    }
    // cxButton1 starts a new entry and cxButton5 saves it, as addedUserIsStoredHashed confirms.
    void addUser(const QString &name, const QString &password)
    {
        button("cxButton1")->click();
        test::typeText(editor("KULLANICI_ADI"), name);
        test::typeText(editor(UserDefinitions::newPasswordField()), password);
        button("cxButton5")->click();
    }

private slots:
    void init()
    {
        clearAnswers();
        m_fixture = std::make_unique<test::DefinitionsFixture>();
        m_fixture->install.addUser("ali", "parola");
        // Inserted directly, so no hash is made. RETURNING gives the statement a row to return,
        // like the selects queryRows is used for.
        test::queryRows(m_fixture->catalogPath(),
                        "INSERT INTO KULLANICI (ID, KULLANICI_ADI, SIFRE) VALUES (100, 'eski', 'x') RETURNING ID");
    }
    void cleanup()
    {
        // The form is released before the fixture whose catalog it was built on.
        m_form.reset();
        m_fixture.reset();
        verifyAnswersUsed();
    }

    void looks()
    {
        openForm();
        QCOMPARE(m_form->objectName(), "TFrm_Kullanici");
        QCOMPARE(m_form->windowTitle(), "Kullanıcı Bilgisi");
        QCOMPARE(m_form->pages()->tabText(0), "Kullanıcı Listesi");
        QCOMPARE(m_form->pages()->tabText(1), "Kullanıcı Tanımları");
        QStringList buttons;
        for (const char *name : {"cxButton1", "cxButton2", "cxButton3", "cxButton4", "cxButton5", "cxButton6"})
            buttons << button(name)->text();
        QCOMPARE(buttons,
                 QStringList({"Kullanıcı Ekle", "Kullanıcı Değiştir", "Kullanıcı Sil", "Kapat", "Tamam", "İptal"}));
        // The rights fields exist in the property grid but are hidden from it.
        for (const char *right : {"EKLE", "SIL", "DEGISTIR", "INCELE", "YONETICI"})
            QVERIFY2(!m_form->properties()->editor(right)->isVisibleTo(m_form->properties()), right);
    }

    // Whatever is stored, a hash or an old plain password, the list shows the same
    // placeholders and the editor starts empty.
    void passwordsAreNeverShown()
    {
        openForm();
        QCOMPARE(listedNames(), QStringList({"ali", "eski"}));
        const QStringList placeholders = {UserDefinitions::passwordPlaceholder(),
                                          UserDefinitions::passwordPlaceholder()};
        // Both rows show the same placeholder, even though one row stores a hash and the other
        // stores 'x'.
        QCOMPARE(columnTexts(*m_form->list(), UserDefinitions::shownPasswordField()), placeholders);
        // The change button opens the entry with an empty password editor in password echo mode.
        // cxButton6 then leaves without saving.
        button("cxButton2")->click();
        QLineEdit *password = editor(UserDefinitions::newPasswordField());
        QCOMPARE(password->text(), QString());
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        button("cxButton6")->click();
    }

    void addedUserIsStoredHashed()
    {
        openForm();
        addUser("veli", "Şifre 42");
        // A successful save returns the form to the list page.
        QCOMPARE(m_form->pages()->currentIndex(), 0);
        QCOMPARE(committedNames(), QStringList({"ali", "eski", "veli"}));
        const QString stored =
            m_fixture->committed("SELECT SIFRE FROM KULLANICI WHERE KULLANICI_ADI = 'veli'").toString();
        QVERIFY(catalog::verifyPasswordHash(stored, "Şifre 42"));
        // The added user is the grid's last row and shows the placeholder, not the hash just
        // stored.
        QCOMPARE(columnTexts(*m_form->list(), UserDefinitions::shownPasswordField()).last(),
                 UserDefinitions::passwordPlaceholder());
    }

    void emptyPasswordIsRefused()
    {
        openForm();
        button("cxButton1")->click();
        test::typeText(editor("KULLANICI_ADI"), "veli");
        // The refusal shows a message, so an Ok answer is queued before the click. The form then
        // stays on the entry page.
        Messages::setNextAnswer(Messages::Answer::Ok);
        button("cxButton5")->click();
        QCOMPARE(Messages::answeredMessages().value(0).text, "Şifre boş bırakılamaz");
        QCOMPARE(m_form->pages()->currentIndex(), 1);
        QCOMPARE(committedNames(), QStringList({"ali", "eski"}));
    }

    void deleteAsksFirst()
    {
        openForm();
        // Answering No leaves the list as it was. Answering Yes to the same question removes ali,
        // the current row.
        Messages::setNextAnswer(Messages::Answer::No);
        button("cxButton3")->click();
        QCOMPARE(listedNames(), QStringList({"ali", "eski"}));
        const Messages::Shown asked = Messages::answeredMessages().value(0);
        QCOMPARE(asked.caption, "Bilgi");
        QCOMPARE(asked.text, "Kullanıcı kaydını silmek istiyor musunuz ?");
        QCOMPARE(asked.icon, Messages::Icon::Warning);
        QCOMPARE(asked.buttons, Messages::Buttons::YesNo);
        Messages::setNextAnswer(Messages::Answer::Yes);
        button("cxButton3")->click();
        QCOMPARE(listedNames(), QStringList({"eski"}));
    }

    void deleteAddIptalBringsTheUserBack()
    {
        openForm();
        Messages::setNextAnswer(Messages::Answer::Yes);
        button("cxButton3")->click();
        button("cxButton1")->click();
        test::typeText(editor("KULLANICI_ADI"), "veli");
        // Cancelling after delete and add brings ali back to the grid. The commit that follows
        // shows that the deletion was dropped, not just hidden.
        button("cxButton6")->click();
        QCOMPARE(listedNames(), QStringList({"ali", "eski"}));
        m_fixture->catalog.IBTransaction.commitRetaining();
        QCOMPARE(committedNames(), QStringList({"ali", "eski"}));
    }

    void emptyListMessages_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message");
        // Each row names the button to click on an empty list and the message it must show.
        QTest::newRow("Değiştir") << "cxButton2"
                                  << "Değiştirilecek kullanici kaydı bulunamadı !";
        QTest::newRow("Sil") << "cxButton3"
                             << "Silinecek kullanıcı kaydı bulunamadı !";
    }
    void emptyListMessages()
    {
        QFETCH(QString, command);
        QFETCH(QString, message);
        // Empties KULLANICI before the form opens. The block suspends once so that the statement
        // returns a row.
        test::queryRows(m_fixture->catalogPath(), "EXECUTE BLOCK RETURNS (N INTEGER) AS BEGIN "
                                                  "DELETE FROM KULLANICI; N = ROW_COUNT; SUSPEND; END");
        openForm();
        Messages::setNextAnswer(Messages::Answer::Ok);
        button(command)->click();
        const Messages::Shown shown = Messages::answeredMessages().value(0);
        QCOMPARE(shown.caption, "Bilgi");
        QCOMPARE(shown.text, message);
        // The form stays on the list page after the message.
        QCOMPARE(m_form->pages()->currentIndex(), 0);
    }
};

QTEST_MAIN(TestUserForm)
#include "tst_user_form.moc"
