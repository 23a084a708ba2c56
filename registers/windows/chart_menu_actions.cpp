/*
 * Opens the chart of accounts' windows and prints its plan for a menu. The accounts and
 * reassignment windows sit in QPointers that empty themselves when Qt deletes the closed window,
 * so the next call builds a new one, while an open one is only brought forward. The grouping
 * window and the account chooser live on the stack for one call. chartMenuEntries ties captions to
 * these calls.
 */
#include "registers/windows/chart_menu_actions.h"

#include "common/config/program_state.h"
#include "forms/menu_actions.h"
#include "forms/window_progress_panel.h"
#include "output/listing/tlistadofacil.h"
#include "registers/plan_listing.h"
#include "registers/windows/tformcambiacuenta.h"
#include "registers/windows/tformcuentas.h"
#include "registers/windows/tformparamctasagrupadas.h"
#include "registers/windows/tformpidecuenta.h"
#include "store/datamodule/data_module.h"
#include "store/parameters/company_parameters.h"
#include "store/parameters/company_parameters_load.h"

#include <stdexcept>

namespace tesela::registers {

ChartWindows::ChartWindows(ChartWindowServices services) : services_(std::move(services)) {
    if (services_.bd == nullptr)
        throw std::invalid_argument(
            "las ventanas del plan de cuentas necesitan el módulo de datos");
}

// Closed windows have already emptied their pointers, and deleting null does nothing.
ChartWindows::~ChartWindows() {
    delete accounts_;
    delete reassignment_;
}

// Asked at each call, so a window gets the login of its making; without a currentUser function it
// gets a default-constructed user.
common::CurrentUser ChartWindows::user() const {
    return services_.currentUser ? services_.currentUser() : common::CurrentUser();
}

void ChartWindows::showAccounts(QWidget* parent) {
    if (!accounts_) {
        accounts_ = new Tformcuentas(*services_.bd, user(), services_.printer, parent);
        accounts_->setAttribute(Qt::WA_DeleteOnClose);
    }
    forms::bringUp(*accounts_, true);
}

Tformcuentas* ChartWindows::accountsWindow() const {
    return accounts_;
}

Tformcambiacuenta* ChartWindows::reassignmentWindow() const {
    return reassignment_;
}

void ChartWindows::printPlan(QWidget* parent) {
    // Checked before the panel is built, so a missing printer leaves nothing on screen.
    if (services_.printer == nullptr)
        throw std::logic_error("el plan de cuentas no tiene impresora");
    forms::WindowProgressPanel panel(parent);
    output::Tlistadofacil listing(*services_.printer);
    printChartPlan(*services_.bd, listing, &panel);
}

void ChartWindows::showReassignment(QWidget* parent) {
    if (!reassignment_) {
        reassignment_ = new Tformcambiacuenta(*services_.bd, user(), parent);
        reassignment_->setAttribute(Qt::WA_DeleteOnClose);
    }
    forms::bringUp(*reassignment_, true);
}

void ChartWindows::showGrouping(QWidget* parent) {
    // Declared ahead of the window because parameters may point at it until the modal run ends.
    store::CompanyParameters copy;
    store::CompanyParameters* parameters = services_.parameters;
    if (parameters == nullptr) {
        (void)store::leeempresa(services_.bd->state().company.folder, copy);
        parameters = &copy;
    }
    Tformparamctasagrupadas window(*services_.bd, user(), *parameters, parent);
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
    // Either way the call must block until the window is done, since the window is destroyed when
    // this function returns.
    if (services_.runModal)
        services_.runModal(window);
    else
        window.exec();
}

std::optional<std::string> ChartWindows::chooseAccount(const QString& title, QWidget* parent) {
    Tformpidecuenta chooser(*services_.bd, parent);
    return chooser.choose(title);
}

// The entries refer to windows without owning it, so it has to outlive them.
std::vector<ChartMenuEntry> chartMenuEntries(ChartWindows& windows) {
    return {
        {"Contabilidad", "&Plan de Cuentas",
         [&windows](QWidget* main) {
             windows.showAccounts(main);
         }},
        {"&Información", "Plan de Cuentas",
         [&windows](QWidget* main) {
             windows.printPlan(main);
         }},
        {"&Opciones", "Agrupación de Cuentas ",
         [&windows](QWidget* main) {
             windows.showGrouping(main);
         }},
        {"&Herramientas", "Cambia Cuentas Contables",
         [&windows](QWidget* main) {
             windows.showReassignment(main);
         }},
    };
}

} // namespace tesela::registers
