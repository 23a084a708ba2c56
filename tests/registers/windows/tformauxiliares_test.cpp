// The register windows as the main menu reaches them: every "Auxiliares" and "&Información"
// entry of the registers, one kept window per register released on close, the prints of
// Tformauxiliares, Tformccostos and Tformactivofijo, and a new expense item numbered by its
// window.
#include "common/access/menu_command.h"
#include "common/printing/line_printer.h"
#include "forms/menu_actions.h"
#include "platform/db/table.h"
#include "platform/report/job_sink.h"
#include "platform/report/report_printer.h"
#include "platform/ui/db_edit.h"
#include "registers/windows/register_menu_actions.h"
#include "registers/windows/tformactivofijo.h"
#include "registers/windows/tformauxiliares.h"
#include "registers/windows/tformccostos.h"
#include "registers/windows/tformitemgastos.h"
#include "registers/windows/tformnomauxiliares.h"
#include "registers/windows/tformproveedores.h"
#include "tests/common/printing/printing_fixture.h"
#include "tests/output/windows/window_fixture.h"
#include "tests/support/book_fixture.h"

#include <QComboBox>
#include <QPushButton>

namespace tesela::registers {
namespace {

using common::MenuCommand;
using output::testing::MessageLog;
using output::testing::processEvents;

// Drives the register windows through their menu commands against the test book. The constructor
// hands RegisterWindows pointers to the book's tables and to a line printer that records into
// sink, then installs the resulting actions, so a test picks a command with choose() and looks at
// the window, the recorded jobs, the audit texts or the boxes.
class RegisterMenuTest : public store::testing::BookTest {
protected:
    RegisterMenuTest()
        : engine(std::make_shared<report::FixedFontMetrics>(6.0), sink),
          printer(engine, progress, common::PrinterSettings{}),
          windows(std::make_shared<RegisterWindows>(RegisterWindowServices{
              &bd, [] { return common::CurrentUser("ANA", "CONTADOR", "1111", {}); }, &printer,
              [] {
                  // Same mask as levels of 1, 2 and 3 digits give; see
                  // TheAccountMaskFollowsTheCompanysLevels.
                  return std::string("0.00.000");
              }})) {
        installRegisterMenuActions(actions, windows);
    }

    void choose(MenuCommand command) {
        // The ASSERT below ends only this helper when the command has no action; the calling test
        // goes on, so callers check the window or the jobs themselves.
        const forms::MenuAction action = actions.find(command);
        ASSERT_TRUE(action);
        action(nullptr);
        // Lets the events queued by the action run, so that the caller sees its result.
        processEvents();
    }
    // Titles come in the order the jobs reached the sink, so back() is the latest print.
    std::vector<std::string> printedTitles() {
        std::vector<std::string> titles;
        for (const report::Job& job : sink.jobs)
            titles.push_back(job.title);
        return titles;
    }
    void addAuxiliary(const std::string& type, const std::string& rut, const std::string& name) {
        db::Table& auxiliaries = bd.Auxiliares();
        auxiliaries.append();
        auxiliaries.field("Tipo").setAsString(type);
        auxiliaries.field("Rut").setAsString(rut);
        auxiliaries.field("Nombre").setAsString(name);
        auxiliaries.post();
    }

