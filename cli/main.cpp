// tesela-cli: the program's commands for scripts, without windows. The prints need fonts,
// so a display-less Qt platform is used when none is named.

#include "cli/cli_program.h"

#include <QGuiApplication>
#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    return tesela::cli::runProgram(argc, argv, std::cin, std::cout, std::cerr);
}
