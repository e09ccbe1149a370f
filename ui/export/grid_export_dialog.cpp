/*
 * Joins the save dialog, the choice between spreadsheet and PDF, and a cancellable progress dialog
 * around the two grid writers. The progress callback drives the QProgressDialog from inside the
 * writer, processing events so that its Cancel button can be pressed, and its answer stops the
 * export. Failures go to the file error message; a cancellation or success shows nothing.
 */
#include "ui/export/grid_export_dialog.h"

#include "ui/export/grid_export.h"
#include "ui/file_dialog.h"
#include "ui/messages.h"
#include "ui/print/grid_pdf.h"

#include <QApplication>
#include <QFileInfo>
#include <QProgressDialog>

namespace pelvo::ui {

namespace {

const QString kExcelFilter = QStringLiteral("Microsoft Excel Belgesi (*.xlsx)");
const QString kPdfFilter = QStringLiteral("PDF Belgesi (*.pdf)");

// The typed extension decides the kind of file; a name without one takes the chosen
// filter's kind and extension.
bool choosePdf(QString &fileName, const QString &selectedFilter)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == u"pdf")
        return true;
    if (suffix == u"xlsx")
        return false;
    // E.g. "rapor" with the PDF filter becomes "rapor.pdf", while "rapor.txt" keeps its name and
    // is written as the chosen filter's kind.
    const bool pdf = selectedFilter == kPdfFilter;
    if (suffix.isEmpty())
        fileName += pdf ? QStringLiteral(".pdf") : QStringLiteral(".xlsx");
    return pdf;
}

} // namespace

void exportGridWithDialog(QWidget *parent, DataGrid &grid)
{
    QString selectedFilter;
    QString fileName = FileDialog::getSaveFileName(parent, {}, kExcelFilter + u";;" + kPdfFilter,
                                                   QStringLiteral("xlsx"), &selectedFilter);
    if (fileName.isEmpty())
        return;
    const bool pdf = choosePdf(fileName, selectedFilter);
    // Shows itself only when the export takes longer than a moment.
    QProgressDialog progressDialog(pdf ? QStringLiteral("PDF'e aktarılıyor...")
                                       : QStringLiteral("Excel'e aktarılıyor..."),
                                   QStringLiteral("İptal"), 0, 0, parent);
    progressDialog.setWindowModality(Qt::WindowModal);
    progressDialog.setMinimumDuration(500);
    const ExportProgress progress = [&progressDialog](int done, int total) {
        // The maximum is set on every call because only the writer knows the total.
        progressDialog.setMaximum(total);
        progressDialog.setValue(done);
        QApplication::processEvents();
        return !progressDialog.wasCanceled();
    };
    const ExportResult result = pdf ? writeGridPdf(grid, fileName, progress) : exportGrid(grid, fileName, progress);
    // Hides the progress dialog before any error box appears.
    progressDialog.reset();
    if (result.status == ExportResult::Status::Failed)
        Messages::showFileError(parent, fileName, result.error);
}

} // namespace pelvo::ui
