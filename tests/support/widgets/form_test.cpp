/*
 * Clears and checks the queued answers that message boxes, file dialogs and print previews take in
 * tests, and acts on the next modal dialog once it shows. onNextDialog polls every 10 ms from a
 * timer owned by the application. It must therefore be called before the code under test opens the
 * dialog and blocks in that dialog's event loop.
 */
#include "tests/support/widgets/form_test.h"

#include "ui/file_dialog.h"
#include "ui/messages.h"
#include "ui/print/print_preview.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

namespace pelvo::test {

void FormTest::clearAnswers()
{
    ui::Messages::resetTestAnswers();
    ui::FileDialog::resetTestAnswers();
    ui::PrintPreview::resetTestAnswers();
}

void FormTest::verifyAnswersUsed()
{
    const int messages = ui::Messages::pendingAnswers();
    const int fileNames = ui::FileDialog::pendingFileNames();
    const int previews = ui::PrintPreview::pendingAnswers();
    clearAnswers(); // one test's leftovers must not answer the next one's boxes
    QVERIFY2(messages == 0 && fileNames == 0 && previews == 0,
             qPrintable(QStringLiteral("left unused: %1 message box answer(s), %2 file name(s), %3 print preview(s)")
                            .arg(messages)
                            .arg(fileNames)
                            .arg(previews)));
}

void onNextDialog(std::function<void(QDialog &)> act)
{
    auto *poll = new QTimer(qApp);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act = std::move(act)] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // When there is no dialog yet, or it is not yet shown, the timer keeps polling; it never
        // stops if no dialog comes.
        if (!dialog || !dialog->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        act(*dialog);
    });
    poll->start();
}

void workNextDialog(std::function<void(QDialog &)> act)
{
    onNextDialog([act = std::move(act)](QDialog &dialog) {
        // The dialog is made the active window first so that key and focus events reach it. If
        // act() leaves it open, reject() closes it so the code under test returns.
        QApplication::setActiveWindow(&dialog);
        if (QTest::qWaitForWindowActive(&dialog))
            act(dialog);
        else
            QTest::qFail("the dialog did not become the active window", __FILE__, __LINE__);
        if (dialog.isVisible())
            dialog.reject();
    });
}

} // namespace pelvo::test
