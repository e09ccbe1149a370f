/*
 * Tests VehicleImportForm as a dialog over a main window. The first case checks its title, fixed
 * size, field order, labels and starting values. The rest follow the import path: clicking
 * cxButton1 checks the row fields, asks FileDialog for a file, runs the import with a progress
 * window and reports through Messages. FileDialog and Messages are scripted with setNextFileName
 * and setNextAnswer, and what they showed is read back from answeredDialogs and answeredMessages.
 * Each case starts with clearAnswers and ends with verifyAnswersUsed, so every scripted answer
 * must be consumed.
 */
#include "db/fleet_module.h"
#include "tests/support/fleet_fixture.h"
#include "tests/support/query_rows.h"
#include "tests/support/widgets/form_test.h"
#include "tests/support/workbook_files.h"
#include "ui/file_dialog.h"
#include "ui/messages.h"
#include "vehicles/forms/vehicle_import_form.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace pelvo;
using ui::FileDialog;
using ui::Messages;
using vehicles::VehicleImportForm;

namespace {

// The column fields from top to bottom, by object name, with their labels.
const QList<std::pair<const char *, QString>> kColumnFields = {
    {"plateColumnEdit", "Araç Plaka Kolon No :"},
    {"makeColumnEdit", "Marka Kolon No :"},
    {"modelColumnEdit", "Model Kolon No :"},
    {"typeColumnEdit", "Araç Tipi Kolon No :"},
    {"frontPressureColumnEdit", "Ön Lastik Basıncı Kolon No :"},
    {"rearPressureColumnEdit", "Arka Lastik Basıncı Kolon No :"},
    {"kmColumnEdit", "KM Kolon No :"},
    {"engineHoursColumnEdit", "Motor Saat Kolon No :"},
};

// The text of the information message shown after a completed import.
const QString kDone = "Aktarım İşlemi Tamamlandı.";

} // namespace

// The form as the vehicle tab opens it, over a main window, with a workbook of three
// vehicles under a header row; the vehicle list is open.
class TestVehicleImportForm : public pelvo::test::FormTest {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_workbook;
    std::unique_ptr<test::FleetFixture> m_fleet;
    std::unique_ptr<QWidget> m_mainWindow;
    // The form is declared after the main window it is parented to, so it is destroyed before it
    // even without cleanup.
    std::unique_ptr<VehicleImportForm> m_form;

    db::FleetModule &dm() { return m_fleet->dm(); }
    QSpinBox *field(const char *name) { return m_form->findChild<QSpinBox *>(name); }
    QPushButton *button(const char *name) { return m_form->findChild<QPushButton *>(name); }
    QStringList committedPlates()
    {
        return test::queryRows(dm().Database.databasePath(), "SELECT PLAKA FROM ARAC ORDER BY ID");
    }
    QStringList answeredTexts()
    {
        QStringList texts;
        // Collects only the texts of the messages shown, in the order they appeared.
        for (const Messages::Shown &shown : Messages::answeredMessages())
            texts << shown.text;
        return texts;
    }

    // Plates from column 1, rows 2 to 4.
    void chooseThePlates()
    {
        // Plates from rows 2 to 4 are the three vehicles under the header row.
        field("plateColumnEdit")->setValue(1);
        field("firstRowEdit")->setValue(2);
        field("lastRowEdit")->setValue(4);
    }

    // cxButton1 is the "Excel'den Aktar" button.
    void clickImport() { QTest::mouseClick(button("cxButton1"), Qt::LeftButton); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_workbook = m_dir.filePath("filo.xlsx");
        // In the KM column the second vehicle, on sheet row 3, holds text, so any import that maps
        // KM stops at row 3.
        test::writeXlsx(
            m_workbook,
            {{"Araçlar", {{"Plaka", "KM"}, {"34 ÇĞŞ 01", 12000}, {"06 İÖÜ 02", "yüz bin"}, {"35 ĞÜŞ 03", 300}}}});
    }

    void init()
    {
        // Clears scripted answers left over from an earlier case.
        clearAnswers();
        m_fleet = std::make_unique<test::FleetFixture>();
        dm().Tbl_Arac_Liste.open();
        m_mainWindow = std::make_unique<QWidget>();
        // The main window is given a fixed geometry, so the centring check has a known centre near
        // (599, 449).
        m_mainWindow->setGeometry(100, 100, 1000, 700);
        m_mainWindow->show();
        m_form = std::make_unique<VehicleImportForm>(dm(), m_mainWindow.get());
        m_form->show();
        // Geometry and clicks are checked only after the form is actually exposed.
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }

    void cleanup()
    {
        verifyAnswersUsed();
        m_form.reset();
        m_mainWindow.reset();
        m_fleet.reset();
    }

