/*
 * Reads the tyre-analysis limits from the [ANALIZ] section of Ayarlar/Analiz.ini in the program
 * folder. Each default is kept when the file or key is absent. A value that is present but not a
 * positive number throws std::runtime_error with a Turkish message naming the file, key and text.
 * treadState then sorts a last measured depth against the two depth limits.
 */
#include "analysis_settings.h"

#include "platform/ini_file.h"

#include <QFileInfo>

#include <stdexcept>

namespace pelvo::tyres {

namespace {

const QString kSection = QStringLiteral("ANALIZ");

[[noreturn]] void refuse(const QString &path, const QString &key, const QString &text)
{
    throw std::runtime_error(
        QStringLiteral("%1 dosyasında [%2] %3 değeri geçersiz: \"%4\". Sıfırdan büyük bir sayı yazın.")
            .arg(path, kSection, key, text)
            .toStdString());
}

double positiveNumber(const platform::IniFile &ini, const QString &path, const QString &key, double fallback)
{
    if (!ini.contains(kSection, key))
        return fallback;
    QString text = ini.value(kSection, key);
    bool ok = false;
    // Turkish users write a decimal comma ("1,6").
    double value = QString(text).replace(u',', u'.').toDouble(&ok);
    // !(value > 0) also refuses NaN, for which every comparison is false.
    if (!ok || !(value > 0))
        refuse(path, key, text);
    return value;
}

int positiveWhole(const platform::IniFile &ini, const QString &path, const QString &key, int fallback)
{
    if (!ini.contains(kSection, key))
        return fallback;
    QString text = ini.value(kSection, key);
    bool ok = false;
    // toInt takes no decimal point or comma, so "2,5" is refused for a whole-number key.
    int value = text.toInt(&ok);
    if (!ok || value <= 0)
        refuse(path, key, text);
    return value;
}

} // namespace

QString AnalysisSettings::filePath(const QString &programFolder) { return programFolder + u"/Ayarlar/Analiz.ini"; }

AnalysisSettings AnalysisSettings::load(const QString &programFolder)
{
    AnalysisSettings settings;
    const QString path = filePath(programFolder);
    // A missing file keeps every default, but a file that exists and cannot be loaded is an error.
    if (!QFileInfo::exists(path))
        return settings;
    platform::IniFile ini;
    if (!ini.load(path))
        throw std::runtime_error(QStringLiteral("%1 dosyası okunamadı: %2").arg(path, ini.errorString()).toStdString());
    settings.legalMinimumDepthMm =
        positiveNumber(ini, path, QStringLiteral("YASAL_SINIR_MM"), settings.legalMinimumDepthMm);
    settings.warningDepthMm = positiveNumber(ini, path, QStringLiteral("UYARI_DERINLIK_MM"), settings.warningDepthMm);
    settings.dotAgeLimitYears =
        positiveWhole(ini, path, QStringLiteral("DOT_YAS_SINIRI_YIL"), settings.dotAgeLimitYears);
    settings.warrantyWarningDays =
        positiveWhole(ini, path, QStringLiteral("GARANTI_UYARI_GUN"), settings.warrantyWarningDays);
    settings.projectionWarningKm =
        positiveWhole(ini, path, QStringLiteral("TAHMIN_UYARI_KM"), settings.projectionWarningKm);
    return settings;
}

TreadState treadState(std::optional<double> depth, const AnalysisSettings &limits)
{
    if (!depth)
        return TreadState::Unmeasured;
    // The legal minimum is tested first: with the defaults 1.6 and 3.0, a depth of 1.6 is
    // Critical, 2.5 is Warning and 3.1 is Good.
    if (*depth <= limits.legalMinimumDepthMm)
        return TreadState::Critical;
    if (*depth <= limits.warningDepthMm)
        return TreadState::Warning;
    return TreadState::Good;
}

} // namespace pelvo::tyres
