/*
 * Covers FileDialog's two paths. Names queued with setNextFileName answer the next open or save
 * calls one at a time in queue order, and each answered call is recorded in answeredDialogs. With
 * nothing queued, a real QFileDialog comes up, and the test drives it through onNextDialog. `init`
 * resets the queue and the record before each test. `cleanup` fails any test that leaves a queued
 * name unused.
 */
#include "tests/support/widgets/form_test.h"
#include "ui/file_dialog.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using pelvo::test::onNextDialog;
using pelvo::ui::FileDialog;

class TestFileDialog : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void init() { FileDialog::resetTestAnswers(); }
    // A leftover name means a dialog the test expected was never asked.
    void cleanup() { QCOMPARE(FileDialog::pendingFileNames(), 0); }

    void queuedNamesAnswerTheNextDialogsInOrder()
    {
        FileDialog::setNextFileName("/veri/araclar.xlsx");
        // An empty QString stands for a cancel, so the call it answers returns an empty string.
        FileDialog::setNextFileName(QString()); // the user cancels the second
        QCOMPARE(FileDialog::pendingFileNames(), 2);

        QCOMPARE(FileDialog::getOpenFileName(nullptr, "Aç", "Excel (*.xls *.xlsx)"), QString("/veri/araclar.xlsx"));
        QCOMPARE(FileDialog::getSaveFileName(nullptr, {}, "Microsoft Excel Belgesi (*.xlsx)", "xlsx"), QString());

        // Each recorded entry keeps the mode, caption and name filter the call was made with, in
        // call order.
        const QList<FileDialog::Asked> asked = FileDialog::answeredDialogs();
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked[0].mode, FileDialog::Mode::Open);
        QCOMPARE(asked[0].caption, QString("Aç"));
        QCOMPARE(asked[0].nameFilter, QString("Excel (*.xls *.xlsx)"));
        QCOMPARE(asked[1].mode, FileDialog::Mode::Save);
        QCOMPARE(asked[1].nameFilter, QString("Microsoft Excel Belgesi (*.xlsx)"));
    }

    // With nothing queued the user gets a real dialog, set up for the mode.
    void withNothingQueuedTheDialogIsShown_data()
    {
        QTest::addColumn<bool>("save");
        // `chosen` is what is typed into the name field. `expected` is the file name the call must
        // return: in save mode the "xlsx" given to getSaveFileName is added to "liste".
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("expected");
        QTest::newRow("open an existing file") << false << "araçlar.xlsx"
                                               << "araçlar.xlsx";
        QTest::newRow("save under a name without extension") << true << "liste"
                                                             << "liste.xlsx";
    }

    void withNothingQueuedTheDialogIsShown()
    {
        QFETCH(bool, save);
        QFETCH(QString, chosen);
        QFETCH(QString, expected);
        // The file has to exist because open mode requires an existing file before it accepts the
        // name.
        QFile existing(m_dir.filePath("araçlar.xlsx"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();

        bool seen = false;
        // The callback runs on the dialog once it is shown. The modal get…FileName call blocks
        // until the callback accepts or rejects it.
        onNextDialog([&](QDialog &dialog) {
            auto *files = qobject_cast<QFileDialog *>(&dialog);
            QVERIFY(files);
            seen = true;
            QCOMPARE(files->acceptMode(), save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
            QCOMPARE(files->nameFilters(), QStringList{"Excel (*.xlsx)"});
            if (!save) {
                QCOMPARE(files->fileMode(), QFileDialog::ExistingFile);
                QCOMPARE(files->windowTitle(), QString("Aç"));
            }
            // As the user does: a folder, a name typed into the name field, then the button.
            files->setDirectory(m_dir.path());
            // "fileNameEdit" is the object name of the name field in Qt's own, non-native file
            // dialog.
            auto *name = files->findChild<QLineEdit *>("fileNameEdit");
            QVERIFY(name);
            name->setText(chosen);
            dialog.accept(); // QFileDialog::accept(), which checks the name as its button does
        });
        const QString answer = save ? FileDialog::getSaveFileName(nullptr, {}, "Excel (*.xlsx)", "xlsx")
                                    : FileDialog::getOpenFileName(nullptr, "Aç", "Excel (*.xlsx)");
        QVERIFY(seen);
        // cleanPath is applied to both sides, so differences in separators or doubled slashes do
        // not fail the comparison.
        QCOMPARE(QDir::cleanPath(answer), QDir::cleanPath(m_dir.filePath(expected)));
        // Only queued answers are recorded; a real dialog leaves the record empty.
        QVERIFY(FileDialog::answeredDialogs().isEmpty());
    }

    void aCancelledDialogAnswersNothing()
    {
        // Rejecting the real dialog must produce an empty string, the same result as a queued
        // empty name.
        onNextDialog([](QDialog &dialog) { dialog.reject(); });
        QCOMPARE(FileDialog::getOpenFileName(nullptr, {}, "Excel (*.xlsx)"), QString());
    }
};

QTEST_MAIN(TestFileDialog)
#include "tst_file_dialog.moc"
