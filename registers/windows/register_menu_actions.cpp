/*
 * Answers the menu commands of the auxiliary registers. A command runs an action that holds a
 * shared RegisterWindows, which either shows a window or prints a list. Six windows are kept in
 * QPointer slots through kept(): an open one is reused, and a closed one empties its slot so that
 * the next call builds it with the login then in force. Personal, control and other auxiliaries
 * share one of these slots. The fixed-asset window has no slot, so each call opens a further one.
 */
#include "registers/windows/register_menu_actions.h"

#include "common/access/menu_command.h"
#include "common/widgets/listing_services.h"
#include "forms/menu_actions.h"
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
#include "store/datamodule/data_module.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>

namespace tesela::registers {

namespace {

// A register window comes to the front maximised.
void bringToFront(QWidget& window) {
    forms::bringUp(window, true);
}

// Calls make only when the slot is empty. Delete-on-close destroys the window when it closes,
// which resets the QPointer, so a slot never dangles. Parent, user and mask used by make therefore
// count only on the call that builds the window.
template <class Window, class Make> Window& kept(QPointer<Window>& slot, Make make) {
    if (!slot) {
        slot = make();
        slot->setAttribute(Qt::WA_DeleteOnClose);
    }
    return *slot;
}

// A missing printer stops the caller before the window or list that needs it is built.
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

// Slots of closed windows are null and deleting null does nothing. Fixed-asset windows are not in
// the list: they go on closing or with their parent.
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
    // The window may be open on another type, so the type is set on each call, before it is
    // brought forward.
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
        // Made inside the try so that a missing printer is reported over parent like a failure of
        // the print itself.
        output::Tlistadofacil listing(printerOf(services_));
        // Qualified because the member of the same name hides the free function.
        registers::printCostCentres(*services_.bd, listing);
    } catch (...) {
        ui::reportCurrentException(parent);
    }
}

void RegisterWindows::printAuxiliaries(std::string_view type, QWidget* parent) {
    Tformauxiliares window(*services_.bd, printerOf(services_), parent);
    window.printType(type);
}

// Uses the slot of showOwnAuxiliaries, so an open window takes the entry and otherwise one is
// built.
bool RegisterWindows::enterNewAuxiliary(std::string_view type, std::string_view key,
                                        QWidget* parent) {
    return ownAuxiliaries(parent).enterNew(type, key);
}

// Writes one group of zeros per level, with a dot before each group but the first: 3 levels of 1,
// 2 and 3 digits give "0", then "0.00", then "0.00.000". At most 5 levels are read, and no levels
// give an empty mask.
std::string accountMaskOf(const store::DataModuleSettings& settings) {
    std::string mask;
    for (int level = 0; level < settings.accountLevels && level < 5; ++level) {
        if (level > 0)
            mask += '.';
        // A negative count is taken as 0, as the cast would turn it into a huge length.
        mask.append(static_cast<std::size_t>(std::max(0, settings.levelDigits[level])), '0');
    }
    return mask;
}

void installRegisterMenuActions(forms::MenuActions& actions,
                                std::shared_ptr<RegisterWindows> windows) {
    using common::MenuCommand;
    using namespace auxiliary_type;
    // Each action holds the windows: they live as long as the menu that reaches them.
    auto set = [&actions, &windows](MenuCommand command, auto run) {
        // windows is copied into each action, while set itself keeps references and may only be
        // used within this function.
        actions.set(command, [windows, run](QWidget* mainWindow) { run(*windows, mainWindow); });
    };
    // Only the view is captured, so the text behind type must outlive the actions.
    auto own = [&set](MenuCommand command, std::string_view type) {
        set(command,
            [type](RegisterWindows& w, QWidget* main) { w.showOwnAuxiliaries(type, main); });
    };
    auto print = [&set](MenuCommand command, std::string_view type) {
        set(command, [type](RegisterWindows& w, QWidget* main) { w.printAuxiliaries(type, main); });
    };
    own(MenuCommand::PersonnelRegister, kPersonal);
    own(MenuCommand::ControlRegister, kControl);
    own(MenuCommand::OtherAuxiliariesRegister, kOtros);
    set(MenuCommand::SuppliersRegister,
        [](RegisterWindows& w, QWidget* main) { w.showSuppliers(main); });
    set(MenuCommand::CustomersRegister,
        [](RegisterWindows& w, QWidget* main) { w.showCustomers(main); });
    set(MenuCommand::FeeEarnersRegister,
        [](RegisterWindows& w, QWidget* main) { w.showFeeEarners(main); });
    set(MenuCommand::FixedAssetsRegister,
        [](RegisterWindows& w, QWidget* main) { w.showFixedAssets(main); });
    set(MenuCommand::CostCentresRegister,
        [](RegisterWindows& w, QWidget* main) { w.showCostCentres(main); });
    set(MenuCommand::ExpenseItemsRegister,
        [](RegisterWindows& w, QWidget* main) { w.showExpenseItems(main); });
    set(MenuCommand::PrintCostCentres,
        [](RegisterWindows& w, QWidget* main) { w.printCostCentres(main); });
    print(MenuCommand::PrintCustomers, kClientes);
    print(MenuCommand::PrintSuppliers, kProveedores);
    print(MenuCommand::PrintFeeEarners, kHonorarios);
    print(MenuCommand::PrintControl, kControl);
    print(MenuCommand::PrintFixedAssets, kActivoFijo);
    print(MenuCommand::PrintPersonnel, kPersonal);
    print(MenuCommand::PrintOtherAuxiliaries, kOtros);
}

// The data module and the user are captured by reference and read when a window is made, so both
// must outlive the actions.
void installRegisterMenuActions(forms::MenuActions& actions, const forms::MenuContext& context) {
    store::TBD& bd = context.bd;
    installRegisterMenuActions(
        actions, std::make_shared<RegisterWindows>(RegisterWindowServices{
                     &bd, [&user = context.user] { return user; }, &context.listing.toolkit(),
                     [&bd] {
                         // Worked out at each call, so the mask follows the settings in force when
                         // a window is made.
                         return accountMaskOf(bd.settings());
                     }}));
}

} // namespace tesela::registers