    // The declaration order matters: engine keeps company with sink, printer is built on engine
    // and progress, and windows takes the address of printer. Members are constructed from top to
    // bottom, so moving one above what it is built from would hand over an unconstructed object.
    report::JobCollector sink;
    report::ReportPrinter engine;
    common::testing::ScriptedProgress progress;
    common::LinePrinter printer;
    std::shared_ptr<RegisterWindows> windows;
    forms::MenuActions actions;
};

// A command without an action is reported by its number, since an enum class value cannot be
// streamed as it is.
TEST_F(RegisterMenuTest, TheRegistersAnswerEveryAuxiliaresEntryAndTheirInformationPrints) {
    for (MenuCommand command :
         {MenuCommand::PersonnelRegister, MenuCommand::ControlRegister,
          MenuCommand::OtherAuxiliariesRegister, MenuCommand::SuppliersRegister,
          MenuCommand::CustomersRegister, MenuCommand::FeeEarnersRegister,
          MenuCommand::FixedAssetsRegister, MenuCommand::CostCentresRegister,
          MenuCommand::ExpenseItemsRegister, MenuCommand::PrintCostCentres,
          MenuCommand::PrintCustomers, MenuCommand::PrintSuppliers, MenuCommand::PrintFeeEarners,
          MenuCommand::PrintControl, MenuCommand::PrintFixedAssets, MenuCommand::PrintPersonnel,
          MenuCommand::PrintOtherAuxiliaries})
        EXPECT_TRUE(actions.find(command)) << static_cast<int>(command);
    // The chart's entries are the chart windows' to answer.
    EXPECT_FALSE(actions.find(MenuCommand::ChartOfAccounts));
    EXPECT_FALSE(actions.find(MenuCommand::PrintChartOfAccounts));
}

TEST(RegisterMenuMask, TheAccountMaskFollowsTheCompanysLevels) {
    store::DataModuleSettings settings;
    // Settings as constructed, with no levels set, give an empty mask.
    EXPECT_EQ(accountMaskOf(settings), "");
    settings.accountLevels = 3;
    // Each level in use becomes a run of zeros as long as its digits, joined by dots: 1, 2 and 3
    // give "0", "00" and "000". The trailing zero entries add nothing.
    settings.levelDigits = {1, 2, 3, 0, 0};
    EXPECT_EQ(accountMaskOf(settings), "0.00.000");
}

TEST_F(RegisterMenuTest, ARegisterWindowIsKeptWhileOpenAndReleasedWhenClosed) {
    choose(MenuCommand::SuppliersRegister);
    // A QPointer turns null when its object is destroyed, which lets the last check of this part
    // see the release without touching a dead window.
    QPointer<Tformproveedores> first = windows->suppliersWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(first->windowState() & Qt::WindowMaximized);
    // Choosing the entry again must bring back the same window, not build a second one.
    choose(MenuCommand::SuppliersRegister);
    EXPECT_EQ(windows->suppliersWindow(), first.data());
    first->close();
    processEvents();
    // Processing events does not by itself run a deferred deletion requested outside a running
    // event loop, so those events are sent explicitly. Without this the window would still exist
    // at the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(first, nullptr);

    // Both entries are reached through ownAuxiliariesWindow(), so the title is what tells which
    // type the window is showing.
    choose(MenuCommand::ControlRegister);
    ASSERT_NE(windows->ownAuxiliariesWindow(), nullptr);
    EXPECT_EQ(windows->ownAuxiliariesWindow()->windowTitle(), "CONTROL");
    choose(MenuCommand::OtherAuxiliariesRegister);
    EXPECT_EQ(windows->ownAuxiliariesWindow()->windowTitle(), "OTROS");
}

TEST_F(RegisterMenuTest, InformationPrintsTheAuxiliariesOfItsTypeWithoutAWindow) {
    MessageLog boxes;
    addAuxiliary("PROVEEDORES", "11.111.111-1", "DISTRIBUIDORA NORTE");
    // Suppliers have a row and give a job; OTROS has none and gives a box instead of an empty
    // print. That is why one title is expected after two commands.
    choose(MenuCommand::PrintSuppliers);
    choose(MenuCommand::PrintOtherAuxiliaries);
    EXPECT_EQ(printedTitles(), std::vector<std::string>{"PROVEEDORES"});
    EXPECT_EQ(boxes.texts(), std::vector<QString>{" Sin Auxiliares de Tipo OTROS"});
    EXPECT_EQ(book.auditTexts().back(), "Imprime  PROVEEDORES");

    choose(MenuCommand::PrintCostCentres);
    EXPECT_EQ(printedTitles().back(), "C E N T R O S   D E   C O S T O S");
}

TEST_F(RegisterMenuTest, TheAuxiliariesWindowOffersEveryTypeAndPrintsTheChosenOne) {
    Tformauxiliares window(bd, printer);
    EXPECT_EQ(window.windowTitle(), "Auxiliares");
    EXPECT_EQ(window.windowScreenReference(), "NominaDeAuxiliares");
    QStringList types;
    // The order is checked along with the names, because the whole list is compared.
    for (int i = 0; i < window.typeCombo()->count(); ++i)
        types << window.typeCombo()->itemText(i);
    EXPECT_EQ(types, (QStringList{"CLIENTES", "PROVEEDORES", "HONORARIOS", "PERSONAL", "CONTROL",
                                  "ACTIVOFIJO", "OTROS"}));
    window.typeCombo()->setCurrentText("CLIENTES");
    window.printButton()->click();
    EXPECT_EQ(printedTitles(), std::vector<std::string>{"CLIENTES"}); // the book's customer
}

TEST_F(RegisterMenuTest, TheCostCentreAndFixedAssetWindowsPrintTheirLists) {
    // The trailing underscore is there because register is a reserved word in C++.
    db::Table& register_ = bd.ActivoFijo();
    register_.append();
    register_.field("Codigo").setAsString("AF-01");
    register_.field("Descripcion").setAsString("COMPUTADOR");
    register_.post();
    Tformccostos centres(bd, common::CurrentUser("ANA", "CONTADOR", "1111", {}), printer);
    centres.printButton()->click();
    Tformactivofijo assets(bd, common::CurrentUser("ANA", "CONTADOR", "1111", {}), printer,
                           "0.00.000");
    assets.listingButton()->click();
    // The jobs stand in the order of the clicks: cost centres first, then the fixed-asset listing.
    EXPECT_EQ(printedTitles(),
              (std::vector<std::string>{"C E N T R O S   D E   C O S T O S",
                                        "Revalorización / Depreciación del Activo Fijo"}));
}

TEST_F(RegisterMenuTest, ANewExpenseItemIsNumberedAfterTheLastOne) {
    choose(MenuCommand::ExpenseItemsRegister);
    Tformitemgastos* window = windows->expenseItemsWindow();
    ASSERT_NE(window, nullptr);
    MessageLog boxes;
    window->ingresa();
    auto* number = window->findChild<ui::DBEdit*>("editnumero");
    auto* item = window->findChild<ui::DBEdit*>("edititem");
    ASSERT_TRUE(number && item);
    // The number is filled in as soon as the entry starts and the field is read-only, so the user
    // supplies only the item.
    EXPECT_EQ(number->text(), "2");
    EXPECT_TRUE(number->isReadOnly());
    item->setText("AGUA");
    // QLineEdit's setText clears the modified flag; it is set again so that the text counts as
    // typed by the user.
    item->setModified(true);
    window->acepta();
    EXPECT_TRUE(boxes.asked.empty());
    // Numero is read as a double, and std::get would throw if the column came back as another
    // type.
    EXPECT_EQ(std::get<double>(
                  book.valueOf("CONTABILIDAD", "SELECT Numero FROM Itemgasto WHERE Item = 'AGUA'")),
              2);
}

} // namespace
} // namespace tesela::registers
