/*
 * Installs Qt's Turkish qtbase translation into the application, returning false when it cannot be
 * loaded.
 */
#include "ui/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace pelvo::ui {

bool installTurkishTranslations(QCoreApplication &app)
{
    // Parented to the application so it lives as long as the application; if loading fails, it is
    // deleted here.
    auto *translator = new QTranslator(&app);
    const bool loaded = translator->load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qtbase"),
                                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (!loaded) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace pelvo::ui
