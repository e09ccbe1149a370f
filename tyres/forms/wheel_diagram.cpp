/*
 * Draws a vehicle's mounted tyres from the result of layOutWheels: axles become rows of
 * WheelButtons in a grid inside a scroll area, and tyres it cannot place go to a list beside it.
 * Each call to showTyres throws the previous drawing away and builds a new one. A wheel click and
 * an unplaced entry both emit tyreChosen with the tyre's id. The limits copied at construction
 * colour the legend, every wheel and every list entry alike.
 */
#include "tyres/forms/wheel_diagram.h"

#include "tyres/forms/wheel_button.h"
#include "tyres/wheel_layout.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pelvo::tyres {

namespace {

// The axle caption sits in grid column 2. Wheel columns at or past it move one to the right.
constexpr int kAxleColumn = 2;
// The role on each unplaced list item that carries the tyre's id.
constexpr int kTyreIdRole = Qt::UserRole;

// QString::number's default form: 1.6 gives "1.6 mm", 3 gives "3 mm".
QString limitText(double mm) { return QString::number(mm) + QStringLiteral(" mm"); }

QLabel *legendEntry(TreadState state, const QString &text)
{
    // The label is rich text, so the caption is HTML-escaped before being placed in the span.
    auto *label = new QLabel(
        QStringLiteral("<span style=\"color:%1\">■</span> %2").arg(treadColor(state).name(), text.toHtmlEscaped()));
    label->setTextFormat(Qt::RichText);
    return label;
}

QLabel *axleCaption(const QString &caption)
{
    auto *label = new QLabel(caption);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(60);
    label->setAutoFillBackground(true);
    QPalette axle = label->palette();
    axle.setColor(QPalette::Window, QColor(205, 210, 218));
    label->setPalette(axle);
    return label;
}

} // namespace

WheelDiagram::WheelDiagram(const AnalysisSettings &limits, QWidget *parent)
    : QWidget(parent), m_limits(limits), m_scroll(new QScrollArea),
      m_empty(new QLabel(QStringLiteral("Araçta takılı lastik yok."))), m_unplacedPart(new QWidget),
      m_unplaced(new QListWidget)
{
    setObjectName(QStringLiteral("wheelDiagram"));
    setAccessibleName(QStringLiteral("Lastik şeması"));

    // Two by two, so that the legend fits beside the list on a narrow screen.
    auto *legend = new QGridLayout;
    // Good and Warning both quote warningDepthMm, one as "above" and one as "at or below", so the
    // legend matches the limits used to colour the wheels.
    legend->addWidget(legendEntry(TreadState::Good, limitText(m_limits.warningDepthMm) + QStringLiteral(" üstü")), 0,
                      0);
    legend->addWidget(legendEntry(TreadState::Warning, limitText(m_limits.warningDepthMm) + QStringLiteral(" ve altı")),
                      0, 1);
    legend->addWidget(
        legendEntry(TreadState::Critical, limitText(m_limits.legalMinimumDepthMm) + QStringLiteral(" ve altı")), 1, 0);
    legend->addWidget(legendEntry(TreadState::Unmeasured, QStringLiteral("ölçülmedi")), 1, 1);
    // The stretch in the empty third column keeps the legend entries packed to the left.
    legend->setColumnStretch(2, 1);

    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_empty->setAlignment(Qt::AlignCenter);

    auto *drawingSide = new QVBoxLayout;
    drawingSide->addLayout(legend);
    drawingSide->addWidget(m_scroll, 1);
    drawingSide->addWidget(m_empty, 1);

    m_unplaced->setObjectName(QStringLiteral("unplacedPositions"));
    m_unplaced->setAccessibleName(QStringLiteral("Yerleştirilemeyen pozisyonlar"));
    m_unplacedPart->setMaximumWidth(200);
    auto *unplacedSide = new QVBoxLayout(m_unplacedPart);
    unplacedSide->setContentsMargins(0, 0, 0, 0);
    auto *caption = new QLabel(QStringLiteral("Yerleştirilemeyen Pozisyonlar"));
    caption->setWordWrap(true);
    unplacedSide->addWidget(caption);
    unplacedSide->addWidget(m_unplaced, 1);
    // Keyboard activation and a mouse click on an entry both choose that entry's tyre.
    connect(m_unplaced, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { emit tyreChosen(item->data(kTyreIdRole)); });
    connect(m_unplaced, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { emit tyreChosen(item->data(kTyreIdRole)); });

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(drawingSide, 1);
    layout->addWidget(m_unplacedPart);
    // Starting empty shows the "no tyres" label and hides both the scroll area and the unplaced
    // list.
    showTyres({});
}

