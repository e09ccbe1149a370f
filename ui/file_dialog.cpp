/*
 * Sends every open and save dialog through ask(), which either takes the next queued test answer
 * or shows a real QFileDialog. The queue and the list of answered dialogs sit in one
 * function-local static. All callers share it, and it keeps its contents until resetTestAnswers()
 * empties both. A test must queue its answer before the call it means to answer. Only dialogs
 * answered from the queue are recorded.
 */
#include "ui/file_dialog.h"

#include <QFileDialog>
#include <QQueue>

namespace pelvo::ui {

namespace {

struct Answer {
    QString fileName;
    QString selectedFilter;
};

struct TestAnswers {
    QQueue<Answer> queue;
    QList<FileDialog::Asked> answered;
};

TestAnswers &testAnswers()
{
    static TestAnswers answers;
    return answers;
}

// "PDF Belgesi (*.pdf)" → "pdf".
QString filterSuffix(const QString &filter)
{
    // The suffix is the text after "(*." up to the closing parenthesis or the first blank. For
    // "PDF (*.pdf)": star is 4, mid(7) is "pdf)", and the part before ')' is "pdf". "Tablo (*.xlsx
    // *.xls)" gives "xlsx". A filter without "(*." gives an empty suffix.
    const qsizetype star = filter.indexOf(QStringLiteral("(*."));
    return star < 0 ? QString() : filter.mid(star + 3).section(QLatin1Char(')'), 0, 0).section(QLatin1Char(' '), 0, 0);
}

Answer runDialog(QWidget *parent, const FileDialog::Asked &asked, const QString &defaultSuffix)
{
    // The dialog lives on the stack and is freed on return; exec() blocks until the user closes
    // it.
    QFileDialog dialog(parent);
    if (!asked.caption.isEmpty())
        dialog.setWindowTitle(asked.caption);
    if (asked.mode == FileDialog::Mode::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // The given suffix holds until the user picks another filter. From then on the lambda
        // replaces it with that filter's extension.
        dialog.setDefaultSuffix(defaultSuffix);
        // A name typed without an extension takes the one of the kind of file chosen.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog](const QString &filter) { dialog.setDefaultSuffix(filterSuffix(filter)); });
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    dialog.setNameFilter(asked.nameFilter);
    // Cancelling, or accepting with no file, gives an empty Answer: both the name and the filter
    // are empty.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // Only the first selected file is returned, together with the filter shown when the user
    // accepted.
    return {dialog.selectedFiles().constFirst(), dialog.selectedNameFilter()};
}

Answer ask(QWidget *parent, const FileDialog::Asked &asked, const QString &defaultSuffix = {})
{
    TestAnswers &answers = testAnswers();
    if (answers.queue.isEmpty())
        return runDialog(parent, asked, defaultSuffix);
    // The dialog is recorded before the answer is taken. So answeredDialogs() lists every dialog
    // answered this way, in order, including those answered with an empty name. On this path
    // defaultSuffix is not used.
    answers.answered.append(asked);
    Answer answer = answers.queue.dequeue();
    // A missing filter becomes the first entry of the ";;" list, where a real dialog starts: "PDF
    // (*.pdf);;Excel (*.xlsx)" gives "PDF (*.pdf)".
    if (answer.selectedFilter.isEmpty())
        answer.selectedFilter = asked.nameFilter.section(QStringLiteral(";;"), 0, 0);
    return answer;
}

} // namespace

QString FileDialog::getOpenFileName(QWidget *parent, const QString &caption, const QString &nameFilter)
{
    return ask(parent, {Mode::Open, caption, nameFilter}).fileName;
}

QString FileDialog::getSaveFileName(QWidget *parent, const QString &caption, const QString &nameFilter,
                                    const QString &defaultSuffix, QString *selectedFilter)
{
    const Answer answer = ask(parent, {Mode::Save, caption, nameFilter}, defaultSuffix);
    if (selectedFilter)
        *selectedFilter = answer.selectedFilter;
    return answer.fileName;
}

void FileDialog::setNextFileName(const QString &fileName, const QString &selectedFilter)
{
    testAnswers().queue.enqueue({fileName, selectedFilter});
}

int FileDialog::pendingFileNames() { return int(testAnswers().queue.size()); }

QList<FileDialog::Asked> FileDialog::answeredDialogs() { return testAnswers().answered; }

void FileDialog::resetTestAnswers()
{
    testAnswers().queue.clear();
    testAnswers().answered.clear();
}

} // namespace pelvo::ui
