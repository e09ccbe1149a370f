/*
 * Shows a grid's print preview and makes its pages through a cancellable progress dialog, unless a
 * test has queued answers; then each call takes the next queued path and prints straight into that
 * PDF, or does nothing for an empty path. Both ways build the content and heading once from the
 * grid, choose the page layout, and send the pages through printWithProgress into printGrid. A
 * cancelled print into a PDF file has its file removed, and a failed one is reported. The answer
 * queue and the record of answered list names live in one function-local static that all the
 * static members share.
 */
#include "ui/print/print_preview.h"

#include "ui/grid/data_grid.h"
#include "ui/messages.h"
#include "ui/print/grid_print_content.h"
#include "ui/print/grid_printer.h"

#include <QApplication>
#include <QFile>
#include <QPaintEngine>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QQueue>

namespace pelvo::ui {

namespace {

// Paths still waiting to answer previews, in order, and the list names of the previews already
// answered.
struct TestAnswers {
    QQueue<QString> queue;
    QStringList answered;
};

// A function-local static, built on first use and shared by show and the test members.
TestAnswers &testAnswers()
{
    static TestAnswers answers;
    return answers;
}

// Prints onto `printer` with a progress dialog that shows itself when the pages take
// longer than a moment; the window answers meanwhile.
ExportResult printWithProgress(QWidget *parent, const GridPrintContent &content, const PrintHeading &heading,
                               QPrinter &printer)
{
    // A range of 0 to 0 shows a busy indicator until the first callback sets the real page count.
    QProgressDialog progressDialog(QStringLiteral("Sayfalar hazırlanıyor..."), QStringLiteral("İptal"), 0, 0, parent);
    progressDialog.setWindowModality(Qt::WindowModal);
    progressDialog.setMinimumDuration(500);
    // The maximum is set on every call because only printGrid knows the total. processEvents lets
    // the window repaint and the cancel button be clicked, and returning false makes printGrid
    // stop with Cancelled.
    const ExportResult result = printGrid(content, heading, printer, [&progressDialog](int done, int total) {
        progressDialog.setMaximum(total);
        progressDialog.setValue(done);
        QApplication::processEvents();
        return !progressDialog.wasCanceled();
    });
    // Hides the dialog whether the print finished, was cancelled or failed.
    progressDialog.reset();
    return result;
}

// A print into a PDF file that did not finish leaves no half file. The preview's own pages
// are pictures, never a file.
void removeUnfinishedFile(QPrinter &printer)
{
    // The Picture engine means the pages are only being drawn for the preview. Only a PDF print
    // with a file name is removed.
    if (printer.paintEngine()->type() != QPaintEngine::Picture && printer.outputFormat() == QPrinter::PdfFormat &&
        !printer.outputFileName().isEmpty())
        QFile::remove(printer.outputFileName());
}

void answerFromTest(QWidget *parent, const GridPrintContent &content, const PrintHeading &heading,
                    const QString &pdfPath)
{
    // An empty path stands for the user closing the preview: nothing is printed, though show has
    // already recorded the list name.
    if (pdfPath.isEmpty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
    printer.setDocName(heading.listName);
    choosePageLayout(content, printer);
    const ExportResult result = printWithProgress(parent, content, heading, printer);
    // A Written result needs nothing more. A failed print is reported with the path it was meant
    // for.
    if (result.status == ExportResult::Status::Cancelled)
        removeUnfinishedFile(printer);
    else if (result.status == ExportResult::Status::Failed)
        Messages::showFileError(parent, pdfPath, result.error);
}

} // namespace

void PrintPreview::show(QWidget *parent, const DataGrid &grid)
{
    const GridPrintContent content(grid);
    const PrintHeading heading = printHeading(grid);
    TestAnswers &answers = testAnswers();
    // Any queued answer replaces the dialog. The list name is recorded before answering, so an
    // empty-path answer is recorded too.
    if (!answers.queue.isEmpty()) {
        answers.answered.append(heading.listName);
        answerFromTest(parent, content, heading, answers.queue.dequeue());
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(heading.listName);
    choosePageLayout(content, printer);
    // The layout is chosen before the dialog opens, so the preview starts in that orientation.
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("printPreview"));
    // paintRequested can come more than once, for each redraw of the preview and for the print
    // itself. The lambda holds content and heading by reference, and both outlive it because exec
    // blocks here.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter *target) {
        const ExportResult result = printWithProgress(&dialog, content, heading, *target);
        if (result.status == ExportResult::Status::Written)
            return;
        removeUnfinishedFile(*target);
        if (result.status == ExportResult::Status::Failed)
            Messages::showError(&dialog, result.error);
        // What is left of the pages is no use: the preview closes.
        QMetaObject::invokeMethod(&dialog, &QDialog::reject, Qt::QueuedConnection);
    });
    dialog.exec();
}

// Each call answers one later show, first in, first out.
void PrintPreview::setNextAnswer(const QString &pdfPath) { testAnswers().queue.enqueue(pdfPath); }

int PrintPreview::pendingAnswers() { return int(testAnswers().queue.size()); }

QStringList PrintPreview::answeredPreviews() { return testAnswers().answered; }

// Clears both the waiting answers and the record, so earlier calls cannot leak into the next test.
void PrintPreview::resetTestAnswers()
{
    testAnswers().queue.clear();
    testAnswers().answered.clear();
}

} // namespace pelvo::ui
