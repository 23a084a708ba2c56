/*
 * Registers the printer set-up entry's action; the action keeps a reference to the listing
 * services' set-up window, which must therefore outlive the registry.
 */
#include "desktop/mainwindow/menu_actions.h"

#include "common/widgets/listing_services.h"
#include "common/widgets/printer_setup_window.h"
#include "forms/menu_actions.h"

namespace tesela::desktop {

void installMenuActions(forms::MenuActions& actions, const forms::MenuContext& context) {
    actions.set(
        common::MenuCommand::PrinterDimensions,
        [&setup = context.listing.printerSetup()](QWidget*) { forms::bringUp(setup, true); });
}

} // namespace tesela::desktop
