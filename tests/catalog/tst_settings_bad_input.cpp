/*
 * Feeds damaged Db_Ayar.ini and Acilis.ini files to a real LoginForm over an install from
 * ProgramInstall with one company, VELSA (fleet DATA1), and one user, ALI. init builds a new
 * install and credential store and clears queued message answers. cleanup deletes the form and
 * then the modules it used, and checks that every queued answer was consumed. A Db_Ayar.ini row
 * expects either one message box that rejects the dialog or a login that opens a given fleet path.
 * An Acilis.ini row expects the form to show silently what it could read and the next login to
 * write correct values.
 */
#include "catalog/catalog_module.h"
#include "catalog/forms/login_form.h"
#include "catalog/memory_credential_store.h"
#include "db/fleet_module.h"
#include "tests/support/program_install.h"
#include "tests/support/widgets/form_test.h"
#include "ui/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStringEncoder>
#include <QtTest>

using pelvo::catalog::LoginForm;
using pelvo::test::iniValue;
using pelvo::ui::Messages;

// Settings files as users and broken disks leave them, read by the real login form over a
// real catalog: each either starts the login or ends the start with a message that names
// the file; none harms a database or another file.
class TestSettingsBadInput : public pelvo::test::FormTest {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void databaseFolderSetting_data();
    void databaseFolderSetting();
    void rememberedLoginFile_data();
    void rememberedLoginFile();

private:
    // Replaces any earlier form; the form gets the program folder and a pointer to m_credentials.
    LoginForm &createForm();
    void writeFile(const QString &path, const QByteArray &bytes);
    // Widgets are found by object name, so renaming them in the form breaks these lookups.
    QComboBox *companyBox() const { return m_form->findChild<QComboBox *>("cxComboBox1"); }
    QLineEdit *userEditor() const { return m_form->findChild<QLineEdit *>("cxTextEdit1"); }
    QLineEdit *passwordEditor() const { return m_form->findChild<QLineEdit *>("cxTextEdit2"); }
    QCheckBox *rememberBox() const { return m_form->findChild<QCheckBox *>("cb1"); }
    QPushButton *okButton() const { return m_form->findChild<QPushButton *>("cxButton1"); }

    std::unique_ptr<pelvo::test::ProgramInstall> m_install;
    pelvo::catalog::MemoryCredentialStore m_credentials;
    // Declared after m_credentials, so it is destroyed first and never outlives the store it
    // points to.
    std::unique_ptr<LoginForm> m_form;
};

namespace {

// Bytes no text editor writes: every byte value, twice.
QByteArray binaryBytes()
{
    QByteArray bytes;
    // 512 bytes: each value 0–255 appears twice.
    for (int round = 0; round < 2; ++round)
        for (int value = 0; value < 256; ++value)
            bytes.append(char(value));
    return bytes;
}

QByteArray utf16LittleEndian(const QString &text)
{
    QStringEncoder utf16(QStringEncoder::Utf16LE);
    const QByteArray bytes = utf16.encode(text);
    // Prefixes FF FE, the UTF-16 little-endian byte order mark.
    return QByteArray("\xFF\xFE", 2) + bytes;
}

} // namespace

void TestSettingsBadInput::init()
{
    clearAnswers();
    m_install = std::make_unique<pelvo::test::ProgramInstall>();
    m_install->addCompany("VELSA", "DATA1");
    m_install->addUser("ALI", "Gizli1");
    // A new credential store so no password carries over between rows.
    m_credentials = pelvo::catalog::MemoryCredentialStore();
}

void TestSettingsBadInput::cleanup()
{
    if (m_form) {
        // The modules are collected while the form still exists and deleted only after it is gone.
        QList<QObject *> modules = {m_form->fleetModule(), m_form->catalogModule(), m_form->reportModule()};
        m_form.reset();
        qDeleteAll(modules);
    }
    m_install.reset();
    // Runs last, after the install is removed, to fail on any queued answer no message consumed.
    verifyAnswersUsed();
}

