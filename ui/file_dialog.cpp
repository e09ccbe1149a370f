#include "ui/file_dialog.h"

#include <QFileDialog>
#include <QQueue>

namespace pelvo::ui {

namespace {

struct TestAnswers {
    QQueue<QString> queue;
    QList<FileDialog::Asked> answered;
};

TestAnswers &testAnswers()
{
    static TestAnswers answers;
    return answers;
}

QString runDialog(QWidget *parent, const FileDialog::Asked &asked, const QString &defaultSuffix)
{
    QFileDialog dialog(parent);
    if (!asked.caption.isEmpty())
        dialog.setWindowTitle(asked.caption);
    if (asked.mode == FileDialog::Mode::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(defaultSuffix);
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    dialog.setNameFilter(asked.nameFilter);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString ask(QWidget *parent, const FileDialog::Asked &asked, const QString &defaultSuffix = {})
{
    TestAnswers &answers = testAnswers();
    if (answers.queue.isEmpty())
        return runDialog(parent, asked, defaultSuffix);
    answers.answered.append(asked);
    return answers.queue.dequeue();
}

} // namespace

QString FileDialog::getOpenFileName(QWidget *parent, const QString &caption, const QString &nameFilter)
{
    return ask(parent, {Mode::Open, caption, nameFilter});
}

QString FileDialog::getSaveFileName(QWidget *parent, const QString &caption, const QString &nameFilter,
                                    const QString &defaultSuffix)
{
    return ask(parent, {Mode::Save, caption, nameFilter}, defaultSuffix);
}

void FileDialog::setNextFileName(const QString &fileName) { testAnswers().queue.enqueue(fileName); }

int FileDialog::pendingFileNames() { return int(testAnswers().queue.size()); }

QList<FileDialog::Asked> FileDialog::answeredDialogs() { return testAnswers().answered; }

void FileDialog::resetTestAnswers()
{
    testAnswers().queue.clear();
    testAnswers().answered.clear();
}

} // namespace pelvo::ui
