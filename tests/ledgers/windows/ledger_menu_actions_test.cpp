// The ledgers' entries on the program's menu registry: each reaches its window, one window per
// entry while it stays open, and the "Totales" pages follow the entry chosen.
#include "common/access/current_user.h"
#include "common/config/program_state.h"
#include "common/widgets/listing_services.h"
#include "forms/kept_windows.h"
#include "forms/menu_actions.h"
#include "ledgers/totals_recompute.h"
#include "ledgers/windows/menu_actions.h"
#include "ledgers/windows/tformaexcel.h"
#include "ledgers/windows/tformbalances.h"
#include "ledgers/windows/tformlibrodiario.h"
#include "ledgers/windows/tformlibromayor.h"
#include "ledgers/windows/tformmayor.h"
#include "ledgers/windows/tformmovcuentas.h"
#include "store/parameters/company_parameters.h"
#include "tests/ledgers/ledger_test_support.h"
#include "tests/output/windows/window_fixture.h"

#include <QComboBox>
#include <QTabWidget>
#include <QTableWidget>

using namespace tesela;
using namespace tesela::ledgers;
using namespace tesela::ledgers::testing;
using common::MenuCommand;

namespace {

// Drives the ledger windows through the menu registry, the way the main window would, without a
// real main window. The fixture prepares a book with recomputed totals and owns the services that
// the menu context refers to. The test installs the actions, runs them by command with a plain
// widget as parent and then looks for the windows among that widget's children. KeptWindows is
// shared by the actions through the context.
class LedgerMenuTest : public BookTest {
protected:
    LedgerMenuTest() {
        postFixtureYear(book);
        recomputeYear(bd, 2024);
    }

    common::ListingServices listing{common::PrinterSettings{}, [](const common::PrinterSettings&) {
                                    }};
    forms::KeptWindows kept;
    common::CurrentUser login;
    store::CompanyParameters parameters;
    output::testing::MessageLog messages;
};

TEST_F(LedgerMenuTest, EveryEntryReachesItsWindow) {
    // The context refers to the fixture's members, which outlive the test body. runModal returns 0
    // at once, so no dialog can hold up the test waiting for an answer.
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
    // Declared after the context and the actions, so it is destroyed first and takes its child
    // windows with it while what they use still exists.
    QWidget main;
    // A failed ASSERT inside a lambda leaves just the lambda, and the test goes on. Events are
    // processed after the action so that pending show and layout work is done before the checks.
    auto open = [&](MenuCommand command) {
        auto action = actions.find(command);
        ASSERT_TRUE(action) << static_cast<int>(command);
        action(&main);
        output::testing::processEvents();
    };
    open(MenuCommand::MonthChange);
    auto* totals = main.findChild<Tformmayor*>();
    ASSERT_NE(totals, nullptr);
    EXPECT_TRUE(totals->isVisible());
    EXPECT_EQ(totals->notebook->currentIndex(), Tformmayor::kClosePage);
    open(MenuCommand::LedgerBalances);
    // MonthChange and LedgerBalances share this window: the second entry must find the open one
    // and turn its page instead of creating another.
    EXPECT_EQ(main.findChildren<Tformmayor*>().size(), 1) << "one Totales window";
    EXPECT_EQ(totals->notebook->currentIndex(), Tformmayor::kLedgerPage);

    totals->lboxcuenta->setCurrentIndex(2); // CAJA
    // The argument is the row of the month counted from 0, so 2 is March. The movements window is
    // looked for under the Totales window, not directly under main.
    totals->showMovements(2);               // March
    auto* movements = totals->findChild<Tformmovcuentas*>();
    ASSERT_NE(movements, nullptr);
    EXPECT_EQ(movements->windowTitle(), "Movimientos Marzo");

    open(MenuCommand::GeneralLedger);
    EXPECT_NE(main.findChild<TformLibroMayor*>(), nullptr);
    open(MenuCommand::Journal);
    EXPECT_NE(main.findChild<Tformlibrodiario*>(), nullptr);
    open(MenuCommand::Balances);
    EXPECT_NE(main.findChild<Tformbalances*>(), nullptr);
    open(MenuCommand::LedgerToSpreadsheet);
    EXPECT_NE(main.findChild<Tformaexcel*>(), nullptr);
    // The journal is still open from before, so asking again must leave a single one.
    open(MenuCommand::Journal);
    EXPECT_EQ(main.findChildren<Tformlibrodiario*>().size(), 1);
    totals->close();
    // Lets whatever the close has posted run while main and the fixture are still alive.
    output::testing::processEvents();
}

} // namespace
