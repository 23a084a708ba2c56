/*
 * Connects the verification menu command to its window. Installing only stores a function; the
 * user's type is examined each time the command runs, and a refused user gets an error before any
 * window is built. For the others it fills the window's services with message boxes and the help
 * file lookup, then runs the window modally.
 */
#include "maintenance/windows/verification_menu_actions.h"

#include "common/access/current_user.h"
#include "common/access/user_types.h"
#include "common/config/program_state.h"
#include "common/core/user_error.h"
#include "common/widgets/listing_services.h"
#include "forms/menu_actions.h"
#include "maintenance/windows/tformverif.h"
#include "platform/ui/message_boxes.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>
#include <filesystem>

namespace tesela::maintenance {

namespace {

constexpr const char* kHelpFileName = "Sistema de Contabilidad.HLP";

} // namespace

void installVerificationMenuAction(forms::MenuActions& actions, const forms::MenuContext& context) {
    // The objects are captured by reference, so they must live as long as the installed action;
    // runModal is copied.
    actions.set(common::MenuCommand::Verification, [&bd = context.bd,
                                                    &parameters = context.parameters,
                                                    &user = context.user, &state = context.state,
                                                    &listing = context.listing,
                                                    runModal = context.runModal](QWidget* main) {
        if (user.type() == common::kDigitador)
            common::raiseUserError(kVerificationRefused);
        Tformverif::Services services;
        services.ask = [main](const QString& text) {
            return ui::askYesNo(main, text);
        };
        services.inform = [main](const QString& text) {
            ui::showInformation(main, text);
        };
        services.openHelp = [main, &state](const QString& topic) {
            const std::filesystem::path file = state.dataRoot / kHelpFileName;
            // The error_code form of exists does not throw: an unreadable path counts as no file
            // and leads to the message below, as does a failed open. The topic appears only in
            // that message, since the file is opened as a whole.
            std::error_code ec;
            if (std::filesystem::exists(file, ec) && QDesktopServices::openUrl(QUrl::fromLocalFile(
                                                         QString::fromStdString(file.string()))))
                return;
            ui::showInformation(main, "No se encuentra la ayuda del sistema (tema " + topic + ")");
        };
        // The window lives on the stack, so runModal must not return while it is still open.
        Tformverif verif(bd, parameters, listing.toolkit(), services, main);
        runModal(verif);
    });
}

} // namespace tesela::maintenance
