#pragma once
// The main-menu entries of the chart of accounts: "&Plan de Cuentas" (the accounts window,
// maximised), "Cambia Cuentas Contables" (maximised), "Agrupación de Cuentas " (modal,
// maximised) and the "&Información" print "Plan de Cuentas" (printed without a window). The
// accounts and re-assignment windows are made on the first use of their entry and released
// when they close, so that each opening carries the rights of the login in force; the
// grouping window is made for each use. Also the account chooser the centralizations ask.

#include "common/access/current_user.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace tesela::common {
class LinePrinter;
}
namespace tesela::store {
class TBD;
struct CompanyParameters;
} // namespace tesela::store

namespace tesela::registers {

class Tformcambiacuenta;
class Tformcuentas;

struct ChartWindowServices {
    store::TBD* bd = nullptr;
    // The login in force when a window is made (its rights go with the window).
    std::function<common::CurrentUser()> currentUser;
    // The program's line-printer toolkit, for the plan of accounts.
    common::LinePrinter* printer = nullptr;
    // The selected company's parameters held by the program: the colours of the grouped income
    // statement. Without them the grouping window works on a copy read from empresa.Ini.
    store::CompanyParameters* parameters = nullptr;
    // Shows a modal window; exec() unless given.
    std::function<int(QDialog& window)> runModal;
};

class ChartWindows {
public:
    explicit ChartWindows(ChartWindowServices services);
    ~ChartWindows();
    ChartWindows(const ChartWindows&) = delete;
    ChartWindows& operator=(const ChartWindows&) = delete;

    // "&Plan de Cuentas"
    void showAccounts(QWidget* parent);
    // "&Información" / "Plan de Cuentas"
    void printPlan(QWidget* parent);
    // "Cambia Cuentas Contables"
    void showReassignment(QWidget* parent);
    // "Agrupación de Cuentas "
    void showGrouping(QWidget* parent);
    // "Pide Cuenta Contable" for the centralizations: the chosen imputable, enabled account
    // (the chart left on it), or nothing after "&Cancela".
    std::optional<std::string> chooseAccount(const QString& title, QWidget* parent);

    Tformcuentas* accountsWindow() const;
    Tformcambiacuenta* reassignmentWindow() const;

private:
    common::CurrentUser user() const;

    ChartWindowServices services_;
    QPointer<Tformcuentas> accounts_;
    QPointer<Tformcambiacuenta> reassignment_;
};

// A menu entry of the chart: the top menu and entry captions as the main menu has them, and
// what choosing it does (the main window is the parent).
struct ChartMenuEntry {
    std::string menu;
    std::string entry;
    std::function<void(QWidget* mainWindow)> action;
};

// Every entry the chart answers, in menu order.
std::vector<ChartMenuEntry> chartMenuEntries(ChartWindows& windows);

} // namespace tesela::registers
