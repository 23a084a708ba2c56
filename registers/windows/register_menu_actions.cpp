#include "registers/windows/register_menu_actions.h"

#include "output/listing/tlistadofacil.h"
#include "platform/ui/error_report.h"
#include "registers/register_kinds.h"
#include "registers/register_listings.h"
#include "registers/windows/tformactivofijo.h"
#include "registers/windows/tformauxiliares.h"
#include "registers/windows/tformccostos.h"
#include "registers/windows/tformclientes.h"
#include "registers/windows/tformhonorarios.h"
#include "registers/windows/tformitemgastos.h"
#include "registers/windows/tformnomauxiliares.h"
#include "registers/windows/tformproveedores.h"

#include <initializer_list>
#include <stdexcept>

namespace tesela::registers {

namespace {

// A register window comes to the front maximised.
void bringToFront(QWidget& window) {
    window.showMaximized();
    window.raise();
    window.activateWindow();
}

template <class Window, class Make> Window& kept(QPointer<Window>& slot, Make make) {
    if (!slot) {
        slot = make();
        slot->setAttribute(Qt::WA_DeleteOnClose);
    }
    return *slot;
}

common::LinePrinter& printerOf(const RegisterWindowServices& services) {
    if (services.printer == nullptr)
        throw std::logic_error("las ventanas de registros no tienen impresora");
    return *services.printer;
}

} // namespace

RegisterWindows::RegisterWindows(RegisterWindowServices services) : services_(std::move(services)) {
    if (services_.bd == nullptr)
        throw std::invalid_argument("las ventanas de registros necesitan el módulo de datos");
}

RegisterWindows::~RegisterWindows() {
    for (QWidget* window : std::initializer_list<QWidget*>{
             suppliers_, customers_, feeEarners_, ownAuxiliaries_, costCentres_, expenseItems_})
        delete window;
}

Tformproveedores* RegisterWindows::suppliersWindow() const {
    return suppliers_;
}
Tformclientes* RegisterWindows::customersWindow() const {
    return customers_;
}
Tformhonorarios* RegisterWindows::feeEarnersWindow() const {
    return feeEarners_;
}
Tformnomauxiliares* RegisterWindows::ownAuxiliariesWindow() const {
    return ownAuxiliaries_;
}
Tformccostos* RegisterWindows::costCentresWindow() const {
    return costCentres_;
}
Tformitemgastos* RegisterWindows::expenseItemsWindow() const {
    return expenseItems_;
}

common::CurrentUser RegisterWindows::user() const {
    return services_.currentUser ? services_.currentUser() : common::CurrentUser();
}

std::string RegisterWindows::accountMask() const {
    return services_.accountMask ? services_.accountMask() : std::string();
}

void RegisterWindows::showSuppliers(QWidget* parent) {
    bringToFront(kept(suppliers_, [&] {
        return new Tformproveedores(*services_.bd, user(), accountMask(), parent);
    }));
}

void RegisterWindows::showCustomers(QWidget* parent) {
    bringToFront(
        kept(customers_, [&] { return new Tformclientes(*services_.bd, user(), parent); }));
}

void RegisterWindows::showFeeEarners(QWidget* parent) {
    bringToFront(
        kept(feeEarners_, [&] { return new Tformhonorarios(*services_.bd, user(), parent); }));
}

Tformnomauxiliares& RegisterWindows::ownAuxiliaries(QWidget* parent) {
    return kept(ownAuxiliaries_,
                [&] { return new Tformnomauxiliares(*services_.bd, user(), parent); });
}

void RegisterWindows::showOwnAuxiliaries(std::string_view type, QWidget* parent) {
    Tformnomauxiliares& window = ownAuxiliaries(parent);
    window.showType(type);
    bringToFront(window);
}

void RegisterWindows::showFixedAssets(QWidget* parent) {
    auto* window =
        new Tformactivofijo(*services_.bd, user(), printerOf(services_), accountMask(), parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    bringToFront(*window);
}

void RegisterWindows::showCostCentres(QWidget* parent) {
    bringToFront(kept(costCentres_, [&] {
        return new Tformccostos(*services_.bd, user(), printerOf(services_), parent);
    }));
}

void RegisterWindows::showExpenseItems(QWidget* parent) {
    bringToFront(
        kept(expenseItems_, [&] { return new Tformitemgastos(*services_.bd, user(), parent); }));
}

void RegisterWindows::printCostCentres(QWidget* parent) {
    try {
        output::Tlistadofacil listing(printerOf(services_));
        registers::printCostCentres(*services_.bd, listing);
    } catch (...) {
        ui::reportCurrentException(parent);
    }
}

void RegisterWindows::printAuxiliaries(std::string_view type, QWidget* parent) {
    Tformauxiliares window(*services_.bd, printerOf(services_), parent);
    window.printType(type);
}

bool RegisterWindows::enterNewAuxiliary(std::string_view type, std::string_view key,
                                        QWidget* parent) {
    return ownAuxiliaries(parent).enterNew(type, key);
}

std::vector<RegisterMenuEntry> registerMenuEntries(RegisterWindows& windows) {
    using namespace auxiliary_type;
    const std::string registers = "Auxiliares";
    const std::string information = "&Información";
    auto own = [&windows](std::string_view type) {
        return [&windows, type](QWidget* main) {
            windows.showOwnAuxiliaries(type, main);
        };
    };
    auto print = [&windows](std::string_view type) {
        return [&windows, type](QWidget* main) {
            windows.printAuxiliaries(type, main);
        };
    };
    return {
        {registers, "Personal", own(kPersonal)},
        {registers, "Control", own(kControl)},
        {registers, "Otros", own(kOtros)},
        {registers, "Proveedores",
         [&windows](QWidget* main) {
             windows.showSuppliers(main);
         }},
        {registers, "Clientes",
         [&windows](QWidget* main) {
             windows.showCustomers(main);
         }},
        {registers, "Honorarios",
         [&windows](QWidget* main) {
             windows.showFeeEarners(main);
         }},
        {registers, "Activo Fijo",
         [&windows](QWidget* main) {
             windows.showFixedAssets(main);
         }},
        {registers, "&Centros de Costos",
         [&windows](QWidget* main) {
             windows.showCostCentres(main);
         }},
        {registers, "Item de Gastos",
         [&windows](QWidget* main) {
             windows.showExpenseItems(main);
         }},
        {information, "Centros de Costos",
         [&windows](QWidget* main) {
             windows.printCostCentres(main);
         }},
        {information, "Clientes", print(kClientes)},
        {information, "Proveedores", print(kProveedores)},
        {information, "Honorarios", print(kHonorarios)},
        {information, "Control", print(kControl)},
        {information, "Activo Fijo", print(kActivoFijo)},
        {information, "Personal", print(kPersonal)},
        {information, "Otros Auxiliares", print(kOtros)},
    };
}

} // namespace tesela::registers
