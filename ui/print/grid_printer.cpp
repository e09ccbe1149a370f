/*
 * Lays out and paints a grid's content onto a paged device. choosePageLayout sets margins and
 * orientation first. printGrid then measures a PageGeometry from the device and uses a PagePainter
 * to draw each page's header, lines and footer. Lines are cut into pages of a fixed count, and
 * footer figures take one extra line after the last row. The company title is kept in a static set
 * by setPrintedCompanyTitle and copied into every heading.
 */
#include "ui/print/grid_printer.h"

#include "platform/clock.h"
#include "ui/display_format.h"
#include "ui/grid/data_grid.h"
#include "ui/print/grid_print_content.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace pelvo::ui {

namespace {

QString &companyTitle()
{
    static QString title;
    return title;
}

// A font with every Turkish letter, embedded into the PDF, so that the pages read the same
// on a machine that lacks it.
QFont printFont(qreal points, bool bold = false)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Screen columns are measured in pixels at 96 per inch; pages in points, 72 per inch.
constexpr qreal kPointsPerScreenPixel = 0.75;
constexpr qreal kCellPadding = 2; // points

// Columns squeezed onto the page take a smaller type, down to what still reads well.
qreal textPoints(const GridPrintContent &content, const QPagedPaintDevice &device)
{
    constexpr qreal normal = 8;
    constexpr qreal smallest = 6;
    const qreal needed = content.screenWidth() * kPointsPerScreenPixel;
    const qreal room = device.pageLayout().paintRect(QPageLayout::Point).width();
    // For example, columns 1000 px wide need 750 pt. On a 538 pt paint width the type becomes 8 ×
    // 538 / 750 ≈ 5.7, which is then raised to the 6 pt floor.
    return needed > room ? std::max(smallest, normal * room / needed) : normal;
}

// Where everything goes on a page, in the device's pixels.
class PageGeometry {
public:
    PageGeometry(const GridPrintContent &content, QPagedPaintDevice &device)
        : unit(device.logicalDpiY() / 72.0), body(printFont(textPoints(content, device))),
          bold(printFont(textPoints(content, device), true)), title(printFont(11, true)), subtitle(printFont(9, true)),
          bodyMetrics(body, &device), boldMetrics(bold, &device), titleMetrics(title, &device),
          subtitleMetrics(subtitle, &device)
    {
        const QRect paint = device.pageLayout().paintRectPixels(device.logicalDpiX());
        width = paint.width();
        // A line is the body font's height plus a quarter, rounded up to whole pixels.
        lineHeight = std::ceil(bodyMetrics.height() * 1.25);
        // The header holds the title and subtitle, a 4-point gap, the caption line and 1 point
        // under the rule drawn beneath it.
        headerHeight = titleMetrics.height() + subtitleMetrics.height() + 4 * unit + lineHeight + unit;
        footerHeight = lineHeight + 2 * unit;
        // At least one line fits on each page even when the header and footer fill it, so the page
        // count stays finite.
        linesPerPage = std::max(1, int((paint.height() - headerHeight - footerHeight) / lineHeight));
        footerTop = paint.height() - footerHeight;

        // Columns keep their screen proportions but together span the full paint width. A zero
        // total width falls back to a scale of 1 instead of dividing by zero.
        const qreal scale = content.screenWidth() > 0 ? width / content.screenWidth() : 1;
        qreal x = 0;
        for (const GridPrintContent::Column &column : content.columns()) {
            const qreal columnWidth = column.column.width * scale;
            // Each cell is inset by the padding on both sides, so text does not run into the next
            // column.
            cells.push_back({x + kCellPadding * unit, columnWidth - 2 * kCellPadding * unit, column.alignment});
            x += columnWidth;
        }
    }

    struct Cell {
        qreal left;
        qreal width;
        Qt::Alignment alignment;
    };

    qreal unit;
    QFont body, bold, title, subtitle;
    QFontMetricsF bodyMetrics, boldMetrics, titleMetrics, subtitleMetrics;
    qreal width = 0;
    qreal lineHeight = 0;
    qreal headerHeight = 0;
    qreal footerHeight = 0;
    qreal footerTop = 0;
    int linesPerPage = 1;
    std::vector<Cell> cells;
};

class PagePainter {
public:
    PagePainter(QPainter &painter, const PageGeometry &geometry)
        : m_painter(painter), m_page(geometry), m_fitted(geometry.cells.size())
    {
    }

