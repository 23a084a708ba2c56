// The daily receipts window driven as the user would: a day typed, its split computed as the
// total is left, its items given and accepted whole; refusals keep the row on its page; a
// centralized row is shown but cannot change; the rights of the buttons; the menu entries.
#include "common/widgets/listing_services.h"
#include "forms/kept_windows.h"
#include "forms/menu_actions.h"
#include "output/query_windows/import_result_window.h"
#include "output/windows/file_dialogs.h"
#include "platform/ui/message_boxes.h"
#include "store/parameters/company_parameters.h"
#include "taxdocs/windows/menu_actions.h"
#include "taxdocs/windows/tformbolventas.h"
#include "taxdocs/windows/tformcomprasmipyme.h"
#include "taxdocs/windows/tformlibrosasii.h"
#include "tests/common/printing/printing_fixture.h"
#include "tests/output/windows/window_fixture.h"
#include "tests/support/temp_folder.h"
#include "tests/taxdocs/taxdocs_fixture.h"
#include "tests/taxdocs/windows/window_typing.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

using namespace tesela;
using namespace tesela::taxdocs;
using namespace tesela::taxdocs::testing;

namespace {

// Exercises the daily receipts window without a user: a test builds Tformbolventas over the
// fixture's database, parameters, user and printer, then calls the methods behind its buttons. A
// row goes through ingresa, the typed header, detalles, the items and acepta or cancela, and
// editingRow tells whether it is still open. What the window says is read from answers, what it
// stored from monthRows, the table itself or the audit texts. The last test goes in by the menu
// actions instead and looks for the windows under a parent widget.
class DailyWindowTest : public common::testing::PrintingFixture, public TaxDocsBook {
protected:
    // Both parameters get the account 1.01.001, and they get it here so that it is in place before
    // a test body builds its window.
    DailyWindowTest() {
        parameters.accounts.receiptCustomers = "1.01.001";
        parameters.accounts.salesWithoutReceipt = "1.01.001";
    }

    // Leaves the row open on its items page; the caller decides between acepta and cancela. The
    // item amount is given apart from the total so that the two can disagree: a total of 11.900
    // has a net of 10.000, so "10.000" is accepted and "9.999" refused.
    void typeDay(Tformbolventas& window, const QString& total, const QString& itemAmount) {
        window.ingresa();
        type(window.editdesde, "1001");
        type(window.edithasta, "1250");
        type(window.edittotal, total);
        window.detalles();
        typeItem(window.griditems, 0, {kSalesAccount, "Ventas", "", "", "", "", itemAmount});
    }

