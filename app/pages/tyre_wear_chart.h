#pragma once

#include <QChartView>

#include <span>

class QLineSeries;

namespace pelvo::tyres {
struct AnalysisSettings;
struct Reading;
struct TyreLife;
} // namespace pelvo::tyres

namespace pelvo::app {

// One tyre's depth over the km it ran, with the line of its present wear down to the legal
// minimum and the warning depth and legal minimum across. Km are the tyre's own, so that a
// tyre moved between vehicles draws one line rather than two odometers.
class TyreWearChart : public QChartView {
    Q_OBJECT
public:
    explicit TyreWearChart(QWidget *parent = nullptr);

    void showTyre(const tyres::TyreLife &life, std::span<const tyres::Reading> readings,
                  const tyres::AnalysisSettings &settings);
    void clear();

    // The series by what they show, for whoever reads the drawing back.
    QLineSeries *measuredDepths() const { return m_measured; }
    QLineSeries *projection() const { return m_projection; }
    QLineSeries *warningDepth() const { return m_warning; }
    QLineSeries *legalMinimum() const { return m_legal; }

private:
    QLineSeries *addSeries(const QString &name, const QString &objectName, const QColor &color, Qt::PenStyle style);

    QLineSeries *m_measured;
    QLineSeries *m_projection;
    QLineSeries *m_warning;
    QLineSeries *m_legal;
};

} // namespace pelvo::app