    // Text on the baseline of the line whose top is `top`, cut to the cell's width.
    void cellText(const PageGeometry::Cell &cell, qreal top, const QString &text, const QFontMetricsF &metrics)
    {
        if (!text.isEmpty())
            place(cell, top, fit(text, cell.width, metrics), metrics);
    }

    // A row's cell: the same texts come back row after row (dates, plates, positions), and
    // measuring them anew would cost about as much as writing them.
    void rowCell(size_t column, qreal top, const QString &text)
    {
        if (text.isEmpty())
            return;
        // There is one cache per column, because each text is fitted to that column's width.
        QHash<QString, Fitted> &known = m_fitted[column];
        auto found = known.constFind(text);
        if (found == known.cend()) {
            // The cache is dropped whole once it holds 50000 texts, which bounds its memory on
            // long lists with many distinct values.
            if (known.size() >= kMostKnownTexts)
                known.clear();
            found = known.insert(text, fit(text, m_page.cells[column].width, m_page.bodyMetrics));
        }
        place(m_page.cells[column], top, *found, m_page.bodyMetrics);
    }

    qreal baseline(const QFontMetricsF &metrics) const
    {
        // The font's height is centred in the line, and the result is the baseline's offset from
        // the line's top.
        return (m_page.lineHeight - metrics.height()) / 2 + metrics.ascent();
    }

    void header(const GridPrintContent &content, const PrintHeading &heading)
    {
        m_painter.setFont(m_page.title);
        m_painter.drawText(QPointF(0, m_page.titleMetrics.ascent()), heading.companyTitle);
        m_painter.setFont(m_page.subtitle);
        m_painter.drawText(QPointF(0, m_page.titleMetrics.height() + m_page.subtitleMetrics.ascent()),
                           heading.listName);
        // Captions sit 4 points below the subtitle, and the rule under them ends the space that
        // headerHeight reserves.
        const qreal captionsTop = m_page.titleMetrics.height() + m_page.subtitleMetrics.height() + 4 * m_page.unit;
        m_painter.setFont(m_page.bold);
        for (size_t c = 0; c < content.columns().size(); ++c)
            cellText(m_page.cells[c], captionsTop, content.columns()[c].column.caption, m_page.boldMetrics);
        const qreal rule = captionsTop + m_page.lineHeight;
        m_painter.drawLine(QPointF(0, rule), QPointF(m_page.width, rule));
        // The body font is left set, which rowCell relies on because it never sets a font itself.
        m_painter.setFont(m_page.body);
    }

    void row(const GridPrintContent &content, int line, qreal top)
    {
        for (size_t c = 0; c < content.columns().size(); ++c)
            rowCell(c, top, content.cellText(line, int(c)));
    }

    void groupRow(const QString &text, qreal top)
    {
        m_painter.fillRect(QRectF(0, top, m_page.width, m_page.lineHeight), QColor(225, 225, 225));
        m_painter.setFont(m_page.bold);
        // A group's text spans the whole page width rather than a single column.
        cellText({kCellPadding * m_page.unit, m_page.width, Qt::AlignLeft}, top, text, m_page.boldMetrics);
        m_painter.setFont(m_page.body);
    }

    void figures(const GridPrintContent &content, qreal top)
    {
        m_painter.drawLine(QPointF(0, top), QPointF(m_page.width, top));
        m_painter.setFont(m_page.bold);
        for (size_t c = 0; c < content.columns().size(); ++c)
            cellText(m_page.cells[c], top, content.columns()[c].figure, m_page.boldMetrics);
        m_painter.setFont(m_page.body);
    }

    void footer(const PrintHeading &heading, int page, int pages)
    {
        const qreal top = m_page.footerTop + 2 * m_page.unit;
        m_painter.drawLine(QPointF(0, m_page.footerTop), QPointF(m_page.width, m_page.footerTop));
        const PageGeometry::Cell whole{0, m_page.width, Qt::AlignLeft};
        // The date at the left and the page number at the right share the same line across the
        // full width.
        cellText(whole, top, formatDate(heading.date), m_page.bodyMetrics);
        cellText({0, m_page.width, Qt::AlignRight}, top, QStringLiteral("Sayfa %1 / %2").arg(page).arg(pages),
                 m_page.bodyMetrics);
    }

private:
    struct Fitted {
        QString shown;
        qreal advance;
    };
    static constexpr qsizetype kMostKnownTexts = 50000; // per column