    store::CompanyParameters parameters;
    // Keeps the texts of the messages in order, so back() is the latest one and must be read
    // before a later step adds another. Questions are answered so that the operation goes ahead,
    // as the cancel and delete tests rely on.
    Answers answers;
};

TEST_F(DailyWindowTest, ADayTypedAndAccepted) {
    Tformbolventas window(bd, parameters, supervisor, printer);
    output::testing::keepScreenshot(window, "tformbolventas_menu.png");
    window.ingresa();
    ASSERT_TRUE(window.editingRow());
    EXPECT_EQ(window.pagecontrol->currentIndex(), 1);
    // The limits follow the process month, March 2024: the date starts on the 15th and cannot go
    // past the 31st.
    EXPECT_EQ(window.datefecha->date(), QDate(2024, 3, 15)) << "today, in the process month";
    EXPECT_EQ(window.datefecha->maximumDate(), QDate(2024, 3, 31));
    EXPECT_EQ(window.lbliva->text(), QStringLiteral("19 % I.V.A."));
    type(window.editdesde, "1001");
    type(window.edithasta, "1250");
    // Both ends of the range count: 1250 - 1001 + 1 = 250.
    EXPECT_EQ(window.editcantidad->text(), QStringLiteral("250"));
    type(window.edittotal, "11.900");
    // The total includes the tax: 11.900 / 1,19 = 10.000 net, and the remaining 1.900 is the
    // I.V.A.
    EXPECT_EQ(window.editneto->text(), QStringLiteral("10.000"));
    EXPECT_EQ(window.editiva->text(), QStringLiteral("1.900"));
    // The amount without receipts joins the total before the split: 11.900 + 2.380 = 14.280, which
    // gives 12.000 net and 2.280 tax.
    type(window.editsinboletas, "2.380");
    EXPECT_EQ(window.editneto->text(), QStringLiteral("12.000"));
    EXPECT_EQ(window.editiva->text(), QStringLiteral("2.280"));
    window.detalles();
    EXPECT_TRUE(window.btonacepta->isVisibleTo(&window));
    // The items have to add up to the net of both amounts, 12.000, not to the 11.900 typed as
    // total.
    typeItem(window.griditems, 0, {kSalesAccount, "Ventas", "", "", "", "", "12.000"});
    output::testing::keepScreenshot(window, "tformbolventas_fila.png");
    // On a refusal the last message explains the failure; the empty check is needed because back()
    // on an empty list is undefined.
    ASSERT_TRUE(window.acepta()) << (answers.texts.empty() ? "" : answers.texts.back());
    EXPECT_FALSE(window.editingRow());
    ASSERT_EQ(window.monthRows().size(), 1u);
    // valor2 holds the 2.380 typed as sales without receipts, stored apart from the total.
    EXPECT_EQ(window.monthRows().front().valor2, 2380);
    EXPECT_EQ(window.gridmenu->rowCount(), 1);
    EXPECT_EQ(book.auditTexts().back(), "Ingresa  BOLVENTAS  1001 1250");
}

TEST_F(DailyWindowTest, RefusedAcceptanceKeepsTheRowAndCancelLeavesNothing) {
    Tformbolventas window(bd, parameters, supervisor, printer);
    // One peso short of the 10.000 net, the smallest difference the comparison has to catch.
    typeDay(window, "11.900", "9.999");
    EXPECT_FALSE(window.acepta());
    EXPECT_EQ(answers.texts.back(), kDailyItemsMismatch);
    EXPECT_TRUE(window.editingRow());
    // Closing does not abandon an open row: the window only shows its message, and the row has to
    // be left through cancela.
    window.close();
    EXPECT_EQ(answers.texts.back(), " Debe salir por Acepta o Cancela ");
    window.cancela();
    EXPECT_EQ(answers.texts.back(), "Desea Cancelar Modificación Boletas de Ventas");
    EXPECT_FALSE(window.editingRow());
    // Counted in the table and not in the window's list, so a row stored before the refusal would
    // show up here.
    EXPECT_EQ(rows("BolVentas"), 0);
}

TEST_F(DailyWindowTest, ACentralizedRowIsShownButCannotChange) {
    Tformbolventas window(bd, parameters, supervisor, printer);
    typeDay(window, "11.900", "10.000");
    ASSERT_TRUE(window.acepta());
    // A Procesado other than zero marks the row as centralized. It is written straight to the
    // table, behind the window's back, so showMonth has to read the month again before modifica(0)
    // opens its first row.
    execute("UPDATE BolVentas SET Procesado = 12", {});
    window.showMonth();
    window.modifica(0);
    EXPECT_EQ(answers.texts.back(), kDailyRowCentralized);
    EXPECT_TRUE(window.editingRow());
    EXPECT_FALSE(window.btonelimina->isEnabled());
    EXPECT_FALSE(window.btonacepta->isVisibleTo(&window));
    EXPECT_TRUE(window.edittotal->isReadOnly());
    // The button is hidden, but acepta is called directly: the refusal must come from the
    // operation too.
    EXPECT_FALSE(window.acepta());
    window.cancela(false);
    EXPECT_FALSE(window.editingRow());
}

TEST_F(DailyWindowTest, ModifyAndDeleteARow) {
    Tformbolventas window(bd, parameters, supervisor, printer);
    typeDay(window, "11.900", "10.000");
    ASSERT_TRUE(window.acepta());
    window.modifica(0);
    EXPECT_TRUE(window.editdesde->isReadOnly()) << "the first number stays";
    EXPECT_TRUE(window.btonelimina->isEnabled());
    // Works on the row modifica(0) opened, and removes it once the question is answered.
    window.elimina();
    EXPECT_EQ(answers.texts.back(), "Desea Eliminar Rango Indicado");
    EXPECT_TRUE(window.monthRows().empty());
    EXPECT_EQ(book.auditTexts().back(), "Elimina  BOLVENTAS  1001 1250");
    // With the month now empty there is no row to open, so the answer is a message.
    window.modifica();
    EXPECT_EQ(answers.texts.back(), kDailyNoRowsInMonth);
}

TEST_F(DailyWindowTest, DesdeEscelListsTheRowsLeftOut) {
    test_support::TempFolder folder;
    const auto file = folder / "boletas.csv";
    test_support::writeFile(file,
                            "Fecha;Tipo;Sucursal;Desde;Hasta;Total;S/Boletas;Exenta;Cuenta\r\n"
                            "04/03/2024;;;1001;1250;11.900;0;0;4.01.001\r\n"
                            "04/04/2024;;;1;2;1.190;0;0;4.01.001\r\n");
    // Answers the file dialog with the prepared file for as long as the hook is in scope.
    output::ScopedFileDialogHook dialog(
        [&](const output::FileDialogRequest&) { return QString::fromStdString(file.string()); });
    std::vector<QStringList> results;
    Tformbolventas window(bd, parameters, supervisor, printer);
    // Stands in for running dialogs modally, so nothing waits for a user. The lines are copied out
    // while the result window exists; other dialogs are passed over.
    window.setModalRunner([&](QDialog& shown) {
        if (auto* result = dynamic_cast<output::ImportResultWindow*>(&shown))
            results.push_back(result->lines());
        return 0;
    });
    window.desdeEscel();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results.front().contains(QStringLiteral("Registros ingresados : 1")));
    EXPECT_TRUE(results.front().contains(
        QStringLiteral("Línea 3 : La fecha debe estar en el mes de proceso")));
    ASSERT_EQ(window.monthRows().size(), 1u);
    // The sheet has no net column: 10.000 is worked out from the 11.900 total during the import.
    EXPECT_EQ(window.monthRows().front().neto, 10000);
}

