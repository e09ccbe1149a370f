/*
 * Builds the warning rows for a list of tyre lives: each tyre not scrapped is checked for tread
 * depth, warranty, DOT age and its own warning km, in that order. Each check appends to one shared
 * vector through an AlertList that stamps the tyre's index. Texts use fixed number and date
 * formats so that they read the same on any machine.
 */
#include "tyres/tyre_alerts.h"

#include "tyres/analysis_settings.h"
#include "tyres/dot_date.h"
#include "tyres/tyre_codes.h"

#include <QLocale>

namespace pelvo::tyres {

namespace {

// Thousands grouped with "," and the decimal point ".", as the program shows numbers.
QString number(double value, int decimals = 0)
{
    // QLocale::c() omits the group separator by default, and resetting the options turns it back
    // on, so 12345.5 with one decimal gives "12,345.5".
    static const QLocale grouped = [] {
        QLocale locale = QLocale::c();
        locale.setNumberOptions(QLocale::DefaultNumberOptions);
        return locale;
    }();
    return grouped.toString(value, 'f', decimals);
}

QString dateText(const QDate &date) { return date.toString(QStringLiteral("dd.MM.yyyy")); }

class AlertList {
public:
    // Holds a reference to the caller's vector, so it must not outlive it.
    AlertList(std::vector<TyreAlert> &alerts, int tyre) : m_alerts(alerts), m_tyre(tyre) {}
    void add(AlertKind kind, const QString &text) { m_alerts.push_back({m_tyre, kind, text}); }

private:
    std::vector<TyreAlert> &m_alerts;
    int m_tyre;
};

void depthAlerts(AlertList &list, const TyreLife &life, const AnalysisSettings &settings)
{
    const std::optional<double> depth = life.wear.lastDepth;
    const TreadState state = treadState(depth, settings);
    // The two depth states exclude each other, so a tyre gets at most one depth alert.
    if (state == TreadState::Critical)
        list.add(AlertKind::AtLegalMinimum,
                 QStringLiteral("Diş derinliği yasal sınırda veya altında: %1 mm").arg(number(*depth, 2)));
    else if (state == TreadState::Warning)
        list.add(AlertKind::AtWarningDepth,
                 QStringLiteral("Diş derinliği uyarı sınırında veya altında: %1 mm").arg(number(*depth, 2)));
    const std::optional<double> kmLeft = life.toLegalMinimum.kmLeft;
    // Only a projection that is still ahead counts: with a 5000 km warning, 3200 km left alerts,
    // while 0 left does not.
    if (kmLeft && *kmLeft > 0 && *kmLeft <= settings.projectionWarningKm)
        list.add(AlertKind::NearLegalMinimum, QStringLiteral("Yasal sınıra kalan: %1 km").arg(number(*kmLeft)));
}

void warrantyAlerts(AlertList &list, const TyreLife &life, const AnalysisSettings &settings, const QDate &today)
{
    // Warranty checks apply only to mounted tyres.
    if (life.tyre.location != code(Location::OnVehicle))
        return;
    if (const std::optional<QDate> end = life.tyre.warrantyEnd) {
        // A warranty that has not ended yet is near its end when it falls within the warning days:
        // an end 10 days away with 30 warning days alerts.
        if (*end < today)
            list.add(AlertKind::WarrantyEnded, QStringLiteral("Garanti süresi doldu: %1").arg(dateText(*end)));
        else if (today.daysTo(*end) <= settings.warrantyWarningDays)
            list.add(AlertKind::WarrantyEnding, QStringLiteral("Garanti süresi doluyor: %1").arg(dateText(*end)));
    }
    const std::optional<double> warrantyKm = life.tyre.warrantyKm;
    // A missing or zero warranty km means no km check.
    if (warrantyKm && *warrantyKm > 0 && life.wear.kmRun >= *warrantyKm)
        list.add(
            AlertKind::WarrantyKmReached,
            QStringLiteral("Garanti km'sine ulaştı: %1 / %2 km").arg(number(life.wear.kmRun), number(*warrantyKm)));
}

void dotAlerts(AlertList &list, const TyreLife &life, const AnalysisSettings &settings, const QDate &today)
{
    const QString dot = life.tyre.dot.trimmed();
    if (dot.isEmpty())
        return;
    const std::optional<QDate> made = dotWeekStart(dot, today);
    // A DOT older than the limit is one whose week start plus the limit in years is still before
    // today; the year shown is taken three days into that week.
    if (!made)
        list.add(AlertKind::DotUnreadable, QStringLiteral("DOT No okunamadı: %1").arg(dot));
    else if (made->addYears(settings.dotAgeLimitYears) < today)
        list.add(AlertKind::DotTooOld, QStringLiteral("DOT yaşı %1 yılı aştı: %2. hafta %3")
                                           .arg(settings.dotAgeLimitYears)
                                           .arg(made->weekNumber())
                                           .arg(made->addDays(3).year()));
}

void warningKmAlert(AlertList &list, const TyreLife &life)
{
    const std::optional<double> warningKm = life.tyre.warningKm;
    if (warningKm && *warningKm > 0 && life.wear.kmRun >= *warningKm)
        list.add(AlertKind::WarningKmReached,
                 QStringLiteral("Uyarı km'sine ulaştı: %1 / %2 km").arg(number(life.wear.kmRun), number(*warningKm)));
}

} // namespace

std::vector<TyreAlert> tyreAlerts(const std::vector<TyreLife> &lives, const AnalysisSettings &settings,
                                  const QDate &today)
{
    std::vector<TyreAlert> alerts;
    // Scrapped tyres are skipped but still use up their index, so each alert's index points into
    // the same lives vector.
    for (int i = 0; i < int(lives.size()); ++i) {
        const TyreLife &life = lives[size_t(i)];
        if (life.tyre.location == code(Location::Scrap))
            continue;
        AlertList list(alerts, i);
        depthAlerts(list, life, settings);
        warrantyAlerts(list, life, settings, today);
        dotAlerts(list, life, settings, today);
        warningKmAlert(list, life);
    }
    return alerts;
}

} // namespace pelvo::tyres
