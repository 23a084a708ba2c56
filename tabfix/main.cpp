// tabfix: verifies and rebuilds one table at a time when the accounting program cannot open
// its tables. Parameter 1: the data root (the working folder when absent).
#include "tabfix/tformtabfix.h"

#include <QApplication>
#include <QMessageBox>
#include <exception>
#include <filesystem>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("tabfix"));
    const std::filesystem::path dataRoot =
        argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::current_path();
    try {
        tesela::tabfix::Tformtabfix dialog(dataRoot);
        dialog.show();
        return app.exec();
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, QStringLiteral("tabfix"), QString::fromUtf8(error.what()));
        return 1;
    }
}
