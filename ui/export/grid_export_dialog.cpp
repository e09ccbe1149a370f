#include "ui/export/grid_export_dialog.h"

#include "ui/export/grid_export.h"
#include "ui/file_dialog.h"
#include "ui/messages.h"

#include <QApplication>
#include <QProgressDialog>

namespace pelvo::ui {

void exportGridWithDialog(QWidget *parent, DataGrid &grid)
{
    const QString fileName = FileDialog::getSaveFileName(parent, {}, QStringLiteral("Microsoft Excel Belgesi (*.xlsx)"),
                                                         QStringLiteral("xlsx"));
    if (fileName.isEmpty())
        return;
    // Shows itself only when the export takes longer than a moment.
    QProgressDialog progressDialog(QStringLiteral("Excel'e aktarılıyor..."), QStringLiteral("İptal"), 0, 0, parent);
    progressDialog.setWindowModality(Qt::WindowModal);
    progressDialog.setMinimumDuration(500);
    const ExportResult result = exportGrid(grid, fileName, [&progressDialog](int done, int total) {
        progressDialog.setMaximum(total);
        progressDialog.setValue(done);
        QApplication::processEvents();
        return !progressDialog.wasCanceled();
    });
    progressDialog.reset();
    if (result.status == ExportResult::Status::Failed)
        Messages::showFileError(parent, fileName, result.error);
}

} // namespace pelvo::ui
