/*
 * Runs pdftotext with its output sent to standard output and waits up to a minute. It splits the
 * UTF-8 text on form feeds into pages. A timeout, crash or nonzero exit gives an empty list.
 */
#include "tests/support/widgets/pdf_readback.h"

#include <QProcess>

QStringList readPdfPages(const QString &file)
{
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-layout", "-enc", "UTF-8", file, "-"});
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitStatus() != QProcess::NormalExit ||
        pdftotext.exitCode() != 0)
        return {};
    // Pages end with a form feed.
    QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\f');
    // The form feed after the last page leaves a blank piece behind it, which is dropped.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}
