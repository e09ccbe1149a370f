#pragma once

#include "ui/export/grid_export.h"

#include <QDate>
#include <QString>

class QPagedPaintDevice;

namespace pelvo::ui {

class DataGrid;
class GridPrintContent;

// What stands above and below every printed page besides the list itself.
struct PrintHeading {
    QString companyTitle;
    QString listName;
    QDate date;
};

// The title of the company the user works in, printed atop every list; set at login.
void setPrintedCompanyTitle(const QString &title);
// The company's title, the grid's list name and today's date by the program's clock.
PrintHeading printHeading(const DataGrid &grid);

// Margins of 10 mm, and landscape when the columns at their screen widths need more
// room than a portrait page gives; portrait otherwise.
void choosePageLayout(const GridPrintContent &content, QPagedPaintDevice &device);

// Prints the content on the device's pages: the heading and the captions atop every page,
// the columns' widths scaled to the page's width, texts too long for their cell cut with
// an ellipsis, the footer figures after the last row, and the date and "Sayfa N / M" at
// the foot of every page. `progress` is asked (pages done, pages) before every page; false
// stops the printing (Cancelled). Failed when the device cannot be painted on.
ExportResult printGrid(const GridPrintContent &content, const PrintHeading &heading, QPagedPaintDevice &device,
                       const ExportProgress &progress = {});

} // namespace pelvo::ui
