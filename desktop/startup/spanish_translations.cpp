/*
 * Loads Qt's own Spanish texts and installs them on the application.
 */
#include "desktop/startup/spanish_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace tesela::desktop {

bool installSpanishTranslations(QCoreApplication& application) {
    auto translator = std::make_unique<QTranslator>();
    // The locale es_CL falls back to the general language, so a file such as qtbase_es is found. A
    // failed load deletes the translator.
    if (!translator->load(QLocale(QLocale::Spanish, QLocale::Chile), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    // Owned by the application, which outlives every window that uses it.
    translator->setParent(&application);
    return QCoreApplication::installTranslator(translator.release());
}

} // namespace tesela::desktop
