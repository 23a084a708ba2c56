#pragma once
// Qt's own texts in Spanish: file dialogs, the context menus of edits and standard buttons.

class QCoreApplication;

namespace tesela::desktop {

// Installs Qt's Spanish translations on the application; false when they are not installed
// (Debian package qt6-translations-l10n), and Qt's texts stay in English.
bool installSpanishTranslations(QCoreApplication& application);

} // namespace tesela::desktop
