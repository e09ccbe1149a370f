/*
 * Draws one tyre's depth readings on a QChartView against the km the tyre itself ran. The
 * constructor creates four line series and attaches each one to a shared km axis and depth axis.
 * showTyre clears them all, plots the readings by adding up the km between consecutive readings,
 * adds a dashed projection from the last depth to the legal minimum when the life gives km left,
 * and draws the warning and legal depths as horizontal lines. It then rescales both axes to fit.
 */
#include "app/pages/tyre_wear_chart.h"

#include "tyres/analysis_settings.h"
#include "tyres/tyre_life.h"

#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>

namespace pelvo::app {

TyreWearChart::TyreWearChart(QWidget *parent)
    : QChartView(parent), m_measured(addSeries(QStringLiteral("Ölçülen Derinlik"), QStringLiteral("measuredDepths"),
                                               QColor(31, 94, 168), Qt::SolidLine)),
      m_projection(
          addSeries(QStringLiteral("Tahmin"), QStringLiteral("projection"), QColor(31, 94, 168), Qt::DashLine)),
      m_warning(addSeries(QStringLiteral("Uyarı Derinliği"), QStringLiteral("warningDepth"), QColor(224, 140, 0),
                          Qt::DotLine)),
      m_legal(
          addSeries(QStringLiteral("Yasal Sınır"), QStringLiteral("legalMinimum"), QColor(200, 30, 30), Qt::DotLine))
{
    setObjectName(QStringLiteral("tyreWearChart"));
    setRenderHint(QPainter::Antialiasing);
    // Only the measured series marks its points, so each reading stays visible even where two lie
    // close together.
    m_measured->setPointsVisible(true);
    auto *km = new QValueAxis;
    km->setTitleText(QStringLiteral("Lastiğin Km'si"));
    km->setLabelFormat(QStringLiteral("%.0f"));
    auto *depth = new QValueAxis;
    depth->setTitleText(QStringLiteral("Derinlik (mm)"));
    chart()->addAxis(km, Qt::AlignBottom);
    chart()->addAxis(depth, Qt::AlignLeft);
    // By this point the initializer list has added all four series, so every one of them is
    // attached to both axes.
    for (QAbstractSeries *series : chart()->series()) {
        series->attachAxis(km);
        series->attachAxis(depth);
    }
    chart()->legend()->setAlignment(Qt::AlignBottom);
}

QLineSeries *TyreWearChart::addSeries(const QString &name, const QString &objectName, const QColor &color,
                                      Qt::PenStyle style)
{
    auto *series = new QLineSeries;
    series->setName(name);
    series->setObjectName(objectName);
    QPen pen(color);
    pen.setWidth(2);
    pen.setStyle(style);
    series->setPen(pen);
    chart()->addSeries(series);
    return series;
}

void TyreWearChart::clear()
{
    // Titles and points are emptied, but the axes keep their last ranges until the next showTyre.
    for (QLineSeries *series : {m_measured, m_projection, m_warning, m_legal})
        series->clear();
    chart()->setTitle({});
}

void TyreWearChart::showTyre(const tyres::TyreLife &life, std::span<const tyres::Reading> readings,
                             const tyres::AnalysisSettings &settings)
{
    clear();
    chart()->setTitle(life.tyre.serial);
    QList<QPointF> measured;
    double km = 0;
    // The depth axis reaches at least the warning depth even when every reading lies below it. The
    // max over readings then raises it to the deepest reading.
    double deepest = settings.warningDepthMm;
    for (size_t i = 0; i < readings.size(); ++i) {
        if (i > 0)
            km += tyres::kmRunBetween(readings[i - 1], readings[i]);
        measured.append({km, readings[i].depth});
        deepest = std::max(deepest, readings[i].depth);
    }
    m_measured->replace(measured);
    // At least 1,000 km wide: a tyre measured once or never would otherwise get a scale of
    // one km, its whole-km labels repeating ("0, 0, 1, 1").
    double farthest = std::max(km, 1000.0);
    // The projection is drawn only when both the km left and a last depth are known. It runs from
    // the last reading to the point where the legal minimum would be reached.
    if (const std::optional<double> kmLeft = life.toLegalMinimum.kmLeft; kmLeft && life.wear.lastDepth) {
        const double end = km + *kmLeft;
        m_projection->replace({{km, *life.wear.lastDepth}, {end, settings.legalMinimumDepthMm}});
        farthest = std::max(farthest, end);
    }
    // The threshold lines span the whole km range, including any projection, so they run under
    // every plotted point.
    m_warning->replace({{0, settings.warningDepthMm}, {farthest, settings.warningDepthMm}});
    m_legal->replace({{0, settings.legalMinimumDepthMm}, {farthest, settings.legalMinimumDepthMm}});
    const QList<QAbstractAxis *> kmAxes = chart()->axes(Qt::Horizontal);
    const QList<QAbstractAxis *> depthAxes = chart()->axes(Qt::Vertical);
    // 5% headroom past the farthest point. For a 12,000 km tyre projected to 20,000, the axis ends
    // at 21,000.
    kmAxes.front()->setRange(0, farthest * 1.05);
    depthAxes.front()->setRange(0, deepest + 1);
}

} // namespace pelvo::app
