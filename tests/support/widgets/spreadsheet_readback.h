#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Opens a spreadsheet file in LibreOffice (headless) and reads its first sheet back as rows
// of cells: the raw values, or the texts the cells show when `asShown`. `workFolder` holds
// LibreOffice's profile and the converted file. Empty when LibreOffice could not read it.
QList<QStringList> readSpreadsheet(const QString &soffice, const QString &file, const QString &workFolder,
                                   bool asShown = false);