TEST_F(DailyWindowTest, ButtonsFollowTheUsersRights) {
    const common::CurrentUser digitador = userOf("DIGITADOR");
    Tformbolventas typist(bd, parameters, digitador, printer);
    // This user may enter rows but neither centralize nor delete a whole month; the supervisor
    // below, over the same data, may do both.
    EXPECT_FALSE(typist.btoncentraliza->isEnabled());
    EXPECT_FALSE(typist.btoneliminames->isEnabled());
    EXPECT_TRUE(typist.btoningresa->isEnabled());
    EXPECT_FALSE(typist.btondesdeescel->toolTip().isEmpty());
    Tformbolventas supervisorWindow(bd, parameters, supervisor, printer);
    EXPECT_TRUE(supervisorWindow.btoncentraliza->isEnabled());
    EXPECT_TRUE(supervisorWindow.btoneliminames->isEnabled());
}

TEST_F(DailyWindowTest, TheMenuEntriesReachTheWindows) {
    common::ListingServices listing{common::PrinterSettings{}, [](const common::PrinterSettings&) {
                                    }};
    forms::KeptWindows kept;
    const forms::MenuContext context{.session = book.session(),
                                     .state = book.state(),
                                     .bd = bd,
                                     .parameters = parameters,
                                     .user = supervisor,
                                     .listing = listing,
                                     .runModal = [](QDialog&) { return 0; },
                                     .kept = kept};
    forms::MenuActions actions;
    installMenuActions(actions, context);
    // Here the entries only have to be registered; DailySalesBook is not run further down, the
    // other three are.
    for (auto command : {common::MenuCommand::DailySales, common::MenuCommand::DailySalesBook,
                         common::MenuCommand::SalesAndPurchaseStatements,
                         common::MenuCommand::SmallBusinessPurchaseExport})
        EXPECT_TRUE(actions.find(command)) << static_cast<int>(command);
    QWidget main;
    // An entry takes the parent widget for its window, which is why findChild on main can find it.
    actions.find(common::MenuCommand::DailySales)(&main);
    ASSERT_TRUE(main.findChild<Tformbolventas*>());
    EXPECT_EQ(main.findChild<Tformbolventas*>()->windowTitle(),
              QStringLiteral("Boletas de Ventas"));
    actions.find(common::MenuCommand::SalesAndPurchaseStatements)(&main);
    ASSERT_TRUE(main.findChild<Tformlibrosasii*>());
    actions.find(common::MenuCommand::SmallBusinessPurchaseExport)(&main);
    ASSERT_TRUE(main.findChild<Tformcomprasmipyme*>());
    // The windows are closed while kept and the context they were opened with still exist.
    for (QWidget* w : main.findChildren<forms::Tformform*>())
        w->close();
}

} // namespace
