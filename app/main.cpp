// tesela: the accounting program. Parameter 1, when given and not empty, is the data root.

#include "app/program_startup_services.h"
#include "platform/db/session.h"
#include "shell/config/program_state.h"
#include "shell/core/date_text.h"
#include "shell/startup/logo_splash.h"
#include "shell/startup/long_lived_objects.h"
#include "shell/startup/single_instance_guard.h"
#include "shell/startup/startup_sequence.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv) {
    using namespace tesela;

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tesela"));
    QApplication::setApplicationDisplayName(QString::fromUtf8(
        shell::kApplicationTitle.data(), static_cast<qsizetype>(shell::kApplicationTitle.size())));

    // Before anything else: a second copy only brings the first to the front.
    shell::SingleInstanceGuard guard(
        QString::fromUtf8(shell::kMainWindowClassName.data(),
                          static_cast<qsizetype>(shell::kMainWindowClassName.size())));
    if (!guard.claim())
        return 0;
    QObject::connect(&guard, &shell::SingleInstanceGuard::bringToFrontRequested, &application,
                     &shell::bringApplicationToFront);

    shell::StartupInputs inputs;
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1)
        inputs.parameter1 = arguments.at(1).toStdString();
    inputs.programFolder = QCoreApplication::applicationDirPath().toStdString();

    shell::ProgramState state(shell::currentDateParts());
    state.decimalSeparator = QLocale::system().decimalPoint().toStdString();
    db::Session session;
    shell::LogoSplash splash;
    app::ProgramStartupServices services(session, state, shell::currentDateParts());

    shell::StartupSequence startup(state, session, services, splash);
    return startup.run(inputs) == shell::StartupResult::Failed ? 1 : 0;
}
