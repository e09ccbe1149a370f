#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace pelvo::ui {

// Every open and save dialog of the program goes through here, so that tests can answer
// them without a screen, as they answer message boxes.
class FileDialog {
public:
    enum class Mode { Open, Save };

    // What a dialog asked (or would have asked, when a test answered it).
    struct Asked {
        Mode mode = Mode::Open;
        QString caption;
        QString nameFilter;
    };

    // The existing file the user chose; empty when the user cancelled. An empty caption
    // leaves the toolkit's own title.
    static QString getOpenFileName(QWidget *parent, const QString &caption, const QString &nameFilter);
    // Where the user chose to save; empty when the user cancelled. A name typed without an
    // extension gets `defaultSuffix`, or the extension of the filter the user chose, which
    // `selectedFilter` receives.
    static QString getSaveFileName(QWidget *parent, const QString &caption, const QString &nameFilter,
                                   const QString &defaultSuffix, QString *selectedFilter = nullptr);

    // Test seam: queued names are given, in order, to the next dialogs instead of showing
    // them (an empty name stands for the user cancelling); each dialog answered this way is
    // recorded. With an empty queue a dialog is shown. `selectedFilter` is the filter the
    // user chose; empty: the first one, where the dialog starts.
    static void setNextFileName(const QString &fileName, const QString &selectedFilter = {});
    static int pendingFileNames();
    static QList<Asked> answeredDialogs();
    static void resetTestAnswers();
};

} // namespace pelvo::ui
