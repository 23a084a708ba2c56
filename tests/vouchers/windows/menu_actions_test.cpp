// The program's menu finds "Comprobantes Contables": refused while the company has no account
// levels, otherwise the voucher window shown modally and maximised with the login in force.
#include "common/config/program_state.h"
#include "common/widgets/listing_services.h"
#include "forms/kept_windows.h"
#include "forms/menu_actions.h"
#include "tests/vouchers/windows/voucher_window_fixture.h"
#include "vouchers/windows/menu_actions.h"

#include <QPushButton>

namespace tesela::vouchers {
namespace {

using namespace testing;

TEST_F(VoucherWindowTest, TheMenuEntryOpensTheVoucherWindowOnceLevelsAreDefined) {
    // Printer settings are not part of this test, so the callback that receives them does nothing.
    common::ListingServices listing(common::PrinterSettings{},
                                    [](const common::PrinterSettings&) {});
    forms::KeptWindows kept;
    const common::CurrentUser login = userWith("1011"); // no delete right
    std::vector<std::string> shown;
    // The entry is installed once with this context and opened twice. The second opening is
    // refused only because the entry looks at the parameters when it runs, not when it is
    // installed.
    const forms::MenuContext context{.session = book.session(),
                                     .state = book.state(),
                                     .bd = bd,
                                     .parameters = parameters,
                                     .user = login,
                                     .listing = listing,
                                     .runModal =
                                         [&](QDialog& window) {
                                             // Stands in for the modal loop, which would wait for
                                             // a user: it inspects the window and returns at once.
                                             // The cast to a reference throws if another kind of
                                             // window arrives.
                                             auto& vouchers = dynamic_cast<Tformcontable&>(window);
                                             shown.push_back(window.windowTitle().toStdString());
                                             EXPECT_TRUE(window.windowState() &
                                                         Qt::WindowMaximized);
                                             // The login's rights must have reached the window by
                                             // now: without the delete right this button is off,
                                             // while entry stays available.
                                             EXPECT_FALSE(vouchers.btonelimina->isEnabled());
                                             EXPECT_TRUE(vouchers.btoningreso->isEnabled());
                                             return 0;
                                         },
                                     .kept = kept};
    forms::MenuActions actions;
    installMenuActions(actions, context);
    const forms::MenuAction open = actions.find(common::MenuCommand::Vouchers);
    // An entry that is not installed gives an empty action, which must not be called.
    ASSERT_TRUE(open);
    QWidget main;
    open(&main);
    EXPECT_EQ(shown, std::vector<std::string>{"Comprobante Contable"});

    parameters.structure.levels = 0;
    EXPECT_EQ(store::testing::userErrorOf([&] { open(&main); }),
              "Debe definir niveles de Cuentas en Parámetros");
    // Still one title, so the refusal came before any window was run.
    EXPECT_EQ(shown.size(), 1u);
}

} // namespace
} // namespace tesela::vouchers
