/*
 * Wires the main menu to the chart of accounts: it builds one ChartWindows from the context, hands
 * it to four menu commands and then lets installRegisterMenuActions add the register commands. The
 * actions share ownership, so the ChartWindows lasts until the last of them is dropped.
 */
#include "registers/windows/menu_actions.h"

#include "common/access/current_user.h"
#include "common/widgets/listing_services.h"
#include "forms/menu_actions.h"
#include "registers/windows/chart_menu_actions.h"
#include "registers/windows/register_menu_actions.h"

#include <memory>

namespace tesela::registers {

using common::MenuCommand;

void installMenuActions(forms::MenuActions& actions, const forms::MenuContext& context) {
    // The chart's windows are made for the login of the moment when their entry is chosen.
    ChartWindowServices services;
    services.bd = &context.bd;
    // Holds a reference and copies the user at each call, so a later login is seen; the user
    // object must outlive the actions.
    services.currentUser = [&user = context.user] {
        return user;
    };
    services.printer = &context.listing.toolkit();
    services.parameters = &context.parameters;
    services.runModal = context.runModal;
    auto chart = std::make_shared<ChartWindows>(std::move(services));
    actions.set(MenuCommand::ChartOfAccounts,
                [chart](QWidget* mainWindow) { chart->showAccounts(mainWindow); });
    actions.set(MenuCommand::PrintChartOfAccounts,
                [chart](QWidget* mainWindow) { chart->printPlan(mainWindow); });
    actions.set(MenuCommand::AccountGrouping,
                [chart](QWidget* mainWindow) { chart->showGrouping(mainWindow); });
    actions.set(MenuCommand::ChangeAccounts,
                [chart](QWidget* mainWindow) { chart->showReassignment(mainWindow); });
    installRegisterMenuActions(actions, context);
}

} // namespace tesela::registers