LoginForm &TestSettingsBadInput::createForm()
{
    m_form = std::make_unique<LoginForm>(m_install->programFolder(), &m_credentials);
    return *m_form;
}

void TestSettingsBadInput::writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Db_Ayar.ini's bytes ("%DATA%" stands for the database folder) and what the start then
// does: the message that ends it ("%INI%" stands for the settings file; a message ending in
// a line break goes on with the client's text), or, with no message, the fleet database a
// login then opens.
void TestSettingsBadInput::databaseFolderSetting_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("fleetPath");

    // An empty or binary file counts as having no value, and a value of only blanks counts as
    // empty.
    const QString noValue = "Veri tabanı ayar dosyasında [DB_YOL] \"Veri Tabanı Yol\" değeri yok:\n%INI%";
    const QString emptyValue = "Veri tabanı ayar dosyasında [DB_YOL] \"Veri Tabanı Yol\" değeri boş:\n%INI%";
    QTest::newRow("empty file") << QByteArray() << noValue << "";
    QTest::newRow("binary") << binaryBytes() << noValue << "";
    QTest::newRow("empty value") << QByteArray("[DB_YOL]\r\nVeri Tabanı Yol=\r\n") << emptyValue << "";
    QTest::newRow("only blanks as value") << QByteArray("[DB_YOL]\r\nVeri Tabanı Yol=   \r\n") << emptyValue << "";
    QTest::newRow("UTF-16, as Notepad saves \"Unicode\"")
        << utf16LittleEndian("[DB_YOL]\r\nVeri Tabanı Yol=%DATA%\r\n") << ""
        << "%DATA%/DATA1.Fdb";
    // A folder without a catalog ends the start with the catalog message; its final line break
    // means the client's text follows.
    QTest::newRow("a folder that does not exist") << QByteArray("[DB_YOL]\r\nVeri Tabanı Yol=%DATA%/yok\r\n")
                                                  << "Firma veritabanı açılamadı:\n%DATA%/yok/FIRMA.FDB\n"
                                                  << "";
    QTest::newRow("trailing separator") << QByteArray("[DB_YOL]\r\nVeri Tabanı Yol=%DATA%/\r\n") << ""
                                        << "%DATA%//DATA1.Fdb";
}

void TestSettingsBadInput::databaseFolderSetting()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QFETCH(QString, fleetPath);
    const QString folder = m_install->databaseFolder();
    // UTF-16 content is decoded after the mark, edited and encoded again, because replacing the
    // UTF-8 bytes of "%DATA%" would not match UTF-16 code units; (size − 2) / 2 is the number of
    // units.
    if (content.startsWith("\xFF\xFE"))
        content = utf16LittleEndian(
            QString::fromUtf16(reinterpret_cast<const char16_t *>(content.constData() + 2), (content.size() - 2) / 2)
                .replace("%DATA%", folder));
    else
        content.replace("%DATA%", folder.toUtf8());
    writeFile(m_install->dbAyarIni(), content);

    if (!message.isEmpty()) {
        // Queues the answer for the one message box expected.
        Messages::setNextAnswer(Messages::Answer::Ok);
        LoginForm &form = createForm();
        // exec returns without user input because the queued answer closes the message, and the
        // dialog ends rejected.
        QCOMPARE(form.exec(), int(QDialog::Rejected));
        QVERIFY(form.startupFailed());
        QCOMPARE(Messages::answeredMessages().size(), 1);
        const QString shown = Messages::answeredMessages().constFirst().text;
        const QString expected = message.replace("%INI%", m_install->dbAyarIni()).replace("%DATA%", folder);
        // A message ending in a line break is checked as a prefix and must be followed by more
        // text; any other must match whole.
        if (expected.endsWith('\n'))
            QVERIFY2(shown.startsWith(expected) && shown.size() > expected.size(), qPrintable(shown));
        else
            QCOMPARE(shown, expected);
        QCOMPARE(QFile(m_install->dbAyarIni()).size(), content.size()); // only read, never written
        return;
    }

    LoginForm &form = createForm();
    form.show();
    QVERIFY(!form.startupFailed());
    // The catalog lists exactly one company, so the folder was read correctly.
    QCOMPARE(companyBox()->count(), 1);
    QCOMPARE(companyBox()->itemText(0), "VELSA");
    companyBox()->setEditText("VELSA");
    userEditor()->setText("ALI");
    passwordEditor()->setText("Gizli1");
    QTest::mouseClick(okButton(), Qt::LeftButton);
    QCOMPARE(form.result(), int(QDialog::Accepted));
    // The fleet path depends on the row; %DATA% is replaced with the real folder before comparing.
    QCOMPARE(form.fleetModule()->Database.databasePath(), QString(fleetPath).replace("%DATA%", folder));
    QVERIFY(form.fleetModule()->Database.isConnected());
}

