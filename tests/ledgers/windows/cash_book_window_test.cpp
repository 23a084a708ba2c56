// The cash book window offscreen: an account's lines in the grid, "A CVS" into the memo with a
// supplier payment expanded, "A disco" writing the file it shows and telling its folder,
// cancelling the dialog writing nothing; and the four menu entries reaching their windows.
#include "common/access/current_user.h"
#include "common/widgets/listing_services.h"
#include "forms/kept_windows.h"
#include "forms/menu_actions.h"
#include "ledgers/windows/menu_actions.h"
#include "ledgers/windows/tformfolios.h"
#include "ledgers/windows/tformlibrocaja.h"
#include "ledgers/windows/tformverfolios.h"
#include "store/parameters/company_parameters.h"
#include "tests/ledgers/ledger_test_support.h"
#include "tests/output/windows/window_fixture.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace tesela;
using namespace tesela::ledgers;
using namespace tesela::ledgers::testing;
using common::MenuCommand;

namespace {

class CashBookWindowTest : public ::testing::Test {
protected:
    // One payment of 300 with both sides analysed: the supplier line carries invoice 77, the bank
    // line cheque 1. The bank account therefore has one movement, the row expected in the grid.
    CashBookWindowTest() {
        LineSpec supplier = debit("2.01.001", 300);
        supplier.analysis = AnalysisSpec{kSupplier, "FACTURA", 77};
        LineSpec bank = credit("1.01.002", 300);
        bank.analysis = AnalysisSpec{kBankCode, "CHEQUE", 1};
        const auto posted = book.postVoucher({"E", 1, 10, "Pago proveedor", {supplier, bank}});
        (void)posted;
        // The same code as the debited line: the window learns from the parameters which account
        // is the suppliers' one.
        parameters.accounts.suppliers = "2.01.001";
    }

    TestBook book;
    store::CompanyParameters parameters;
    output::testing::MessageLog messages;
    output::testing::FileDialogScript files;
    test_support::TempFolder folder;
};

TEST_F(CashBookWindowTest, MemoThenDiskWritesTheRecordsShown) {
    Tformlibrocaja window(book.bd(), parameters);
    EXPECT_EQ(window.windowTitle(), "Libro mayor a Excel");
    ASSERT_TRUE(window.chooseAccount("1.01.002"));
    EXPECT_EQ(window.grid->rowCount(), 1);
    EXPECT_EQ(window.lbelcuenta->text(), "BANCO");
    EXPECT_TRUE(window.memo->isHidden());
    window.btonaplanilla->click();
    EXPECT_FALSE(window.memo->isHidden());
    ASSERT_EQ(window.records().size(), 1u);
    EXPECT_TRUE(window.memo->toPlainText().contains("Proveedores por pagar"));
    // The records are built again after the box is set: the one payment of before becomes 2
    // records once expanded.
    window.cboxlineapago->setChecked(true);
    window.btonaplanilla->click();
    EXPECT_EQ(window.records().size(), 2u);

    const auto file = folder / "caja.csv";
    // The answer has to be in place before the click, as the dialog takes it at once.
    files.answer = QString::fromStdString(file.string());
    window.BitBtn1->click();
    ASSERT_EQ(files.asked.size(), 1u);
    EXPECT_EQ(files.asked[0].proposedName, "librocaja");
    EXPECT_EQ(files.asked[0].defaultSuffix, "csv");
    // The file is compared with the records the window still holds, so it has to contain the 2 of
    // the last build, byte for byte.
    EXPECT_EQ(test_support::readFile(file), cashBookFileBytes(window.records()));
    ASSERT_FALSE(messages.texts().empty());
    // The message gives the folder alone, without the file name.
    EXPECT_EQ(messages.texts().back(),
              QString::fromStdString("Libro de Caja se encuentra en " + folder.path().string()));
    EXPECT_TRUE(window.memo->isHidden());
    output::testing::keepScreenshot(window, "tformlibrocaja.png");
}

TEST_F(CashBookWindowTest, CancellingTheDialogWritesNothing) {
    Tformlibrocaja window(book.bd(), parameters);
    // An answer without a value stands for a cancelled dialog. No account has been chosen in this
    // window either.
    files.answer = std::nullopt;
    window.BitBtn1->click();
    EXPECT_TRUE(test_support::namesIn(folder.path()).empty());
    // Silence matters too: the message telling where the file is would be false when none was
    // written.
    EXPECT_TRUE(messages.texts().empty());
}

TEST_F(CashBookWindowTest, MenuEntriesReachTheirWindows) {
    common::ListingServices listing{common::PrinterSettings{}, [](const common::PrinterSettings&) {
                                    }};
    forms::KeptWindows kept;
    common::CurrentUser login;
    // runModal returns 0 at once in place of running a dialog, which would wait for a user.
    const forms::MenuContext context{.session = book.session(),
                                     .state = book.state(),
                                     .bd = book.bd(),
                                     .parameters = parameters,
                                     .user = login,
                                     .listing = listing,
                                     .runModal = [](QDialog&) { return 0; },
                                     .kept = kept};
    forms::MenuActions actions;
    installMenuActions(actions, context);
    QWidget main;
    // Pending events run after each pair of uses, so a window is in place before the next entry is
    // tried. A failed ASSERT leaves the lambda alone, not the test.
    auto open = [&](MenuCommand command) {
        auto action = actions.find(command);
        ASSERT_TRUE(action) << static_cast<int>(command);
        action(&main);
        action(&main); // a second use brings up the same window
        output::testing::processEvents();
    };
    open(MenuCommand::CashBook);
    open(MenuCommand::FoliatedSheets);
    open(MenuCommand::DocumentFolioControl);
    const std::vector<QWidget*> windows{main.findChild<Tformlibrocaja*>(),
                                        main.findChild<Tformfolios*>(),
                                        main.findChild<Tformverfolios*>()};
    for (QWidget* window : windows) {
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible()) << window->objectName().toStdString();
    }
    // The action ran twice, so a second window would show up here as a count of 2.
    EXPECT_EQ(main.findChildren<Tformlibrocaja*>().size(), 1);
    for (QWidget* window : windows)
        window->close();
}

} // namespace
