/*
 * Prints a grid's content into a PDF written through a QSaveFile, so the target file is replaced
 * only when printing reports Written and the commit succeeds.
 */
#include "ui/print/grid_pdf.h"

#include "ui/print/grid_print_content.h"
#include "ui/print/grid_printer.h"

#include <QPdfWriter>
#include <QSaveFile>

namespace pelvo::ui {

ExportResult writeGridPdf(const DataGrid &grid, const QString &filePath, const ExportProgress &progress)
{
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly))
        return {ExportResult::Status::Failed, QStringLiteral("Dosya oluşturulamadı.")};
    const GridPrintContent content(grid);
    const PrintHeading heading = printHeading(grid);
    ExportResult result;
    {
        QPdfWriter writer(&file);
        writer.setTitle(heading.listName);
        choosePageLayout(content, writer);
        result = printGrid(content, heading, writer, progress);
    }
    if (result.status != ExportResult::Status::Written) {
        // A cancelled or failed printout discards the partial file, and printGrid's result is
        // returned unchanged.
        file.cancelWriting();
        return result;
    }
    if (!file.commit())
        return {ExportResult::Status::Failed, file.errorString()};
    return result;
}

} // namespace pelvo::ui
