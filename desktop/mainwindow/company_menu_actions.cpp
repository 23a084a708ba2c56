/*
 * Connects the menu commands of the company windows with windows that are already kept for the
 * run. Installing looks up each window once and registers an action only when it is found. The
 * actions hold a QPointer, so a window destroyed later turns its entry into a no-op. They also
 * hold the user by reference, so that object must outlive them, and rights are read at the click
 * and not at installation.
 */
#include "desktop/mainwindow/company_menu_actions.h"

#include "common/access/current_user.h"
#include "forms/kept_windows.h"
#include "forms/menu_actions.h"
#include "store/windows/company_record_window.h"
#include "store/windows/company_selection_window.h"
#include "store/windows/parameters_window.h"
#include "store/windows/table_maintenance_window.h"

#include <QPointer>

namespace tesela::desktop {

using common::MenuCommand;
using store::Tformcreabase;
using store::Tformempresas;
using store::TFormparametros;
using store::Tformselempresa;

// Sets the supervisor flag anew before each showing, because the same window serves successive
// logins. Both tests must hold, so a supervisor type without a login does not count.
int runTableMaintenance(Tformcreabase& window, const common::CurrentUser& user,
                        const forms::MenuContext::ModalRunner& runModal) {
    window.setSupervisor(user.loggedIn() && user.userType() == common::UserType::Supervisor);
    return runModal(window);
}

void installCompanyMenuActions(forms::MenuActions& actions, const forms::MenuContext& context) {
    if (auto* parameters = context.kept.find<TFormparametros>())
        actions.set(MenuCommand::Parameters,
                    [window = QPointer<TFormparametros>(parameters)](QWidget*) {
                        if (window)
                            forms::bringUp(*window, false);
                    });
    if (auto* record = context.kept.find<Tformempresas>())
        // "&Ingresa" and "&Elimina" follow the rights of the login of the moment.
        actions.set(MenuCommand::CompanyData,
                    [window = QPointer<Tformempresas>(record), &user = context.user,
                     runModal = context.runModal](QWidget*) {
                        if (!window)
                            return;
                        // Must come before the modal run, which returns only after the user has
                        // finished with the window.
                        window->setActingUser(user);
                        runModal(*window);
                    });
    if (auto* selection = context.kept.find<Tformselempresa>())
        // The main window refreshes its labels and menu after the selection.
        actions.set(MenuCommand::SelectOtherCompany, [window = QPointer<Tformselempresa>(selection),
                                                      runModal = context.runModal](QWidget*) {
            if (window)
                runModal(*window);
        });
    if (auto* maintenance = context.kept.find<Tformcreabase>()) {
        // Rebuilding damaged tables and exporting to a spreadsheet both start from the tables.
        auto run = [window = QPointer<Tformcreabase>(maintenance), &user = context.user,
                    runModal = context.runModal](QWidget*) {
            if (window)
                runTableMaintenance(*window, user, runModal);
        };
        // Both commands get a copy of the same action and so open the same window.
        actions.set(MenuCommand::RepairTables, run);
        actions.set(MenuCommand::ExportToSpreadsheet, run);
    }
}

} // namespace tesela::desktop
