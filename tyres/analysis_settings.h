#pragma once

#include <QString>

#include <optional>

namespace pelvo::tyres {

// The limits the tyre analysis judges by, from Ayarlar/Analiz.ini, [ANALIZ]. A missing file
// or key keeps the default; a value that is not a positive number is refused by name.
struct AnalysisSettings {
    double legalMinimumDepthMm = 1.6;
    double warningDepthMm = 3.0;
    int dotAgeLimitYears = 6;
    int warrantyWarningDays = 30;
    int projectionWarningKm = 5000;

    static QString filePath(const QString &programFolder);

    // Throws std::runtime_error with a Turkish message naming the file and the key when a
    // value cannot be read.
    static AnalysisSettings load(const QString &programFolder);
};

// How worn a tyre is by its last depth: above the warning depth it is good; at or under it,
// a warning; at or under the legal minimum, critical.
enum class TreadState { Good, Warning, Critical, Unmeasured };
TreadState treadState(std::optional<double> depth, const AnalysisSettings &limits);

} // namespace pelvo::tyres
