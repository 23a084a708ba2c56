#include "users/windows/menu_actions.h"

#include "common/access/current_user.h"
#include "forms/menu_actions.h"
#include "store/datamodule/data_module.h"
#include "users/windows/audit_window.h"
#include "users/windows/tformusuarios.h"

#include <QPointer>
#include <memory>

namespace tesela::users {

using common::MenuCommand;

void installMenuActions(forms::MenuActions& actions, const forms::MenuContext& context) {
    // One user register at a time, made for the login of the moment and released when closed.
    actions.set(MenuCommand::Users,
                [open = std::make_shared<QPointer<Tformusuarios>>(), &users = context.bd.Usuarios(),
                 &user = context.user](QWidget* mainWindow) {
                    if (!*open) {
                        auto* window = new Tformusuarios(users, user, mainWindow);
                        window->setAttribute(Qt::WA_DeleteOnClose);
                        *open = window;
                    }
                    forms::bringUp(**open, true);
                });
    // The audit log is made on first use and kept with the main window; it reads the login in
    // force at each deletion.
    actions.set(MenuCommand::AuditLog,
                [kept = std::make_shared<QPointer<Tformbitacora>>(), &log = context.bd.Bitacora(),
                 &state = context.state, &user = context.user](QWidget* mainWindow) {
                    if (!*kept)
                        *kept = new Tformbitacora(log, state, user, mainWindow);
                    (*kept)->showFromMenu();
                });
}

} // namespace tesela::users
