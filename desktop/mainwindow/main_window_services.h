#pragma once
// What the main window needs from the rest of the program: the login, the audit log, the data
// module's views, and the actions of the menu entries. Each entry's window is reached by the
// entry's command through the registry the windows libraries fill, so a subsystem plugs its
// window in without the main window knowing it; an entry whose command has no action yet stays
// in the menu, disabled, saying it comes with a later version.

#include "desktop/mainwindow/main_menu.h"
#include "forms/menu_actions.h"

#include <string_view>

namespace tesela::desktop {

using forms::MenuAction;

class MainWindowServices {
public:
    virtual ~MainWindowServices() = default;

    // Some login completed during this run: only then is the backup at exit offered.
    virtual bool loginCompletedThisRun() const = 0;
    virtual void writeAuditEntry(std::string_view text) = 0;

    // Each time the main window becomes active: the money fields in the screens' amount
    // format, and the filters, ranges and orders other windows left on the shared datasets
    // cleared.
    virtual void applyAmountFormats() = 0;
    virtual void resetViews() = 0;

    // "Cuenta - Auxiliar" and "Auxiliar - Cuenta" are refused while this holds.
    virtual bool analysisLinesEmpty() = 0;

    // The action of an entry; empty while this version of the program does not have it.
    // "Selecciona otra Empresa" (and the "Otra empresa" button) shows the selection modally;
    // the main window refreshes its labels and menu after.
    virtual MenuAction actionFor(MenuCommand command) = 0;
};

} // namespace tesela::desktop
