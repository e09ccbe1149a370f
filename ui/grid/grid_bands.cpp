/*
 * Builds a three-band table from three views over one model. This view scrolls and holds every
 * column, while two overlay views, laid over its left and right edges, show only their band's
 * columns. All three share one selection model and one vertical scroll position. A section resized
 * or moved in any header is copied to the others, and m_syncing keeps those copied changes from
 * echoing back. setColumnBands gives each column its band and place, after which placeOverlays
 * sizes the overlays from their columns' widths and emits columnsPlaced.
 */
#include "ui/grid/grid_bands.h"

#include "ui/grid/grid_header.h"

#include <QScrollBar>

namespace pelvo::ui {

BandedTableView::BandedTableView(QWidget *parent)
    : GridTableView(parent), m_left(new GridTableView(this)), m_right(new GridTableView(this))
{
    m_right->setPaintsGroupText(false);
    for (GridTableView *overlay : {m_left, m_right}) {
        overlay->setFrameStyle(QFrame::NoFrame);
        overlay->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        overlay->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Keys always reach the scrolling view, which keeps its current cell in sight.
        overlay->setFocusProxy(this);
        // Putting the viewport under each overlay keeps the overlays drawn above the rows they
        // cover.
        viewport()->stackUnder(overlay);
        // The scroll positions are tied both ways, so wheel scrolling over an overlay moves all
        // three views. setValue with an unchanged value emits nothing, which ends the round trip.
        connect(overlay->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
                &QAbstractSlider::setValue);
        connect(verticalScrollBar(), &QAbstractSlider::valueChanged, overlay->verticalScrollBar(),
                &QAbstractSlider::setValue);
    }
    for (GridTableView *view : views()) {
        QHeaderView *header = view->horizontalHeader();
        connect(header, &QHeaderView::sectionResized, this, [this](int column, int, int size) {
            // Hiding a section shrinks it to 0 first (before it counts as hidden): that is
            // no new width.
            if (size > 0)
                syncSectionSize(column, size);
        });
        // The header is captured so the new visual order is read from the header the user dragged
        // in.
        connect(header, &QHeaderView::sectionMoved, this, [this, header] { headerSectionMoved(header); });
    }
    // Sideways scrolling changes where middle-band columns stand on screen, so it is announced as
    // a new placement too.
    connect(horizontalScrollBar(), &QAbstractSlider::valueChanged, this, &BandedTableView::columnsPlaced);
}

GridTableView *BandedTableView::bandView(Band band) const
{
    switch (band) {
    case Band::Left:
        return m_left;
    case Band::Right:
        return m_right;
    case Band::Middle:
        break;
    }
    // The middle band is this view itself; const_cast lets a const method hand it out like the
    // overlays.
    return const_cast<BandedTableView *>(this);
}

std::vector<GridTableView *> BandedTableView::views() const
{
    return {bandView(Band::Left), bandView(Band::Middle), bandView(Band::Right)};
}

void BandedTableView::setModel(QAbstractItemModel *model)
{
    GridTableView::setModel(model);
    m_left->setModel(model);
    m_right->setModel(model);
    // The overlays take this view's selection model, so a row selected in any band is selected in
    // all three.
    m_left->setSelectionModel(selectionModel());
    m_right->setSelectionModel(selectionModel());
}

void BandedTableView::setSelectionModel(QItemSelectionModel *selection)
{
    GridTableView::setSelectionModel(selection);
    // setModel() passes through here before the fixed bands have the model.
    for (GridTableView *overlay : {m_left, m_right}) {
        // An overlay over another model is skipped, because a view refuses a selection model built
        // for a different model.
        if (overlay->model() == selection->model())
            overlay->setSelectionModel(selection);
    }
}

void BandedTableView::setColumnBands(const std::vector<Band> &bands, const std::vector<int> &order)
{
    m_bands = bands;
    m_order = order;
    // Each column keeps its present visibility while the overlays hide it again wherever its band
    // has changed.
    for (int column = 0; column < int(bands.size()); ++column)
        setColumnShown(column, isColumnShown(column));
    applyOrder();
    placeOverlays();
}

void BandedTableView::setColumnShown(int column, bool shown)
{
    setColumnHidden(column, !shown);
    // An overlay shows a column only when the column is shown and in that overlay's band. This
    // view keeps every shown column, so the middle band's positions come after the fixed bands'
    // widths.
    m_left->setColumnHidden(column, !shown || bandOf(column) != Band::Left);
    m_right->setColumnHidden(column, !shown || bandOf(column) != Band::Right);
    // Headers hear of a hidden section only as one resized to 0, before it counts as hidden.
    for (GridTableView *view : views())
        view->gridHeader()->placeEditors();
    placeOverlays();
}

void BandedTableView::setRowHeight(int height)
{
    for (GridTableView *view : views())
        view->verticalHeader()->setDefaultSectionSize(height);
}

void BandedTableView::setAccessibleNames(const QString &listName)
{
    setAccessibleName(listName);
    m_left->setAccessibleName(listName + QStringLiteral(" - sol sabit kolonlar"));
    m_right->setAccessibleName(listName + QStringLiteral(" - sağ sabit kolonlar"));
}

int BandedTableView::bandColumnsWidth(Band band) const
{
    int width = 0;
    for (int column = 0; column < int(m_bands.size()); ++column) {
        // Only this view's hidden state is read; for a fixed band's column it matches that band's
        // overlay.
        if (m_bands[size_t(column)] == band && !isColumnHidden(column))
            width += columnWidth(column);
    }
    return width;
}

int BandedTableView::bandLeft(Band band) const
{
    switch (band) {
    case Band::Left:
        return 0;
    case Band::Middle:
        return bandColumnsWidth(Band::Left);
    case Band::Right:
        break;
    }
    // The right band sits at the right edge, or right after the last column when the
    // columns do not fill the view.
    return std::min(viewport()->width(), horizontalHeader()->length()) - bandColumnsWidth(Band::Right);
}

int BandedTableView::bandWidth(Band band) const
{
    if (band == Band::Middle)
        return std::max(bandLeft(Band::Right) - bandLeft(Band::Middle), 0);
    return bandColumnsWidth(band);
}

int BandedTableView::shownColumnX(int column) const
{
    if (isColumnHidden(column))
        return -1;
    // This view holds the fixed bands' columns too, so its own positions serve the middle.
    const Band band = bandOf(column);
    if (band == Band::Middle)
        return columnViewportPosition(column);
    // Example: a right-band column 40 into its overlay, with the band starting at 650, stands at
    // 690.
    return bandLeft(band) + bandView(band)->columnViewportPosition(column);
}

void BandedTableView::placeOverlays()
{
    const QRect area = viewport()->geometry();
    const int headerHeight = horizontalHeader()->height();
    // The overlays reach up over the header strip, so each one's own header covers this view's
    // header over the same columns.
    const int top = area.top() - headerHeight;
    const int height = area.height() + headerHeight;
    for (const Band band : {Band::Left, Band::Right}) {
        GridTableView *overlay = bandView(band);
        const int width = bandColumnsWidth(band);
        overlay->setGeometry(area.left() + bandLeft(band), top, width, height);
        // A band with no shown columns hides its overlay.
        overlay->setVisible(width > 0);
    }
    emit columnsPlaced();
}

void BandedTableView::syncSectionSize(int column, int size)
{
    // resizeSection below emits sectionResized again, which would lead back here.
    if (m_syncing)
        return;
    m_syncing = true;
    for (GridTableView *view : views()) {
        if (view->horizontalHeader()->sectionSize(column) != size || view->isColumnHidden(column))
            view->horizontalHeader()->resizeSection(column, size);
    }
    m_syncing = false;
    placeOverlays();
}

bool BandedTableView::orderKeepsBands(const std::vector<int> &order) const
{
    for (size_t i = 1; i < order.size(); ++i) {
        // Bands must never step back along the column order. A column dropped among another band's
        // columns breaks that, and the order is refused.
        if (int(bandOf(order[i])) < int(bandOf(order[i - 1])))
            return false;
    }
    return true;
}

void BandedTableView::headerSectionMoved(QHeaderView *header)
{
    // Moves made while copying an order, or before any bands are set, are not the user's and are
    // ignored.
    if (m_syncing || m_bands.empty())
        return;
    std::vector<int> order;
    for (int visual = 0; visual < header->count(); ++visual)
        order.push_back(header->logicalIndex(visual));
    const bool accepted = orderKeepsBands(order);
    if (accepted)
        m_order = order;
    applyOrder(); // mirrors the move, or takes back one that left its band
    placeOverlays();
    // Only an accepted order is announced.
    if (accepted)
        emit columnOrderChanged();
}

void BandedTableView::applyOrder()
{
    m_syncing = true;
    for (GridTableView *view : views()) {
        QHeaderView *header = view->horizontalHeader();
        // Sections are placed from the left, one visual place at a time: after step k, the first
        // k+1 places hold m_order's columns. The bounds cover an order and a header of different
        // lengths.
        for (int visual = 0; visual < int(m_order.size()) && visual < header->count(); ++visual) {
            const int from = header->visualIndex(m_order[size_t(visual)]);
            if (from != visual)
                header->moveSection(from, visual);
        }
    }
    m_syncing = false;
}

void BandedTableView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    // The sideways position is saved because the base scroll may move it even for a fixed-band
    // cell.
    const int sideways = horizontalScrollBar()->value();
    GridTableView::scrollTo(index, hint);
    if (!index.isValid() || m_bands.empty())
        return;
    if (bandOf(index.column()) != Band::Middle) {
        // A fixed band's cell is always in sight; only the vertical part of the scroll counts.
        horizontalScrollBar()->setValue(sideways);
        return;
    }
    // Keep the cell clear of the fixed bands laid over the edges.
    const int x = columnViewportPosition(index.column());
    const int left = bandLeft(Band::Middle);
    const int right = bandLeft(Band::Right);
    QScrollBar *bar = horizontalScrollBar();
    if (x < left)
        bar->setValue(bar->value() - (left - x));
    else if (x + columnWidth(index.column()) > right)
        bar->setValue(bar->value() + std::min(x + columnWidth(index.column()) - right, x - left));
}

void BandedTableView::resizeEvent(QResizeEvent *event)
{
    GridTableView::resizeEvent(event);
    // The overlays follow every change in the viewport's size.
    placeOverlays();
}

void BandedTableView::updateGeometries()
{
    GridTableView::updateGeometries();
    // Header and scroll-bar layout changes move the viewport, so the overlays are placed again.
    placeOverlays();
}

} // namespace pelvo::ui