// Acilis.ini's bytes: whatever it holds, the form starts without a word, showing what it
// can read of it (the three boxes and the check box, "|"-joined; "%BIG%" stands for as
// much of the 10 MB value as the box takes), and the next login writes a sound file.
void TestSettingsBadInput::rememberedLoginFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("shown");

    // Unreadable bytes give empty boxes and an unticked remember box.
    QTest::newRow("binary") << binaryBytes() << "|||clear";
    QTest::newRow("garbage lines") << QByteArray("=\r\n[\r\n]]]\r\n[ACILIS\r\nANIMSA\r\n==True\r\n;FIRMA=X\r\n")
                                   << "|||clear";
    // Quotes and semicolons pass into the boxes verbatim, and ANIMSA=False leaves the box clear.
    QTest::newRow("quotes and semicolons kept")
        << QByteArray("[ACILIS]\r\nANIMSA=False\r\nFIRMA=A'B\";C\r\nKULLANICI=x'; DROP TABLE KULLANICI;--\r\n")
        << "A'B\";C|x'; DROP TABLE KULLANICI;--||clear";
    QTest::newRow("10 MB of junk after the login")
        << "[ACILIS]\r\nFIRMA=VELSA\r\n" + QByteArray(10 << 20, 'x') << "VELSA|||clear";
    QTest::newRow("10 MB in one value") << "[ACILIS]\r\nANIMSA=True\r\nFIRMA=" + QByteArray(10 << 20, 'V') +
                                               "\r\nKULLANICI=ALI\r\n"
                                        << "%BIG%|ALI||ticked";
}

void TestSettingsBadInput::rememberedLoginFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, shown);
    writeFile(m_install->acilisIni(), content);

    LoginForm &form = createForm();
    form.show();
    QVERIFY(!form.startupFailed());
    QString company = companyBox()->currentText();
    // The box may keep only part of the 10 MB value, so any non-empty text made only of 'V' counts
    // as %BIG%.
    if (shown.startsWith("%BIG%") && !company.isEmpty() && company == QString(company.size(), 'V'))
        company = "%BIG%";
    const QString boxes = QStringList{company, userEditor()->text(), passwordEditor()->text(),
                                      rememberBox()->isChecked() ? "ticked" : "clear"}
                              .join('|');
    QCOMPARE(boxes, shown);
    // No message may appear for any of these files.
    QVERIFY(Messages::answeredMessages().isEmpty());

    companyBox()->setEditText("VELSA");
    userEditor()->setText("ALI");
    passwordEditor()->setText("Gizli1");
    // Ticking the box makes the login write all three values back.
    rememberBox()->setChecked(true);
    QTest::mouseClick(okButton(), Qt::LeftButton);
    QCOMPARE(form.result(), int(QDialog::Accepted));
    const QString ini = m_install->acilisIni();
    // iniValue reads the written file back, showing that the damaged content was replaced by
    // readable values.
    QCOMPARE(iniValue(ini, "ACILIS", "ANIMSA"), "True");
    QCOMPARE(iniValue(ini, "ACILIS", "FIRMA"), "VELSA");
    QCOMPARE(iniValue(ini, "ACILIS", "KULLANICI"), "ALI");
}

// A full application main, since the form and its widgets need one.
QTEST_MAIN(TestSettingsBadInput)
#include "tst_settings_bad_input.moc"