    static Fitted fit(const QString &text, qreal width, const QFontMetricsF &metrics)
    {
        const qreal advance = metrics.horizontalAdvance(text);
        if (advance <= width)
            return {text, advance};
        // Text wider than the cell is cut at the right with an ellipsis. The shortened text is
        // measured again, so alignment uses its real width.
        const QString shown = metrics.elidedText(text, Qt::ElideRight, width);
        return {shown, metrics.horizontalAdvance(shown)};
    }

    void place(const PageGeometry::Cell &cell, qreal top, const Fitted &fitted, const QFontMetricsF &metrics)
    {
        qreal x = cell.left;
        // Right and centred alignments shift by the space the text leaves, and any other alignment
        // starts at the cell's left edge.
        if (cell.alignment & Qt::AlignRight)
            x += cell.width - fitted.advance;
        else if (cell.alignment & Qt::AlignHCenter)
            x += (cell.width - fitted.advance) / 2;
        m_painter.drawText(QPointF(x, top + baseline(metrics)), fitted.shown);
    }

    QPainter &m_painter;
    const PageGeometry &m_page;
    std::vector<QHash<QString, Fitted>> m_fitted; // by column
};

} // namespace

void setPrintedCompanyTitle(const QString &title) { companyTitle() = title; }

PrintHeading printHeading(const DataGrid &grid)
{
    // The list name is the grid's accessible name, and the date comes from the program's clock.
    return {companyTitle(), grid.accessibleName(), platform::Clock::today()};
}

void choosePageLayout(const GridPrintContent &content, QPagedPaintDevice &device)
{
    // Margins are set before the paint rect is read, because the width test below depends on them.
    device.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    device.setPageOrientation(QPageLayout::Portrait);
    const qreal portraitWidth = device.pageLayout().paintRect(QPageLayout::Point).width();
    // Landscape is chosen only when the columns overflow portrait at their screen scale.
    // textPoints then shrinks the type for whatever still overflows.
    if (content.screenWidth() * kPointsPerScreenPixel > portraitWidth)
        device.setPageOrientation(QPageLayout::Landscape);
}

ExportResult printGrid(const GridPrintContent &content, const PrintHeading &heading, QPagedPaintDevice &device,
                       const ExportProgress &progress)
{
    QPainter painter;
    if (!painter.begin(&device))
        return {ExportResult::Status::Failed, QStringLiteral("Sayfalar oluşturulamadı.")};
    const PageGeometry geometry(content, device);
    PagePainter pagePainter(painter, geometry);
    // The figures take a line after the last row, on a page of their own if need be.
    const int lines = content.lineCount() + (content.hasFigures() ? 1 : 0);
    // This is ceiling division, so 95 lines at 40 per page make 3 pages. An empty list still
    // prints one page with its header and footer.
    const int pages = std::max(1, (lines + geometry.linesPerPage - 1) / geometry.linesPerPage);
    for (int page = 0; page < pages; ++page) {
        // progress is asked before each page with the number of pages done so far. If it returns
        // false, the painter is ended and Cancelled is returned.
        if (progress && !progress(page, pages)) {
            painter.end();
            return {ExportResult::Status::Cancelled, {}};
        }
        if (page > 0)
            device.newPage();
        painter.setFont(geometry.body);
        pagePainter.header(content, heading);
        qreal top = geometry.headerHeight;
        const int first = page * geometry.linesPerPage;
        const int last = std::min(lines, first + geometry.linesPerPage);
        for (int line = first; line < last; ++line, top += geometry.lineHeight) {
            // The line index equal to lineCount is the extra figures line counted above.
            if (line == content.lineCount())
                pagePainter.figures(content, top);
            else if (content.isGroupLine(line))
                pagePainter.groupRow(content.groupText(line), top);
            else
                pagePainter.row(content, line, top);
        }
        pagePainter.footer(heading, page + 1, pages);
    }
    // A final call with pages done out of pages reports completion and can still cancel.
    if (progress && !progress(pages, pages)) {
        painter.end();
        return {ExportResult::Status::Cancelled, {}};
    }
    if (!painter.end())
        return {ExportResult::Status::Failed, QStringLiteral("Sayfalar yazılamadı.")};
    return {};
}

} // namespace pelvo::ui
