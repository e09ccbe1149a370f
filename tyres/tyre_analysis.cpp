#include "tyres/tyre_analysis.h"

namespace pelvo::tyres {

TyreAnalysis analyseFleetTyres(db::Transaction &transaction, const AnalysisSettings &settings, const QDate &today)
{
    TyreAnalysis analysis;
    analysis.tyres = tyreLives(readTyreReadings(transaction), settings);
    analysis.brands = brandCosts(analysis.tyres);
    analysis.alerts = tyreAlerts(analysis.tyres, settings, today);
    return analysis;
}

} // namespace pelvo::tyres
