/*
 * Ties the import's menu command to a handler that checks the user's type, builds the window on
 * the current data root and runs it modally.
 */
#include "legacy/windows/menu_actions.h"

#include "common/access/current_user.h"
#include "common/config/program_state.h"
#include "common/core/user_error.h"
#include "common/widgets/listing_services.h"
#include "forms/menu_actions.h"
#include "legacy/windows/tformimportaantiguo.h"

namespace tesela::legacy {

using common::MenuCommand;

// User, state and listing are captured by reference and must outlive the action; runModal is
// copied. Permission and data root are therefore read when the entry is chosen, not when it is
// installed.
void installMenuActions(forms::MenuActions& actions, const forms::MenuContext& context) {
    // Whole companies and the shared users are written: the supervisor's work only.
    actions.set(MenuCommand::ImportOldInstallation, [&user = context.user, &state = context.state,
                                                     &listing = context.listing,
                                                     runModal = context.runModal](QWidget* main) {
        if (user.userType() != common::UserType::Supervisor)
            common::raiseUserError("No tiene permiso para esta operación");
        Tformimportaantiguo window(QString::fromStdU16String(state.dataRoot.u16string()),
                                   listing.toolkit(), main);
        runModal(window);
    });
}

} // namespace tesela::legacy