    void showsTheFieldsInTheirOrderWithTheirStartingValues()
    {
        QCOMPARE(m_form->windowTitle(), QString("Excel'den Veri Al"));
        QCOMPARE(m_form->objectName(), QString("TFrm_Excel"));
        // None of the title-bar button hints may be set.
        const Qt::WindowFlags flags = m_form->windowFlags();
        for (Qt::WindowType hint : {Qt::WindowCloseButtonHint, Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
                                    Qt::WindowMaximizeButtonHint, Qt::WindowContextHelpButtonHint})
            QVERIFY(!flags.testFlag(hint));
        // Equal minimum and maximum sizes make the dialog fixed-size.
        QCOMPARE(m_form->minimumSize(), m_form->maximumSize());
        // Centred over the main window, give or take the guess at the window frame.
        QVERIFY((m_form->geometry().center() - m_mainWindow->geometry().center()).manhattanLength() <= 20);

        const auto *heading = m_form->findChild<QLabel *>("headingLabel");
        QCOMPARE(heading->text(), QString("Aktarım yapılacak alanların excel'deki kolon numaralarını giriniz."));
        QVERIFY(heading->font().bold());
        // Each field must start below the one before it, beginning under the heading, so the
        // fields run in the order of kColumnFields.
        int previousTop = heading->geometry().bottom();
        for (const auto &[name, label] : kColumnFields) {
            QSpinBox *spin = field(name);
            QVERIFY2(spin, name);
            // -1 leaves a column out of the import, as the note label tells the user, and it is
            // also the lowest value allowed.
            QCOMPARE(spin->value(), -1);
            QCOMPARE(spin->minimum(), -1);
            // The label is looked up through the QFormLayout of the spin box's parent, so it
            // checks the label the layout pairs with the field.
            const auto *layout = qobject_cast<QFormLayout *>(spin->parentWidget()->layout());
            QCOMPARE(qobject_cast<QLabel *>(layout->labelForField(spin))->text(), label);
            const int top = spin->mapTo(m_form.get(), QPoint()).y();
            QVERIFY(top > previousTop);
            previousTop = top;
        }
        // The row fields start at 1, allow nothing lower and sit below every column field.
        for (const char *row : {"firstRowEdit", "lastRowEdit"}) {
            QCOMPARE(field(row)->value(), 1);
            QCOMPARE(field(row)->minimum(), 1);
            QVERIFY(field(row)->mapTo(m_form.get(), QPoint()).y() > previousTop);
        }
        // The first-row field is to the left of the last-row field, on the same line.
        QVERIFY(field("firstRowEdit")->mapTo(m_form.get(), QPoint()).x() <
                field("lastRowEdit")->mapTo(m_form.get(), QPoint()).x());
        QCOMPARE(m_form->findChild<QLabel *>("noteLabel")->text(),
                 QString("Not : Aktarım yapılmayacak kolonları -1 olarak değiştiriniz."));
        QCOMPARE(button("cxButton1")->text(), QString("Excel'den Aktar"));
        QCOMPARE(button("cxButton2")->text(), QString("Kapat"));
    }

    void importsTheChosenRowsAndCloses_data()
    {
        QTest::addColumn<int>("lastRow");
        QTest::addColumn<QStringList>("plates");
        QTest::newRow("one row") << 2 << QStringList{"34 ÇĞŞ 01"};
        // Nothing to import is an import done all the same.
        QTest::newRow("last row below the first") << 1 << QStringList{};
    }

    void importsTheChosenRowsAndCloses()
    {
        QFETCH(int, lastRow);
        QFETCH(QStringList, plates);
        chooseThePlates();
        // Overrides the 4 set by chooseThePlates.
        field("lastRowEdit")->setValue(lastRow);
        FileDialog::setNextFileName(m_workbook);
        // This answer is used up by the completion message.
        Messages::setNextAnswer(Messages::Answer::Ok);
        clickImport();

        QCOMPARE(committedPlates(), plates);
        // The vehicle list opened in init is refreshed to the imported count.
        QCOMPARE(dm().Tbl_Arac_Liste.recordCount(), plates.size());
        const Messages::Shown done = Messages::answeredMessages().value(0);
        QCOMPARE(done.caption, QString("Bilgi"));
        QCOMPARE(done.text, kDone);
        QCOMPARE(done.icon, Messages::Icon::Information);
        // The form closes as accepted, and no override cursor is left behind.
        QVERIFY(!m_form->isVisible());
        QCOMPARE(m_form->result(), int(QDialog::Accepted));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        // Excel workbooks are offered first, the other spreadsheets after them.
        const QString filter = FileDialog::answeredDialogs().value(0).nameFilter;
        QVERIFY2(filter.startsWith("Excel Dosyaları (*.xls *.xlsx);;"), qPrintable(filter));
        QVERIFY(filter.contains("*.ods") && filter.contains("*.csv"));
    }

