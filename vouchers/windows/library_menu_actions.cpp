/*
 * Registers the menu action that opens the voucher library, building the window afresh for each
 * use and destroying it once its modal run returns.
 */
#include "common/widgets/listing_services.h"
#include "forms/menu_actions.h"
#include "vouchers/windows/menu_actions.h"
#include "vouchers/windows/tformbiblioteca.h"

namespace tesela::vouchers {

void installLibraryMenuActions(forms::MenuActions& actions, const forms::MenuContext& context) {
    actions.set(common::MenuCommand::VoucherLibrary, [context](QWidget* mainWindow) {
        Tformbiblioteca window(context.bd, context.listing.toolkit(), context.user, mainWindow);
        if (context.runModal) {
            // The window receives the runner before being run with it itself.
            window.setRunModal(context.runModal);
            context.runModal(window);
        } else {
            window.exec();
        }
    });
}

} // namespace tesela::vouchers
