#include "forms/menu_actions.h"
#include "taxdocs/windows/menu_actions.h"
#include "taxdocs/windows/tformdeffacturas.h"

#include <QPointer>
#include <memory>

namespace tesela::taxdocs {

void installInvoiceLayoutMenuActions(forms::MenuActions& actions,
                                     const forms::MenuContext& context) {
    // One layout window at a time, released when closed; it reads the company open when shown.
    actions.set(common::MenuCommand::InvoiceLayout,
                [open = std::make_shared<QPointer<Tformdeffacturas>>(),
                 &state = context.state](QWidget* mainWindow) {
                    if (!*open) {
                        auto* window = new Tformdeffacturas(state, mainWindow);
                        window->setAttribute(Qt::WA_DeleteOnClose);
                        *open = window;
                    }
                    forms::bringUp(**open, false);
                });
}

} // namespace tesela::taxdocs
