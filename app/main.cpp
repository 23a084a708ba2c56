// tesela: the accounting program. Parameter 1, when given and not empty, is the data root.

#include "app/program_startup_services.h"
#include "common/config/program_state.h"
#include "common/core/date_text.h"
#include "desktop/startup/logo_splash.h"
#include "desktop/startup/long_lived_objects.h"
#include "desktop/startup/single_instance_guard.h"
#include "desktop/startup/spanish_translations.h"
#include "desktop/startup/startup_sequence.h"
#include "platform/db/session.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv) {
    using namespace tesela;

    // The application object comes first because the translations, the program's arguments and
    // folder, and every window made below depend on it.
    QApplication application(argc, argv);
    desktop::installSpanishTranslations(application);
    QApplication::setApplicationName(QStringLiteral("tesela"));
    QApplication::setApplicationDisplayName(
        QString::fromUtf8(desktop::kApplicationTitle.data(),
                          static_cast<qsizetype>(desktop::kApplicationTitle.size())));

    // Before anything else: a second copy only brings the first to the front.
    desktop::SingleInstanceGuard guard(
        QString::fromUtf8(desktop::kMainWindowClassName.data(),
                          static_cast<qsizetype>(desktop::kMainWindowClassName.size())));
    // A second copy leaves here with exit code 0, before a session or any program state exists, so
    // it cannot touch the data.
    if (!guard.claim())
        return 0;
    QObject::connect(&guard, &desktop::SingleInstanceGuard::bringToFrontRequested, &application,
                     &desktop::bringApplicationToFront);

    desktop::StartupInputs inputs;
    const QStringList arguments = QCoreApplication::arguments();
    // Entry 0 is the program's own name, so a start without parameters has size 1 and leaves
    // parameter1 at its default.
    if (arguments.size() > 1)
        inputs.parameter1 = arguments.at(1).toStdString();
    inputs.programFolder = QCoreApplication::applicationDirPath().toStdString();

    // The order of these declarations matters: services keeps references to session and state, and
    // locals are destroyed in reverse, so both outlive it.
    common::ProgramState state(common::currentDateParts());
    state.decimalSeparator = QLocale::system().decimalPoint().toStdString();
    db::Session session;
    desktop::LogoSplash splash;
    app::ProgramStartupServices services(session, state, common::currentDateParts());

    desktop::StartupSequence startup(state, session, services, splash);
    // Only Failed becomes exit code 1; any other result of the start-up gives 0.
    return startup.run(inputs) == desktop::StartupResult::Failed ? 1 : 0;
}
