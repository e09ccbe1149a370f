/*
 * Drives the company definition form offscreen against a real catalog fixture. It clicks the
 * form's buttons by object name, types into the property grid's editors, then checks rows
 * committed to FIRMA_TANIM and the fleet database files made from the empty template. Each test
 * gets a fresh fixed clock and fixture in init, and cleanup tears down form, fixture and clock in
 * that order. Any message a click raises needs its answer queued with Messages::setNextAnswer
 * before the click. The shown message is read back afterwards through answeredMessages.
 */
#include "catalog/fleet_database_file.h"
#include "catalog/forms/company_form.h"
#include "platform/clock.h"
#include "tests/catalog/definitions_fixture.h"
#include "tests/support/small_file_system.h"
#include "tests/support/widgets/form_test.h"
#include "tests/support/widgets/grid_driving.h"
#include "tests/support/widgets/typing.h"
#include "ui/grid/data_grid.h"
#include "ui/messages.h"
#include "ui/property/edit_mask.h"
#include "ui/property/property_grid.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace pelvo;
using catalog::CompanyForm;
using ui::Messages;

namespace {
// The moment the fixed clock reports. kName is the DATA_YOL value and file stem the tests expect
// for a company added at this moment, so the two constants must change together.
const QDateTime kMoment(QDate(2026, 3, 14), QTime(9, 5, 7));
const QString kName = "2026_09_05_07";
} // namespace

// The company form offscreen over a real catalog with the template in its database folder.
class TestCompanyForm : public test::FormTest {
    Q_OBJECT
    std::unique_ptr<platform::FixedClock> m_clock;
    std::unique_ptr<test::DefinitionsFixture> m_fixture;
    // The form works over the fixture's catalog, so it has to be destroyed before the fixture;
    // cleanup does that explicitly.
    std::unique_ptr<CompanyForm> m_form;

    void openForm()
    {
        // Built with no parent over the fixture's catalog and the install's program folder; m_form
        // alone owns it.
        m_form = std::make_unique<CompanyForm>(m_fixture->catalog, m_fixture->install.programFolder(), nullptr);
        m_form->show();
        // Waiting for exposure lets the clicks and focus checks act on a real shown window. A
        // failed QVERIFY returns only from this helper, but the test is already marked failed.
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }
    QPushButton *button(const QString &name) const { return m_form->findChild<QPushButton *>(name); }
    QLineEdit *editor(const QString &field) const
    {
        // qobject_cast gives null if the field's editor is not a QLineEdit, so callers only use
        // this for text fields.
        return qobject_cast<QLineEdit *>(m_form->properties()->editor(field));
    }
    // Several tests call commitRetaining on the catalog transaction first, so a row left pending
    // by the form would show up in this count.
    int committedCompanies() const { return m_fixture->committed("SELECT COUNT(*) FROM FIRMA_TANIM").toInt(); }
    bool isEditing() const
    {
        // Editing means all four at once: the definitions page, save and cancel buttons enabled,
        // and the property grid enabled.
        return m_form->pages()->currentIndex() == 1 && button("cxButton5")->isEnabled() &&
               button("cxButton6")->isEnabled() && m_form->properties()->isEnabled();
    }
    bool isListing() const
    {
        // Listing is the exact opposite on every point, so a form left half-way between the two
        // states fails both checks.
        return m_form->pages()->currentIndex() == 0 && !button("cxButton5")->isEnabled() &&
               !button("cxButton6")->isEnabled() && !m_form->properties()->isEnabled();
    }

private slots:
    void init()
    {
        clearAnswers();
        // The clock is made before the fixture and the form, so anything they stamp with the time
        // sees kMoment.
        m_clock = std::make_unique<platform::FixedClock>(kMoment);
        m_fixture = std::make_unique<test::DefinitionsFixture>();
    }
    void cleanup()
    {
        // Reverse order of creation: the form first, because it holds the fixture's catalog, then
        // the fixture, then the clock.
        m_form.reset();
        m_fixture.reset();
        m_clock.reset();
        // Runs after the form is gone, so answers queued for messages the form never showed are
        // caught here.
        verifyAnswersUsed();
    }

