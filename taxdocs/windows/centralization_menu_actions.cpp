// "Ventas" / "Centralización Facturas de Ventas" and "Compras" / "Centralización de Facturas de
// Compras": one selective window of each at a time, released on close.
#include "common/access/current_user.h"
#include "common/widgets/listing_services.h"
#include "forms/menu_actions.h"
#include "taxdocs/windows/menu_actions.h"
#include "taxdocs/windows/tformcentralizacompras.h"
#include "taxdocs/windows/tformcentralizaventas.h"

#include <QPointer>
#include <memory>

namespace tesela::taxdocs {

namespace {

class SelectiveWindows {
public:
    // A copy: the program hands over a context that lives only while the entries are installed.
    explicit SelectiveWindows(const forms::MenuContext& context) : context_(context) {}

    template <class Window> void show(QPointer<Window>& kept, QWidget* mainWindow) {
        if (!kept) {
            kept = new Window(context_.bd, context_.parameters, context_.user,
                              context_.listing.toolkit(), mainWindow);
            kept->setModalRunner(context_.runModal);
            kept->setAttribute(Qt::WA_DeleteOnClose);
        }
        forms::bringUp(*kept, true);
    }

    QPointer<TFormcentralizaventas> sales;
    QPointer<Tformcentralizacompras> purchases;

private:
    const forms::MenuContext context_;
};

} // namespace

void installCentralizationMenuActions(forms::MenuActions& actions,
                                      const forms::MenuContext& context) {
    auto windows = std::make_shared<SelectiveWindows>(context);
    actions.set(common::MenuCommand::SalesCentralization,
                [windows](QWidget* main) { windows->show(windows->sales, main); });
    actions.set(common::MenuCommand::PurchaseCentralization,
                [windows](QWidget* main) { windows->show(windows->purchases, main); });
}

} // namespace tesela::taxdocs
