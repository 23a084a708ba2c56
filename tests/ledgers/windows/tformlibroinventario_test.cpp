// The inventory book's window offscreen: the paper question before the print, the grid and its
// spreadsheet; and the three menu entries of the inventory book and the cost reports, the
// first printing at once before its window shows.
#include "common/access/current_user.h"
#include "common/config/program_state.h"
#include "common/widgets/listing_services.h"
#include "forms/kept_windows.h"
#include "forms/menu_actions.h"
#include "ledgers/totals_recompute.h"
#include "ledgers/windows/menu_actions.h"
#include "ledgers/windows/tformcentrocosto.h"
#include "ledgers/windows/tformcostoanual.h"
#include "ledgers/windows/tformlibroinventario.h"
#include "platform/report/pdf_export.h"
#include "platform/report/preview/preview_window.h"
#include "store/parameters/company_parameters.h"
#include "tests/common/printing/printing_fixture.h"
#include "tests/ledgers/ledger_test_support.h"
#include "tests/output/windows/window_fixture.h"

#include <QPushButton>
#include <QTableWidget>

using namespace tesela;
using namespace tesela::ledgers;
using namespace tesela::ledgers::testing;
using common::MenuCommand;

namespace {

// Answers the paper question with `answer` and records every box.
class PaperAnswer {
public:
    // The hook answers in place of the message box, so a click that raises the question returns
    // without waiting for a user. It captures `this`, which ties it to this object's address.
    explicit PaperAnswer(ui::MessageAnswer answer)
        : hook_([this, answer](const ui::MessageRequest& request) {
              asked.push_back(request.text);
              return answer;
          }) {}
    // Declared before hook_, so the list exists before the hook can write to it and is destroyed
    // only after the hook is gone.
    std::vector<QString> asked;

private:
    ui::ScopedMessageHook hook_;
};

// The job as a PDF in TESELA_KEEP_SCREENSHOTS, when set, to look at.
void keepPdf(const report::Job& job, const std::string& name) {
    // Without the variable nothing is written, so an ordinary run leaves no PDF behind.
    if (const char* folder = std::getenv("TESELA_KEEP_SCREENSHOTS"))
        report::renderJobToPdf(job, std::filesystem::path(folder) / name);
}

// Posts the fixture year and recomputes the 2024 totals before each test body, so a window built
// there finds a finished year. The printer and the sink that collects its jobs come from the base
// fixture.
class InventoryWindowTest : public common::testing::PrintingFixture {
protected:
    InventoryWindowTest() {
        postFixtureYear(book);
        recomputeYear(book.bd(), 2024);
        // The scripted file dialog gives this path when a save asks for one. It lies in the test's
        // own temporary folder, so finding the file afterwards proves that this test wrote it.
        files.answer = QString::fromStdString((folder.path() / "inventario.xls").string());
    }

    TestBook book;
    output::testing::MessageLog messages;
    output::testing::FileDialogScript files;
    output::testing::TempFolder folder;
};

TEST_F(InventoryWindowTest, PrintAsksForThePaperThenPrintsTheProcessYear) {
    Tformlibroinventario window(book.bd(), printer);
    EXPECT_EQ(window.windowTitle(), "Libro Inventarios y Balances");
    EXPECT_EQ(window.grid->columnCount(), 7);
    // Set up before the click because the question is raised while the click is being handled.
    PaperAnswer paper(ui::MessageAnswer::No);
    window.btonimprime->click();
    // Comparing the whole list checks the wording and also that the question came once only.
    EXPECT_EQ(paper.asked, std::vector<QString>{
                               QString::fromUtf8("Utilizará papel sin foliar ( en blanco ) ?")});
    // The question is whether blank, unnumbered paper will be used, so No leaves the printer in
    // foliated mode.
    EXPECT_EQ(printer.paperMode(), common::PaperMode::Foliated);
    const report::Job& job = onlyJob();
    EXPECT_TRUE(job.pages.at(0).findText("LIBRO INVENTARIO Y BALANCE"));
    EXPECT_TRUE(job.pages.at(0).findText("AÑO 2024"));
    keepPdf(job, "libro_inventario.pdf");
    output::testing::keepScreenshot(window, "tformlibroinventario.png");
}

TEST_F(InventoryWindowTest, GeneraFillsTheGridAndGrabaWritesIt) {
    Tformlibroinventario window(book.bd(), printer);
    window.btongenera->click();
    // An empty grid has no item at 0, 0, and the next check would dereference null, so the test
    // stops here instead.
    ASSERT_GT(window.grid->rowCount(), 0);
    EXPECT_EQ(window.grid->item(0, 0)->text(), "1.01.001");
    EXPECT_EQ(window.grid->horizontalHeaderItem(6)->text(), "Total Cuenta");
    window.btongraba->click();
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "inventario.xls"));
    EXPECT_TRUE(sink.jobs.empty()) << "nothing printed";
    output::testing::keepScreenshot(window, "tformlibroinventario_grid.png");
}

