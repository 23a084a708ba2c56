// A tiny program that holds the single-instance guard under the name given as its argument.
// Prints "first" when it is the only copy and then waits to be brought to the front ("front",
// exit 0); prints "second" and exits 3 when another copy runs.

#include "desktop/startup/single_instance_guard.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    tesela::desktop::SingleInstanceGuard guard(QString::fromLocal8Bit(argv[1]));
    if (!guard.claim()) {
        std::puts("second");
        return 3;
    }
    QObject::connect(&guard, &tesela::desktop::SingleInstanceGuard::bringToFrontRequested, &app,
                     [&app] {
                         std::puts("front");
                         std::fflush(stdout);
                         app.exit(0);
                     });
    std::puts("first");
    std::fflush(stdout);
    QTimer::singleShot(30000, &app, [&app] { app.exit(4); });
    return app.exec();
}
