// tesela-cli: the program's commands for scripts, without windows. The prints need fonts,
// so a display-less Qt platform is used when none is named.

#include "cli/cli_program.h"

#include <QGuiApplication>
#include <QString>
#include <cstdlib>
#include <iostream>

namespace {

// Scripts read the error output: Qt's notes about the session it runs in are not for them.
void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg ||
        message.startsWith(QStringLiteral("QStandardPaths:")))
        return;
    std::cerr << message.toStdString() << '\n';
}

} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(&quietQtMessages);
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    return tesela::cli::runProgram(argc, argv, std::cin, std::cout, std::cerr);
}