TEST_F(InventoryWindowTest, GrabaBeforeGeneraBuildsTheRowsFirst) {
    Tformlibroinventario window(book.bd(), printer);
    // Nothing has clicked btongenera, so the rows counted next can only come from the save itself.
    window.btongraba->click();
    EXPECT_GT(window.grid->rowCount(), 0);
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "inventario.xls"));
}

// Holds what the menu context is built from. As fixture members these objects outlive the main
// window and the action table, which are locals of the test body.
class InventoryMenuTest : public BookTest {
protected:
    InventoryMenuTest() { postFixtureYear(book); }

    common::ListingServices listing{common::PrinterSettings{}, [](const common::PrinterSettings&) {
                                    }};
    forms::KeptWindows kept;
    common::CurrentUser login;
    store::CompanyParameters parameters;
};

TEST_F(InventoryMenuTest, EntriesReachTheirWindowsAndTheBookPrintsAtOnce) {
    // runModal returns 0, the value of QDialog::Rejected, without running the dialog, so no modal
    // loop can hold up the test.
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
    QWidget main;
    // Runs a menu entry as the main window would, then handles the pending events so that work
    // queued by the entry is done before the checks. A failed ASSERT leaves only this lambda, not
    // the whole test.
    auto open = [&](MenuCommand command) {
        auto action = actions.find(command);
        ASSERT_TRUE(action) << static_cast<int>(command);
        action(&main);
        output::testing::processEvents();
    };
    // Must be in place before the entry is opened, since the book prints, and so asks, during that
    // call.
    PaperAnswer paper(ui::MessageAnswer::Yes);
    open(MenuCommand::InventoryAndBalancesBook);
    auto* inventory = main.findChild<Tformlibroinventario*>();
    ASSERT_NE(inventory, nullptr);
    EXPECT_TRUE(inventory->isVisible());
    EXPECT_EQ(paper.asked.size(), 1u);
    ASSERT_NE(listing.preview().lastWindow(), nullptr) << "the book went to the preview";
    listing.preview().lastWindow()->close();

    open(MenuCommand::CostCentreMovements);
    auto* costs = main.findChild<Tformcentrocosto*>();
    ASSERT_NE(costs, nullptr);
    EXPECT_TRUE(costs->isVisible());
    open(MenuCommand::CostCentreMovements);
    // Opening the same entry twice leaves one window: the second call reaches the first one again.
    EXPECT_EQ(main.findChildren<Tformcentrocosto*>().size(), 1);

    open(MenuCommand::AnnualCost);
    auto* annual = main.findChild<Tformcostoanual*>();
    ASSERT_NE(annual, nullptr);
    EXPECT_TRUE(annual->isVisible());
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (QWidget* window : {static_cast<QWidget*>(inventory), static_cast<QWidget*>(costs),
                            static_cast<QWidget*>(annual)})
        window->close();
    output::testing::processEvents();
}

} // namespace
