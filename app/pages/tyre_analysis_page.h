#pragma once

#include "db/dataset.h"
#include "tyres/analysis_settings.h"
#include "tyres/tyre_analysis.h"

#include <QWidget>

class QLabel;
class QTabWidget;

namespace pelvo::db {
class FleetModule;
}
namespace pelvo::ui {
class DataGrid;
}

namespace pelvo::app {

class TyreWearChart;

// "LASTİK ANALİZ": every tyre's wear, km run, cost and projections ("Lastikler"), the cost
// per brand, model and size ("Marka / Model / Ebat") and the alerts ("Uyarılar"), each a
// list that filters, sorts, groups, sums and exports like the others. Selecting a tyre draws
// its depth over km. The analysis is worked out afresh at every opening, with the limits of
// Ayarlar/Analiz.ini.
class TyreAnalysisPage : public QWidget {
    Q_OBJECT
public:
    TyreAnalysisPage(db::FleetModule &dm, const QString &programFolder, QWidget *parent = nullptr);
    ~TyreAnalysisPage() override;

    void open();

    QTabWidget *tabs() const { return m_tabs; }
    ui::DataGrid *tyreGrid() const { return m_tyreGrid; }
    ui::DataGrid *brandGrid() const { return m_brandGrid; }
    ui::DataGrid *alertGrid() const { return m_alertGrid; }
    TyreWearChart *chart() const { return m_chart; }

private:
    QWidget *buildBar();
    QWidget *buildProgressStrip();
    QWidget *buildTyreTab();
    void analyse();
    void showProgress(const QString &text);
    ui::DataGrid *currentGrid() const;
    void startFilter();
    void chooseColumns();
    void exportList();
    void drawSelectedTyre();

    db::FleetModule &m_dm;
    QString m_programFolder;
    db::Dataset m_tyres;
    db::Dataset m_brands;
    db::Dataset m_alerts;
    tyres::AnalysisSettings m_settings;
    tyres::TyreAnalysis m_analysis;
    QTabWidget *m_tabs;
    ui::DataGrid *m_tyreGrid;
    ui::DataGrid *m_brandGrid;
    ui::DataGrid *m_alertGrid;
    TyreWearChart *m_chart;
    QWidget *m_progress = nullptr;
    QLabel *m_progressText = nullptr;
};

} // namespace pelvo::app
