#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace pelvo::ui {

class DataGrid;

// The lists' "Yazdır": the print preview of a grid as the user sees it, from which the user
// prints or saves a PDF. The pages are made with a progress dialog the user can cancel,
// which closes the preview; a print into a file that is cancelled leaves no file.
class PrintPreview {
public:
    static void show(QWidget *parent, const DataGrid &grid);

    // Test seam: queued answers stand, in order, for what the user does in the next
    // previews instead of showing them: a path prints the pages into that PDF file, as
    // printing to a file from the preview does; an empty path closes the preview. Each
    // preview answered this way is recorded by the name of its list. With an empty queue
    // the preview is shown.
    static void setNextAnswer(const QString &pdfPath);
    static int pendingAnswers();
    static QStringList answeredPreviews();
    static void resetTestAnswers();
};

} // namespace pelvo::ui
