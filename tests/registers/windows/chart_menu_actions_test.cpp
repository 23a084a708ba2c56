// The chart's menu entries: the windows they open (maximised, made for the login of the
// moment and released when closed), the plan printed without a window, and the library's
// entries (the auxiliary registers' too) registered in the program's menu.
#include "common/config/program_state.h"
#include "common/widgets/listing_services.h"
#include "forms/kept_windows.h"
#include "forms/menu_actions.h"
#include "registers/windows/chart_menu_actions.h"
#include "registers/windows/menu_actions.h"
#include "registers/windows/tformcambiacuenta.h"
#include "registers/windows/tformcuentas.h"
#include "store/parameters/company_parameters.h"
#include "tests/registers/windows/chart_window_fixture.h"

namespace tesela::registers {
namespace {

using namespace testing;

// Drives the chart's menu entries without a user, first through a ChartWindows object and last
// through the program's menu table. The services handed to ChartWindows replace what would need a
// person: the printer is the fixture's, and modal windows are noted down instead of run. Tests
// change user between calls to act as another login, and process events after opening or closing a
// window so that its state settles before it is checked.
class ChartMenuTest : public ChartWindowTest {
protected:
    // The outer lambda runs at once, while user, modal and maximisedModal are not yet constructed.
    // It may only store callbacks that use them later, never read them itself.
    ChartWindows windows{[this] {
        ChartWindowServices services;
        services.bd = &bd;
        // Asked on each call instead of copied once, so assigning user changes the login for the
        // next window.
        services.currentUser = [this] {
            return user;
        };
        services.printer = &printer;
        // Returns without running the dialog, which would block the test waiting for someone to
        // close it. Name and state are noted here, while the window surely exists.
        services.runModal = [this](QDialog& window) {
            modal.push_back(window.objectName());
            maximisedModal = window.windowState().testFlag(Qt::WindowMaximized);
            return 0;
        };
        return services;
    }()};
    common::CurrentUser user = userWith("1111");
    std::vector<QString> modal; // the windows shown modally, by name
    bool maximisedModal = false;
};

TEST_F(ChartMenuTest, EachEntryOpensItsWindowForTheLoginOfTheMoment) {
    windows.showAccounts(nullptr);
    processEvents();
    Tformcuentas* accounts = windows.accountsWindow();
    ASSERT_NE(accounts, nullptr);
    EXPECT_TRUE(accounts->isMaximized());
    EXPECT_TRUE(accounts->btonelimina->isEnabled());
    windows.showAccounts(nullptr);
    EXPECT_EQ(windows.accountsWindow(), accounts) << "one accounts window at a time";
    accounts->close();
    processEvents();
    // Qt holds back deferred deletions until control returns to an event loop, which a test does
    // not have, so they are delivered by hand. Without this the closed window could still be
    // there.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windows.accountsWindow(), nullptr) << "released when closed";

    // Takes effect because the earlier window is gone: a window still open would be reused, with
    // the buttons of the first login.
    user = userWith("1010"); // another login, without the delete right
    windows.showAccounts(nullptr);
    processEvents();
    ASSERT_NE(windows.accountsWindow(), nullptr);
    EXPECT_FALSE(windows.accountsWindow()->btonelimina->isEnabled());

    windows.showReassignment(nullptr);
    processEvents();
    ASSERT_NE(windows.reassignmentWindow(), nullptr);
    EXPECT_TRUE(windows.reassignmentWindow()->isMaximized());

    windows.showGrouping(nullptr);
    // No events need processing here, as the modal callback has already noted the window by the
    // time the call returns.
    ASSERT_EQ(modal.size(), 1u);
    EXPECT_EQ(modal[0], "formparamctasagrupadas");
    EXPECT_TRUE(maximisedModal);
}

TEST_F(ChartMenuTest, ThePlanPrintsWithoutAWindowAndNeedsTheLevels) {
    windows.printPlan(nullptr);
    ASSERT_EQ(sink.jobs.size(), 1u);
    EXPECT_EQ(sink.jobs[0].pages.size(), 4u);
    EXPECT_EQ(windows.accountsWindow(), nullptr);

    // With zero levels the plan is refused with a message to the user, and the job count stays at
    // the 1 of the first printing.
    store::DataModuleSettings none = store::testing::bookSettings();
    none.accountLevels = 0;
    bd.setSettings(none);
    EXPECT_EQ(store::testing::userErrorOf([&] { windows.printPlan(nullptr); }),
              "Debe definir niveles de Cuentas en Parámetros");
    EXPECT_EQ(sink.jobs.size(), 1u);
}

TEST_F(ChartMenuTest, TheProgramsMenuFindsTheChartsEntries) {
    common::ListingServices listing(common::PrinterSettings{},
                                    [](const common::PrinterSettings&) {});
    forms::KeptWindows kept;
    const common::CurrentUser login = userWith();
    store::CompanyParameters parameters;
    const forms::MenuContext context{.session = book.session(),
                                     .state = book.state(),
                                     .bd = bd,
                                     .parameters = parameters,
                                     .user = login,
                                     .listing = listing,
                                     .runModal = [](QDialog&) { return 0; },
                                     .kept = kept};
    forms::MenuActions actions;
    installMenuActions(actions, context);
    // An entry that was not installed comes back as an empty function, which tests false; the
    // number printed on failure tells which command it was.
    for (common::MenuCommand command :
         {common::MenuCommand::ChartOfAccounts, common::MenuCommand::PrintChartOfAccounts,
          common::MenuCommand::AccountGrouping, common::MenuCommand::ChangeAccounts,
          common::MenuCommand::SuppliersRegister})
        EXPECT_TRUE(actions.find(command)) << static_cast<int>(command);
    QWidget main;
    // The window is opened with main as parent and then looked up among its children, since this
    // path does not go through the fixture's windows object.
    actions.find(common::MenuCommand::ChartOfAccounts)(&main);
    processEvents();
    auto* accounts = main.findChild<Tformcuentas*>();
    ASSERT_NE(accounts, nullptr);
    EXPECT_TRUE(accounts->isVisible());
}

} // namespace
} // namespace tesela::registers
