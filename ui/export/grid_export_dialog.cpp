#include "ui/export/grid_export_dialog.h"

#include "ui/export/grid_export.h"
#include "ui/messages.h"

#include <QApplication>
#include <QFileDialog>
#include <QProgressDialog>

#include <optional>

namespace pelvo::ui {

namespace {

std::optional<QString> &nextFileName()
{
    static std::optional<QString> name;
    return name;
}

QString askFileName(QWidget *parent)
{
    if (std::optional<QString> &next = nextFileName(); next) {
        const QString name = *next;
        next.reset();
        return name;
    }
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("Microsoft Excel Belgesi (*.xlsx)"));
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

void setNextExportFileName(const QString &fileName) { nextFileName() = fileName; }

void exportGridWithDialog(QWidget *parent, DataGrid &grid)
{
    const QString fileName = askFileName(parent);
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