    void looks()
    {
        openForm();
        QCOMPARE(m_form->objectName(), "TFrm_Firma_Tanimlari");
        QCOMPARE(m_form->windowTitle(), "Firma Bilgisi");
        // Without a close button, the form can only be left through its own buttons.
        QVERIFY(!m_form->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QCOMPARE(m_form->pages()->tabText(0), "Firma Listesi");
        QCOMPARE(m_form->pages()->tabText(1), "Firma Tanımları");
        QStringList captions;
        for (const ui::GridColumn &column : m_form->list()->shownColumns())
            captions << column.caption;
        QCOMPARE(captions, QStringList({"Firma Kodu", "Firma Ünvanı", "Veri Tabanı Adı"}));
        const QStringList shown = {"FIRMA_KODU", "UNVANI", "ADRES_1", "ADRES_2", "TELEFON_1", "DATA_YOL"};
        const QStringList hidden = {"ILCE",        "IL",           "POSTA_KODU",    "TELEFON_2",
                                    "FAKS",        "GSM",          "VERGI_DAIRESI", "VERGI_NO",
                                    "WEB_ADRESI",  "EMAIL_ADRESI", "OZEL_ALAN_1",   "OZEL_ALAN_2",
                                    "OZEL_ALAN_3", "OZEL_ALAN_4",  "NOTLAR"};
        // isVisibleTo is measured against the grid, so the result does not depend on whether the
        // form is on screen.
        for (const QString &field : shown)
            QVERIFY2(m_form->properties()->editor(field)->isVisibleTo(m_form->properties()), qPrintable(field));
        for (const QString &field : hidden)
            QVERIFY2(!m_form->properties()->editor(field)->isVisibleTo(m_form->properties()), qPrintable(field));
        for (const char *field : {"TELEFON_2", "FAKS", "GSM"})
            QCOMPARE(editor(field)->inputMask(), ui::EditMask(ui::EditMask::telephone()).inputMask());
        QVERIFY(isListing());
    }

    void addTypeAndTamam()
    {
        openForm();
        button("cxButton1")->click();
        QVERIFY(isEditing());
        // Adding a company puts the cursor straight into the code editor.
        QCOMPARE(QApplication::focusWidget(), editor("FIRMA_KODU"));
        // Non-ASCII Turkish letters check that the code survives storage and the WHERE lookup
        // below unchanged.
        test::typeText(editor("FIRMA_KODU"), "ÇAĞ");
        button("cxButton5")->click();
        QVERIFY(isListing());
        QCOMPARE(committedCompanies(), 1);
        // The new row gets DATA_YOL from the fixed clock, and the database file below uses the
        // same stem with the .Fdb suffix.
        QCOMPARE(m_fixture->committed("SELECT DATA_YOL FROM FIRMA_TANIM WHERE FIRMA_KODU = 'ÇAĞ'").toString(), kName);
        QCOMPARE(m_fixture->fleetFiles(), QStringList({kName + ".Fdb"}));
        QCOMPARE(columnTexts(*m_form->list(), "FIRMA_KODU"), QStringList({"ÇAĞ"}));
        QCOMPARE(columnTexts(*m_form->list(), "DATA_YOL"), QStringList({kName}));
    }

    void addThenIptal()
    {
        openForm();
        button("cxButton1")->click();
        test::typeText(editor("FIRMA_KODU"), "ACME");
        // Cancelling before saving must leave no row and no copy of the template.
        button("cxButton6")->click();
        QVERIFY(isListing());
        QCOMPARE(committedCompanies(), 0);
        QVERIFY(m_fixture->fleetFiles().isEmpty());
        QVERIFY(columnTexts(*m_form->list(), "FIRMA_KODU").isEmpty());
    }

    void changeOnEmptyList()
    {
        openForm();
        // The answer is queued before the click that shows the message.
        Messages::setNextAnswer(Messages::Answer::Ok);
        button("cxButton2")->click();
        // value(0) gives a default Shown if nothing was shown, so the compare fails instead of
        // reading past the list.
        const Messages::Shown shown = Messages::answeredMessages().value(0);
        QCOMPARE(shown.caption, "Bilgi");
        QCOMPARE(shown.text, "Değiştirilecek firma kaydı bulunamadı !");
        QVERIFY(isListing());
    }

    void emptyCodeKeepsEditing()
    {
        openForm();
        button("cxButton1")->click();
        Messages::setNextAnswer(Messages::Answer::Ok);
        // Saving with an empty code is refused, and the form stays in editing with nothing
        // written.
        button("cxButton5")->click();
        QCOMPARE(Messages::answeredMessages().value(0).text, "Firma Kodu boş bırakılamaz");
        QVERIFY(isEditing());
        QVERIFY(m_fixture->fleetFiles().isEmpty());
    }

    void missingTemplateIsReported()
    {
        // The template is removed before the form opens, so the save step meets it missing.
        QVERIFY(QFile::remove(m_fixture->templatePath()));
        openForm();
        button("cxButton1")->click();
        test::typeText(editor("FIRMA_KODU"), "ACME");
        Messages::setNextAnswer(Messages::Answer::Ok);
        button("cxButton5")->click();
        const Messages::Shown shown = Messages::answeredMessages().value(0);
        QCOMPARE(shown.icon, Messages::Icon::Critical);
        // The path is expected in native separators, as the user sees it on the platform.
        QVERIFY2(shown.text.contains("Boş şablon veritabanı bulunamadı: " +
                                     QDir::toNativeSeparators(m_fixture->templatePath())),
                 qPrintable(shown.text));
        QVERIFY(isEditing());
        QCOMPARE(editor("FIRMA_KODU")->text(), "ACME");
        // Committing here would store any row the failed save left pending; the zero count proves
        // none carries a DATA_YOL.
        m_fixture->catalog.IBTransaction.commitRetaining();
        QCOMPARE(m_fixture->committed("SELECT COUNT(*) FROM FIRMA_TANIM WHERE DATA_YOL IS NOT NULL").toInt(), 0);
        QVERIFY(m_fixture->fleetFiles().isEmpty());
    }

    // The database folder cannot take the new company's database: the message names the
    // folder and says why in Turkish, the form keeps what was typed, and neither a company
    // row nor a file is left.
    void aFolderThatCannotTakeTheDatabaseLeavesNoCompany_data()
    {
        QTest::addColumn<QString>("fault");
        // Two faults, each checked with the same steps and expectations apart from the reason
        // text.
        QTest::newRow("read-only folder") << "read-only";
        QTest::newRow("full disk") << "full";
    }

    void aFolderThatCannotTakeTheDatabaseLeavesNoCompany()
    {
        QFETCH(QString, fault);
        QTemporaryDir temp;
        const QString folder = temp.filePath("veri");
        QVERIFY(QDir().mkpath(folder));
        // The template's size sets the size of the small file system.
        const qint64 templateSize = QFileInfo(m_fixture->templatePath()).size();
        // Full: room for the template and for half a copy of it.
        test::SmallFileSystem disk(folder, fault == "full" ? templateSize * 3 / 2 : templateSize * 4);
        // The full disk cannot be produced without a mounted file system, so that row is skipped
        // rather than failed.
        if (fault == "full" && !disk.mounted())
            QSKIP("a small file system of its own needs root to mount");
        QVERIFY(QDir().mkpath(folder + "/Bos_Data"));
        // The copy placed in Bos_Data is the only file the folder may still hold at the end.
        QVERIFY(QFile::copy(m_fixture->templatePath(), folder + "/Bos_Data/DATA.FDB"));
        // Reason expected for the full case; the read-only branch below replaces it.
        QString reason = "Diskte yer kalmadı";
        const auto writable =
            qScopeGuard([&] { QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
        if (fault == "read-only") {
            // Root writes into any folder; only a read-only file system stops it.
            if (disk.mounted()) {
                QVERIFY(disk.makeReadOnly());
                reason = "Dosya sistemi salt okunur";
            } else {
                // Root would still write into a folder without write permission, so the test needs
                // a non-root user here.
                QVERIFY(::geteuid() != 0);
                QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
                reason = "Erişim izni yok";
            }
        }
        // Points the install's settings at the small folder, so the form writes new databases
        // there.
        m_fixture->install.writeDbAyar("[DB_YOL]\r\nVeri Tabanı Yol=" + folder + "\r\n");

        openForm();
        button("cxButton1")->click();
        test::typeText(editor("FIRMA_KODU"), "ACME");
        Messages::setNextAnswer(Messages::Answer::Ok);
        button("cxButton5")->click();
        const Messages::Shown shown = Messages::answeredMessages().value(0);
        QCOMPARE(shown.icon, Messages::Icon::Critical);
        QVERIFY2(shown.text.contains("Yeni firmanın veritabanı, veri tabanı klasörüne yazılamadı: " + folder + "\n" +
                                     reason),
                 qPrintable(shown.text));
        QVERIFY2(shown.text.contains("Firma kaydedilmedi."), qPrintable(shown.text));
        QVERIFY(isEditing());
        QCOMPARE(editor("FIRMA_KODU")->text(), "ACME");
        // Cancelling after the failed save goes back to the list.
        button("cxButton6")->click();
        QVERIFY(isListing());
        // Committing here shows that no pending row from the failed attempt survives.
        m_fixture->catalog.IBTransaction.commitRetaining(); // a later save stores nothing of it
        QCOMPARE(committedCompanies(), 0);
        // Both listings include hidden entries, so a leftover partial file of any name would be
        // seen.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"Bos_Data"});
        QCOMPARE(QDir(folder + "/Bos_Data").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"DATA.FDB"});
    }

    // "Kapat" with a code typed asks whether to keep it: Yes saves the company with its
    // database, No leaves nothing.
    void kapatAsksAboutTyping_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::newRow("Evet") << true;
        QTest::newRow("Hayır") << false;
    }
    void kapatAsksAboutTyping()
    {
        QFETCH(bool, keep);
        openForm();
        button("cxButton1")->click();
        test::typeText(editor("FIRMA_KODU"), "ACME");
        Messages::setNextAnswer(keep ? Messages::Answer::Yes : Messages::Answer::No);
        // The close button, pressed while the new code is still unsaved.
        button("cxButton4")->click();
        const Messages::Shown asked = Messages::answeredMessages().value(0);
        QCOMPARE(asked.caption, "Onay");
        QCOMPARE(asked.text, "Yaptığınız değişiklikleri kaydetmek istiyor musunuz?");
        // The form is hidden whichever answer is given.
        QVERIFY(!m_form->isVisible());
        // Committing before the count makes a pending row visible, so the "No" row proves nothing
        // was left.
        m_fixture->catalog.IBTransaction.commitRetaining();
        QCOMPARE(committedCompanies(), keep ? 1 : 0);
        QCOMPARE(m_fixture->fleetFiles(), keep ? QStringList({kName + ".Fdb"}) : QStringList());
    }

    // A row "Firma Ekle" started and nobody typed into asks nothing and is not committed
    // by a later commit of the catalog.
    void kapatWithdrawsAnUntouchedRow()
    {
        openForm();
        button("cxButton1")->click();
        // Closing straight after adding: no answer is queued, and cleanup checks the answer queue.
        button("cxButton4")->click();
        QVERIFY(!m_form->isVisible());
        m_fixture->catalog.IBTransaction.commitRetaining();
        QCOMPARE(committedCompanies(), 0);
    }

    void changeKeepsDataYol()
    {
        // An existing company whose database file is already in place.
        m_fixture->install.addCompany("ACME", "2020_01_01_01");
        const QString file = catalog::fleetPath(m_fixture->folder(), "2020_01_01_01");
        // Content digest taken before the edit, to show later that the file is not touched.
        const QByteArray before = test::fileDigest(file);
        openForm();
        button("cxButton2")->click();
        QVERIFY(isEditing());
        QCOMPARE(editor("FIRMA_KODU")->text(), "ACME");
        // Selecting all first makes the typing replace the old code instead of appending to it.
        editor("FIRMA_KODU")->selectAll();
        test::typeText(editor("FIRMA_KODU"), "ACME2");
        button("cxButton5")->click();
        QCOMPARE(m_fixture->committed("SELECT FIRMA_KODU || '|' || DATA_YOL FROM FIRMA_TANIM").toString(),
                 QString("ACME2|2020_01_01_01"));
        QCOMPARE(m_fixture->fleetFiles(), QStringList({"2020_01_01_01.Fdb"}));
        // Same digest: editing the company neither rewrites nor replaces its database.
        QCOMPARE(test::fileDigest(file), before);
    }
};

// Builds the test's main function; the moc include supplies the Q_OBJECT code for this file-local
// class.
QTEST_MAIN(TestCompanyForm)
#include "tst_company_form.moc"
