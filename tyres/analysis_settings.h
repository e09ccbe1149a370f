#pragma once

#include <QString>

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

} // namespace pelvo::tyres
