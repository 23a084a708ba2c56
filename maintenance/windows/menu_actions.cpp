/*
 * Fills the main menu with the actions that open the maintenance windows. The handlers run long
 * after this call returns, so they hold the kept windows through QPointer and do nothing once the
 * window is gone. The data module, parameters, user and listing are captured by reference and must
 * outlive the actions. Backup, old backup and import build a dialog on the stack for each use,
 * while the year-end window is kept between uses.
 */
#include "maintenance/windows/menu_actions.h"

#include "common/access/current_user.h"
#include "common/core/user_error.h"
#include "common/widgets/listing_services.h"
#include "forms/kept_windows.h"
#include "forms/menu_actions.h"
#include "maintenance/windows/repair_buttons.h"
#include "maintenance/windows/tformcierre.h"
#include "maintenance/windows/tformemail.h"
#include "maintenance/windows/tformimportar.h"
#include "maintenance/windows/tformrespalda.h"
#include "maintenance/windows/verification_menu_actions.h"
#include "store/datamodule/data_module.h"
#include "store/datamodule/data_module_settings.h"
#include "store/parameters/company_parameters.h"
#include "store/windows/parameters_window.h"
#include "store/windows/table_maintenance_window.h"

#include <QPointer>
#include <memory>

namespace tesela::maintenance {

using common::MenuCommand;

void installMenuActions(forms::MenuActions& actions, const forms::MenuContext& context) {
    installVerificationMenuAction(actions, context);
    // The maintenance windows work on the tables the program's table maintenance keeps.
    auto* creabase = context.kept.find<store::Tformcreabase>();
    // Without this window none of the entries below is set, not even the import, which does not
    // use it; the verification entry is already in place.
    if (!creabase)
        return;
    // RepairButtons is a child object of the window, so finding one means the buttons exist and a
    // second install adds no second set.
    if (!creabase->findChild<RepairButtons*>())
        new RepairButtons(*creabase, context.runModal);

    auto* parametersWindow = context.kept.find<store::TFormparametros>();
    // Both callbacks are shared by value with the two backup entries. The settings are built from
    // the held parameters only after leeempresa has run, so the order of the two calls matters.
    Tformrespalda::Services services{
        [parameters = QPointer<store::TFormparametros>(parametersWindow), &bd = context.bd,
         &held = context.parameters] {
            if (!parameters)
                return;
            parameters->leeempresa();
            bd.setSettings(store::dataModuleSettings(held));
        },
        [window = QPointer<store::Tformcreabase>(creabase)] {
            if (window)
                window->imprimeControl();
        }};
    actions.set(MenuCommand::Backup, [window = QPointer<store::Tformcreabase>(creabase), services,
                                      runModal = context.runModal](QWidget* main) {
        if (!window)
            return;
        Tformrespalda respalda(window->dataModule(), window->maintenance(), services, main);
        runModal(respalda);
    });
    actions.set(MenuCommand::OldBackup,
                [window = QPointer<store::Tformcreabase>(creabase), services,
                 &listing = context.listing, runModal = context.runModal](QWidget* main) {
                    if (!window)
                        return;
                    // The folder chooser stays empty here, so the Tformemail constructor puts in
                    // its own.
                    Tformemail email(window->dataModule(), window->maintenance(), listing.toolkit(),
                                     {services.reloadParameters, {}}, main);
                    runModal(email);
                });
    // "Cierre Anual": made on first use, kept while open, released when it closes. The menu
    // keeps it from a digitador; the entry refuses one too.
    actions.set(MenuCommand::YearEndClosing,
                [window = QPointer<store::Tformcreabase>(creabase), &bd = context.bd,
                 &parameters = context.parameters, &user = context.user,
                 closing = std::make_shared<QPointer<Tformcierre>>()](QWidget* main) {
                    if (user.userType() == common::UserType::Digitador)
                        common::raiseUserError("No tiene permiso para esta operación");
                    if (!window)
                        return;
                    // The lambda may be copied, and the shared pointer makes all copies see one
                    // QPointer. It is null at first use and again after WA_DeleteOnClose has
                    // deleted the window, so the next use builds a new one.
                    if (!*closing) {
                        *closing = new Tformcierre(bd, window->maintenance(), parameters, main);
                        (*closing)->setAttribute(Qt::WA_DeleteOnClose);
                    }
                    forms::bringUp(**closing, true);
                });
    actions.set(MenuCommand::ImportFromCompany, [&bd = context.bd, &parameters = context.parameters,
                                                 runModal = context.runModal](QWidget* main) {
        // The mask is read when the dialog asks for it, not fixed when the menu is installed.
        Tformimportar importar(
            bd, [&parameters] { return parameters.accountMask(); }, main);
        runModal(importar);
    });
}

} // namespace tesela::maintenance
