// "Libro Inventarios y Balances" prints the book at once and then shows its window;
// "Movimientos por Centros de Costos" and "Costo Anual" show theirs. Each window is made on the
// first use of its entry, kept while open and released when it closes.
#include "common/access/menu_command.h"
#include "common/widgets/listing_services.h"
#include "forms/menu_actions.h"
#include "ledgers/windows/ledger_window_support.h"
#include "ledgers/windows/menu_actions.h"
#include "ledgers/windows/tformcentrocosto.h"
#include "ledgers/windows/tformcostoanual.h"
#include "ledgers/windows/tformlibroinventario.h"
#include "output/query_windows/query_window_services.h"

#include <QPointer>
#include <memory>

namespace tesela::ledgers {

namespace {

using common::MenuCommand;

class InventoryAndCostWindows {
public:
    // A copy: the program hands over a context that lives only while the entries are installed.
    explicit InventoryAndCostWindows(const forms::MenuContext& context) : context_(context) {}

    void showInventoryBook(QWidget* mainWindow) {
        if (!inventory_) {
            inventory_ =
                new Tformlibroinventario(context_.bd, context_.listing.toolkit(), mainWindow);
            inventory_->setAttribute(Qt::WA_DeleteOnClose);
        }
        inventory_->printBook();
        forms::bringUp(*inventory_, true);
    }

    void showCostCentres(QWidget* mainWindow) {
        runShowingErrors(mainWindow, [&] {
            if (!costCentres_) {
                costCentres_ =
                    new Tformcentrocosto(context_.bd, context_.listing.toolkit(), mainWindow);
                costCentres_->setAttribute(Qt::WA_DeleteOnClose);
            }
            forms::bringUp(*costCentres_, true);
        });
    }

    void showAnnualCost(QWidget* mainWindow) {
        if (!annualCost_) {
            output::QueryWindowServices services;
            services.session = &context_.session;
            output::takeProgramState(services, context_.state);
            services.user = context_.user;
            services.printer = &context_.listing.toolkit();
            annualCost_ = new Tformcostoanual(std::move(services), context_.bd, mainWindow);
            annualCost_->setAttribute(Qt::WA_DeleteOnClose);
        }
        forms::bringUp(*annualCost_, true);
    }

private:
    const forms::MenuContext context_;
    QPointer<Tformlibroinventario> inventory_;
    QPointer<Tformcentrocosto> costCentres_;
    QPointer<Tformcostoanual> annualCost_;
};

} // namespace

void installInventoryAndCostMenuActions(forms::MenuActions& actions,
                                        const forms::MenuContext& context) {
    auto windows = std::make_shared<InventoryAndCostWindows>(context);
    actions.set(MenuCommand::InventoryAndBalancesBook,
                [windows](QWidget* main) { windows->showInventoryBook(main); });
    actions.set(MenuCommand::CostCentreMovements,
                [windows](QWidget* main) { windows->showCostCentres(main); });
    actions.set(MenuCommand::AnnualCost,
                [windows](QWidget* main) { windows->showAnnualCost(main); });
}

} // namespace tesela::ledgers