    void aCancelledFileDialogImportsNothing()
    {
        chooseThePlates();
        // An empty file name makes the form import nothing. No answer is scripted because no
        // message may appear, and the form stays open.
        FileDialog::setNextFileName(QString());
        clickImport();
        QVERIFY(committedPlates().isEmpty());
        QVERIFY(Messages::answeredMessages().isEmpty());
        QVERIFY(m_form->isVisible());
    }

    void anEmptiedFirstRowIsAskedForBeforeTheFile()
    {
        chooseThePlates();
        // Clearing the spin box's text leaves its clean text empty. The form must warn about this
        // before any file dialog opens.
        QLineEdit *text = field("firstRowEdit")->findChild<QLineEdit *>();
        text->selectAll();
        QTest::keyClick(text, Qt::Key_Backspace);
        QVERIFY(field("firstRowEdit")->cleanText().isEmpty());
        Messages::setNextAnswer(Messages::Answer::Ok);
        clickImport();
        const Messages::Shown shown = Messages::answeredMessages().value(0);
        QCOMPARE(shown.text, QString("Aktarım Yapılacak Kayıt Sayısını Seçiniz !"));
        QCOMPARE(shown.caption, QString());
        QCOMPARE(shown.icon, Messages::Icon::Warning);
        QVERIFY(FileDialog::answeredDialogs().isEmpty());
        QVERIFY(m_form->isVisible());
    }

    void aFailedImportIsShownAndTheFormStaysOpen()
    {
        chooseThePlates();
        // KM comes from column 2. Row 2's 12000 imports, and row 3's text stops the import.
        field("kmColumnEdit")->setValue(2);
        FileDialog::setNextFileName(m_workbook);
        Messages::setNextAnswer(Messages::Answer::Ok);
        clickImport();
        const Messages::Shown shown = Messages::answeredMessages().value(0);
        QCOMPARE(shown.icon, Messages::Icon::Critical);
        QVERIFY2(shown.text.startsWith("Aktarım 3. satırda durdu; hiçbir araç eklenmedi."), qPrintable(shown.text));
        QVERIFY2(shown.text.contains("2. kolon (B), KM"), qPrintable(shown.text));
        QVERIFY(committedPlates().isEmpty());
        // Not even the fleet transaction holds a vehicle afterwards.
        QCOMPARE(m_fleet->scalar("SELECT COUNT(*) FROM ARAC").toInt(), 0);
        QVERIFY(m_form->isVisible());
        // The override cursor is restored after a failure as well.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void anUnreadableFileIsNamedInTheMessage()
    {
        chooseThePlates();
        // The file has the .xlsx extension but holds plain text, so it cannot be read, and the
        // message must name the file.
        const QString notAWorkbook = m_dir.filePath("notlar.xlsx");
        QFile file(notAWorkbook);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Bu bir hesap tablosu değil.");
        file.close();
        FileDialog::setNextFileName(notAWorkbook);
        Messages::setNextAnswer(Messages::Answer::Ok);
        clickImport();
        const QString text = Messages::answeredMessages().value(0).text;
        QVERIFY2(text.contains("notlar.xlsx okunamadı"), qPrintable(text));
        QVERIFY(committedPlates().isEmpty());
        QVERIFY(m_form->isVisible());
    }

    void cancellingTheProgressWithdrawsTheImport()
    {
        chooseThePlates();
        // With no delay the progress window exists once events are processed, which the lookup in
        // the timer relies on.
        m_form->setProgressDelay(0);
        // The progress window keeps the events going; its "İptal" is pressed at the first chance.
        QTimer::singleShot(0, m_form.get(), [this] {
            auto *progress = m_form->findChild<QProgressDialog *>("importProgress");
            QVERIFY(progress);
            progress->cancel();
        });
        FileDialog::setNextFileName(m_workbook);
        Messages::setNextAnswer(Messages::Answer::Ok);
        clickImport();
        // The cancel notice is the only message shown.
        QCOMPARE(answeredTexts(), QStringList{"Aktarım iptal edildi; hiçbir araç eklenmedi."});
        QCOMPARE(m_fleet->scalar("SELECT COUNT(*) FROM ARAC").toInt(), 0);
        QVERIFY(committedPlates().isEmpty());
        QVERIFY(m_form->isVisible());
    }

    void closesWithoutImporting_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Kapat") << false;
        QTest::newRow("Esc") << true;
    }

    void closesWithoutImporting()
    {
        QFETCH(bool, byEscape);
        chooseThePlates();
        // Escape pressed in a spin box closes the dialog as rejected, the same as the "Kapat"
        // button.
        if (byEscape)
            QTest::keyClick(field("plateColumnEdit"), Qt::Key_Escape);
        else
            QTest::mouseClick(button("cxButton2"), Qt::LeftButton);
        QVERIFY(!m_form->isVisible());
        QCOMPARE(m_form->result(), int(QDialog::Rejected));
        QVERIFY(committedPlates().isEmpty());
    }
};

QTEST_MAIN(TestVehicleImportForm)
#include "tst_vehicle_import_form.moc"
