#include "output/query_windows/menu_actions.h"

#include "common/widgets/listing_services.h"
#include "forms/menu_actions.h"
#include "output/query/viewer_sql.h"
#include "output/query_windows/tformfiltrostabla.h"
#include "output/query_windows/tformmuestratabla.h"

#include <memory>

namespace tesela::output {

using common::MenuCommand;

// The table tools are made anew for each use, for the login and month of that moment, and
// released when closed.
void installMenuActions(forms::MenuActions& actions, const forms::MenuContext& context) {
    auto services = [&session = context.session, &user = context.user,
                     &printer = context.listing.toolkit(), &state = context.state] {
        QueryWindowServices made;
        made.session = &session;
        made.user = user;
        made.printer = &printer;
        takeProgramState(made, state);
        return made;
    };
    actions.set(MenuCommand::TableFilters, [services](QWidget* mainWindow) {
        auto* window = new Tformfiltrostabla(services(), mainWindow);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    });
    // The viewer's SQL is kept for the whole run, from one use of the viewer to the next.
    actions.set(
        MenuCommand::TableQueries,
        [services, selection = std::make_shared<query::ViewerSelection>()](QWidget* mainWindow) {
            auto* window = new Tformmuestratabla(services(), *selection, mainWindow);
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->show();
        });
}

} // namespace tesela::output
