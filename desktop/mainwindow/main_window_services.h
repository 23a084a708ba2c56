#pragma once
// What the main window needs from the rest of the program: the login, the audit log, the data
// module's views, and the windows of the other subsystems. Each window is reached by the
// command of its menu entry, so a subsystem plugs its window in without the main window
// knowing it; an entry whose command has no action yet stays in the menu, disabled, saying it
// comes with a later version.

#include "common/access/current_user.h"
#include "desktop/mainwindow/main_menu.h"

#include <functional>
#include <string_view>

class QWidget;

namespace tesela::db {
class Table;
}
namespace tesela::store {
class TFormparametros;
}

namespace tesela::common {
class Tformglobal;
}
namespace tesela::desktop {

// Runs a menu entry: shows its window (modally when the entry says so) or prints. The main
// window is the parent of what it shows. Throws to report a failure.
using MenuAction = std::function<void(QWidget* mainWindow)>;

class MainWindowServices {
public:
    virtual ~MainWindowServices() = default;

    // The login in force (the acting user of the user register).
    virtual common::CurrentUser currentUser() const = 0;
    // Some login completed during this run: only then is the backup at exit offered.
    virtual bool loginCompletedThisRun() const = 0;
    virtual void writeAuditEntry(std::string_view text) = 0;

    // Each time the main window becomes active: the money fields in the screens' amount
    // format, and the filters, ranges and orders other windows left on the shared datasets
    // cleared.
    virtual void applyAmountFormats() = 0;
    virtual void resetViews() = 0;

    // The company's user table for the user register; null while there is none to show.
    virtual db::Table* usersTable() = 0;
    // "Cuenta - Auxiliar" and "Auxiliar - Cuenta" are refused while this holds.
    virtual bool analysisLinesEmpty() = 0;

    // Long-lived windows the main window shows itself; null while the program has none.
    virtual store::TFormparametros* parametersWindow() = 0;
    virtual common::Tformglobal* printerSetupWindow() = 0;

    // The action of an entry whose window belongs to another subsystem; empty while this version
    // of the program does not have it. "Selecciona otra Empresa" (and the "Otra empresa"
    // button) shows the selection modally; the main window refreshes its labels and menu after.
    virtual MenuAction actionFor(MenuCommand command) = 0;
};

} // namespace tesela::desktop
