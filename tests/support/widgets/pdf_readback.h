#pragma once

#include <QString>
#include <QStringList>

// Reads a PDF file's text back with poppler's pdftotext, keeping the layout (columns stay
// side by side on their lines): one entry per page. Empty when the file could not be read.
QStringList readPdfPages(const QString &file);
