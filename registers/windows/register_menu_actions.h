#pragma once
// The main-menu entries of the auxiliary registers: every "Auxiliares" entry and the
// "&Información" prints of cost centres and auxiliaries. RegisterWindows makes each window on
// the first use of its entry and shows it maximised; a register window is released when it
// closes (the fixed-asset window is made anew each time); a print of the "&Información" menu
// prints without showing a window.

#include "common/access/current_user.h"
#include "forms/menu_context.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace tesela::common {
class LinePrinter;
}
namespace tesela::forms {
class MenuActions;
}
namespace tesela::store {
class TBD;
struct DataModuleSettings;
} // namespace tesela::store

namespace tesela::registers {

class Tformclientes;
class Tformccostos;
class Tformhonorarios;
class Tformitemgastos;
class Tformnomauxiliares;
class Tformproveedores;

struct RegisterWindowServices {
    store::TBD* bd = nullptr;
    // The login in force when a window is made (its rights go with the window).
    std::function<common::CurrentUser()> currentUser;
    // The program's line-printer toolkit, for the printed lists.
    common::LinePrinter* printer = nullptr;
    // The company's account mask ("0.00.000"), the input mask of account codes.
    std::function<std::string()> accountMask;
};

class RegisterWindows {
public:
    explicit RegisterWindows(RegisterWindowServices services);
    ~RegisterWindows();
    RegisterWindows(const RegisterWindows&) = delete;
    RegisterWindows& operator=(const RegisterWindows&) = delete;

    // "Auxiliares"
    void showSuppliers(QWidget* parent);
    void showCustomers(QWidget* parent);
    void showFeeEarners(QWidget* parent);
    // "Personal", "Control", "Otros": one window, titled and restricted to the type.
    void showOwnAuxiliaries(std::string_view type, QWidget* parent);
    void showFixedAssets(QWidget* parent);
    void showCostCentres(QWidget* parent);
    void showExpenseItems(QWidget* parent);

    // "&Información"
    void printCostCentres(QWidget* parent);
    void printAuxiliaries(std::string_view type, QWidget* parent);

    // The analysis entry: a new auxiliary of PERSONAL, CONTROL or OTROS on a key it did not
    // find, entered modally. True when it was stored.
    bool enterNewAuxiliary(std::string_view type, std::string_view key, QWidget* parent);

    // The windows while they are open (null otherwise).
    Tformproveedores* suppliersWindow() const;
    Tformclientes* customersWindow() const;
    Tformhonorarios* feeEarnersWindow() const;
    Tformnomauxiliares* ownAuxiliariesWindow() const;
    Tformccostos* costCentresWindow() const;
    Tformitemgastos* expenseItemsWindow() const;

private:
    common::CurrentUser user() const;
    std::string accountMask() const;
    Tformnomauxiliares& ownAuxiliaries(QWidget* parent);

    RegisterWindowServices services_;
    QPointer<Tformproveedores> suppliers_;
    QPointer<Tformclientes> customers_;
    QPointer<Tformhonorarios> feeEarners_;
    QPointer<Tformnomauxiliares> ownAuxiliaries_;
    QPointer<Tformccostos> costCentres_;
    QPointer<Tformitemgastos> expenseItems_;
};

// Registers the actions of the entries above on the program's menu registry: every
// "Auxiliares" entry and the "&Información" prints of cost centres and auxiliaries. The windows
// are made with the data module, the login in force, the listing services and the company's
// account mask of the context.
void installRegisterMenuActions(forms::MenuActions& actions, const forms::MenuContext& context);
// The same over windows already made (tests give their own printer).
void installRegisterMenuActions(forms::MenuActions& actions,
                                std::shared_ptr<RegisterWindows> windows);

// The account mask of the company's levels ("0.00.000"), as the data module holds them.
std::string accountMaskOf(const store::DataModuleSettings& settings);

} // namespace tesela::registers
