#pragma once

class QCoreApplication;

namespace pelvo::ui {

// Loads Qt's own Turkish texts (dialog buttons, context menus, …) from the toolkit's
// translation folder and installs them in `app`. Call before the first dialog exists.
// False when the translation file is missing; the toolkit then stays in English.
bool installTurkishTranslations(QCoreApplication &app);

} // namespace pelvo::ui