void WheelDiagram::showTyres(const QList<MountedTyreDepth> &tyres)
{
    const WheelLayout layout = layOutWheels(tyres);
    // takeWidget gives up ownership, so the old drawing is deleted here together with its buttons
    // and their connections. On the first call it returns null, and deleting null does nothing.
    delete m_scroll->takeWidget();
    m_scroll->setWidget(buildDrawing(layout));
    // The drawing hides when no axle was placed, and the empty label shows only when there are no
    // tyres at all. When every tyre is unplaced, only the list is visible.
    m_scroll->setVisible(!layout.axles.isEmpty());
    m_empty->setVisible(tyres.isEmpty());

    m_unplaced->clear();
    for (const MountedTyreDepth &tyre : layout.unplaced) {
        // A blank or whitespace-only position is listed as "(pozisyon yok)" so the entry still
        // says something.
        const QString position = tyre.position.trimmed().isEmpty() ? QStringLiteral("(pozisyon yok)") : tyre.position;
        auto *item = new QListWidgetItem(QStringLiteral("%1 — %2").arg(position, tyre.serial), m_unplaced);
        item->setData(kTyreIdRole, tyre.tyreId);
        // The entry's text takes its tread colour, darkened by a factor of 130.
        item->setForeground(treadColor(treadState(tyre.depth, m_limits)).darker(130));
    }
    m_unplacedPart->setVisible(!layout.unplaced.isEmpty());
}

QWidget *WheelDiagram::buildDrawing(const WheelLayout &layout)
{
    auto *drawing = new QWidget;
    auto *grid = new QGridLayout(drawing);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(14);
    int row = 0;
    for (const WheelAxle &axle : layout.axles) {
        grid->addWidget(axleCaption(axle.caption), row, kAxleColumn);
        int spareColumn = 0;
        for (const PlacedWheel &wheel : axle.wheels) {
            // Axle wheels stand either side of the axle's caption; spares fill the row in turn.
            int column = wheel.position.spare ? spareColumn++ : wheelColumn(wheel.position);
            if (column >= kAxleColumn)
                ++column;
            auto *button = new WheelButton(wheel.tyre.position, wheel.tyre, treadState(wheel.tyre.depth, m_limits));
            // Each button's object name carries its tyre id, so a wheel can be found by name.
            button->setObjectName(QStringLiteral("wheel_%1").arg(wheel.tyre.tyreId.toString()));
            // The id is captured by value, so the slot still knows its tyre after the loop moves
            // on.
            connect(button, &QAbstractButton::clicked, this, [this, id = wheel.tyre.tyreId] { emit tyreChosen(id); });
            grid->addWidget(button, row, column, Qt::AlignCenter);
        }
        ++row;
    }
    // The extra row and column stretch take up spare space, keeping the wheels packed top-left.
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(grid->columnCount(), 1);
    return drawing;
}

QList<WheelButton *> WheelDiagram::wheels() const
{
    QWidget *drawing = m_scroll->widget();
    // An empty list when no drawing is installed.
    return drawing ? drawing->findChildren<WheelButton *>() : QList<WheelButton *>();
}

WheelButton *WheelDiagram::wheelOf(const QVariant &tyreId) const
{
    for (WheelButton *wheel : wheels()) {
        // Compared as QVariants; the first matching wheel is returned, and null when none matches.
        if (wheel->tyreId() == tyreId)
            return wheel;
    }
    return nullptr;
}

} // namespace pelvo::tyres
