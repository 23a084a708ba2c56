/*
 * Installs the menu actions of the voucher windows: vouchers and renumbering here, library and
 * queries through their own functions. The actions here test their condition when the command is
 * used, not at installation, and then run a window that lives on the stack until it closes.
 */
#include "vouchers/windows/menu_actions.h"

#include "common/access/current_user.h"
#include "common/core/user_error.h"
#include "common/widgets/listing_services.h"
#include "forms/menu_actions.h"
#include "store/parameters/company_parameters.h"
#include "vouchers/windows/tformcambiafolios.h"
#include "vouchers/windows/tformcontable.h"

namespace tesela::vouchers {

void installMenuActions(forms::MenuActions& actions, const forms::MenuContext& context) {
    // The context is captured by copy, because the action runs after this function has returned.
    actions.set(common::MenuCommand::Vouchers, [context](QWidget* mainWindow) {
        if (context.parameters.accountLevels() == 0)
            common::raiseUserError("Debe definir niveles de Cuentas en Parámetros");
        Tformcontable window(context.bd, context.parameters, context.user, mainWindow);
        window.setPrinter(&context.listing.toolkit());
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
        // A runner in the context takes the place of exec().
        if (context.runModal)
            context.runModal(window);
        else
            window.exec();
    });
    actions.set(common::MenuCommand::VoucherRenumbering, [context](QWidget* mainWindow) {
        // Checked first, before a window is built.
        context.user.requireRight(common::Right::Modify);
        Tformcambiafolios window(context.bd, context.user, mainWindow);
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
        if (context.runModal)
            context.runModal(window);
        else
            window.exec();
    });
    installLibraryMenuActions(actions, context);
    installQueryMenuActions(actions, context);
}

} // namespace tesela::vouchers
