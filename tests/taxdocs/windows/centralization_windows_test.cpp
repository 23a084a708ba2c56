// Centralization from the windows: the month's "&Centraliza" of the sales and purchase windows
// (refused to a DIGITADOR), the number confirmed, a missing VAT account asked for and kept, the
// unbalanced voucher printed and refused, and the selective window's marks and run.
#include "common/widgets/listing_services.h"
#include "forms/kept_windows.h"
#include "forms/menu_actions.h"
#include "platform/ui/message_boxes.h"
#include "registers/windows/tformpidecuenta.h"
#include "store/parameters/company_parameters.h"
#include "taxdocs/windows/centralize_month.h"
#include "taxdocs/windows/menu_actions.h"
#include "taxdocs/windows/tformcentralizacompras.h"
#include "taxdocs/windows/tformcentralizaventas.h"
#include "taxdocs/windows/tformventas.h"
#include "tests/common/printing/printing_fixture.h"
#include "tests/output/windows/window_fixture.h"
#include "tests/taxdocs/centralization_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

using namespace tesela;
using namespace tesela::taxdocs;
using namespace tesela::taxdocs::testing;

namespace {

constexpr const char* kSales = "4.01.001";

// Brings together the caught print jobs and the centralization book. Message boxes are answered Ok
// and their texts collected in order, so a test can compare the whole list and notice an
// unexpected one. The VAT accounts are filled in beforehand, so a run asks for one only when a
// test clears it.
class CentralizationWindowsTest : public common::testing::PrintingFixture,
                                  public CentralizationBook {
protected:
    CentralizationWindowsTest()
        : hook_([this](const ui::MessageRequest& request) {
              messages.push_back(request.text.toStdString());
              return ui::MessageAnswer::Ok;
          }) {
        parameters.accounts.vatDebit = kVatDebit;
        parameters.accounts.vatCredit = kVatCredit;
        // Both tables are opened here, before any window or run uses them.
        bd.Ventas().open();
        bd.COMPRAS().open();
    }

    // The last member stands in for running a dialog. It returns confirmNumber as it is at the
    // moment of the call, so a test may change the answer after the context is made.
    CentralizationWindowContext context() {
        return {bd, parameters, supervisor, printer, [this](QDialog&) {
                    return confirmNumber;
                }};
    }

    // Two balanced sales: 1000 + 190 = 1190 and 2000 + 380 = 2380, each with one item equal to its
    // net.
    void twoInvoices() {
        addSales({"FACTURA", 1, 1000, 0, 0, 190, 1190, {{kSales, 1000}}});
        addSales({"FACTURA", 2, 2000, 0, 0, 380, 2380, {{kSales, 2000}}});
    }

    store::CompanyParameters parameters;
    std::vector<std::string> messages;
    int confirmNumber = QDialog::Accepted;

private:
    // Declared after messages and confirmNumber, so it is destroyed first and the callback never
    // outlives the list it writes to.
    ui::ScopedMessageHook hook_;
};

TEST_F(CentralizationWindowsTest, MonthCentralizaOfTheSalesWindow) {
    twoInvoices();
    // A typist gets the window but not the button, so the right is checked when the window is
    // built and not at the click.
    Tformventas typist(bd, parameters, userOf("DIGITADOR"), printer);
    EXPECT_FALSE(typist.btoncentraliza->isEnabled());

    Tformventas window(bd, parameters, supervisor, printer);
    // Accepts the confirmation of the voucher number without opening a dialog; otherwise the run
    // would wait for a user.
    window.setModalRunner([](QDialog&) { return QDialog::Accepted; });
    ASSERT_TRUE(window.btoncentraliza->isEnabled());
    ASSERT_TRUE(window.centraliza());
    EXPECT_EQ(messages, std::vector<std::string>{});
    // The mark is the voucher number, so two equal marks mean that both invoices went into one
    // voucher.
    EXPECT_EQ(marks(CentralizedBook::Sales), (std::vector<double>{1, 1}));
    EXPECT_TRUE(centralizationHolds(*this));

    // The first run marked everything in the month, so the second finds nothing and says so. The
    // list of messages was empty until now, which makes this its only entry.
    EXPECT_FALSE(window.centraliza());
    EXPECT_EQ(messages, std::vector<std::string>{"Sin Documentos de Ventas para Centralizar"});
}

TEST_F(CentralizationWindowsTest, CancelledNumberChangesNothing) {
    twoInvoices();
    // Refusing the number must leave both sides untouched: no voucher header, and the marks still
    // 0.
    confirmNumber = QDialog::Rejected;
    EXPECT_FALSE(centralizeMonthFromWindow(context(), CentralizedBook::Sales, 2024, 3, nullptr));
    EXPECT_EQ(headers(), 0);
    EXPECT_EQ(marks(CentralizedBook::Sales), (std::vector<double>{0, 0}));
}

TEST_F(CentralizationWindowsTest, MissingVatAccountIsAskedForAndKept) {
    // The item is written as the total less VAT, 1190 - 190 = 1000, so the voucher balances and
    // the missing account is the only obstacle.
    addPurchase({"FACTURA", 7, 1000, 0, 0, 190, 1190, {{"1.02.001", 1190 - 190}}});
    parameters.accounts.vatCredit.clear();
    QString title;
    // Has to be queued before the run starts. The chooser blocks inside its own event loop, and
    // that loop is what fires the timer while the chooser is the active modal widget.
    QTimer::singleShot(0, [&title] {
        auto* chooser =
            qobject_cast<registers::Tformpidecuenta*>(QApplication::activeModalWidget());
        ASSERT_NE(chooser, nullptr);
        title = chooser->lbeltitulo->text();
        ASSERT_TRUE(chooser->selectAccount(kVatCredit));
        chooser->btonacepta->click();
    });
    ASSERT_TRUE(centralizeMonthFromWindow(context(), CentralizedBook::Purchases, 2024, 3, nullptr));
    EXPECT_EQ(title, QStringLiteral("Cuenta IVA Credito "));
    // The answer is kept in the parameters, so a later run has no need to ask again.
    EXPECT_EQ(parameters.accounts.vatCredit, kVatCredit);
    // The third line of voucher 1 carries the VAT, now on the account just chosen.
    EXPECT_EQ(lines(1).at(2).cuenta, kVatCredit);
}

TEST_F(CentralizationWindowsTest, UnbalancedVoucherIsPrintedAndRefused) {
    // The item is 10 short of the net: 990 + 190 = 1180 against a total of 1190. The printed
    // voucher names that difference.
    addSales({"FACTURA", 1, 1000, 0, 0, 190, 1190, {{kSales, 990}}});
    EXPECT_FALSE(centralizeMonthFromWindow(context(), CentralizedBook::Sales, 2024, 3, nullptr));
    EXPECT_EQ(messages, std::vector<std::string>{kUnbalanced});
    // The refused voucher is still printed so the user can look for the error, but no header is
    // stored.
    ASSERT_EQ(sink.jobs.size(), 1u);
    EXPECT_NE(sink.jobs.front().pages.front().findText("Comprobante descuadrado. Difererencia 10"),
              nullptr);
    EXPECT_EQ(headers(), 0);
}

TEST_F(CentralizationWindowsTest, SelectiveWindowMarksAndCentralizesToTheBank) {
    twoInvoices();
    addSales({"FACTURA", 3, 3000, 0, 0, 570, 3570, {{kSales, 3000}}});
    parameters.accounts.centralizeToBank = true;
    // The bank setting needs an account to go with it; without one the run stops, as
    // SelectiveRunWithoutBankAccountStops shows.
    parameters.accounts.bank = kCash;
    TFormcentralizaventas window(bd, parameters, supervisor, printer);
    window.setModalRunner([](QDialog&) { return QDialog::Accepted; });
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Centraliza Facturas de Ventas"));
    window.showDocuments();
    ASSERT_EQ(window.gridfacturas->rowCount(), 3);

    // The two ways of marking are tried on different rows: a double click on the first and a typed
    // x on the third.
    emit window.gridfacturas->cellDoubleClicked(0, CentralizationSelectionWindow::Considerar);
    // A key acts on the current cell, so the row has to be made current before the event is sent.
    window.gridfacturas->setCurrentCell(2, CentralizationSelectionWindow::Considerar);
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(window.gridfacturas, &typed);
    EXPECT_EQ(window.gridfacturas->item(0, 0)->text(), QStringLiteral("S"));
    // The middle row stays blank, which shows that neither action spilled over to a neighbour.
    EXPECT_EQ(window.gridfacturas->item(1, 0)->text(), QString());
    EXPECT_EQ(window.gridfacturas->item(2, 0)->text(), QStringLiteral("S"));
    output::testing::keepScreenshot(window, "tformcentralizaventas.png");

    EXPECT_TRUE(window.verifica());
    ASSERT_TRUE(window.centraliza());
    // The unmarked invoice keeps 0 and stays available for a later run.
    EXPECT_EQ(marks(CentralizedBook::Sales), (std::vector<double>{1, 0, 1}));
    // The voucher opens with one debit to the bank account for both totals: 1190 + 3570 = 4760.
    EXPECT_EQ(lines(1).front(), (LineRow{1, kCash, 4760, 0}));
    // Centralizing to the bank leaves no analysis rows for the customers.
    EXPECT_EQ(analysis(1), std::vector<AnalysisRow>{});
    EXPECT_EQ(window.gridfacturas->rowCount(), 1) << "the centralized ones leave the list";
    EXPECT_EQ(book.auditTexts().back(), "Centraliza  VENTAS   Comprobante  T 1 15/03/2024");

    // Works on the one row still listed, invoice 2, and must be able to undo itself.
    window.markAll(true);
    EXPECT_EQ(window.gridfacturas->item(0, 0)->text(), QStringLiteral("S"));
    window.markAll(false);
    EXPECT_EQ(window.gridfacturas->item(0, 0)->text(), QString());
}

TEST_F(CentralizationWindowsTest, SelectiveRunWithoutBankAccountStops) {
    // A pending purchase is present, so the stop comes from the missing bank account and not from
    // an empty list.
    addPurchase({"FACTURA", 7, 1000, 0, 0, 190, 1190, {{"1.02.001", 1000}}});
    parameters.accounts.centralizeToBank = true;
    Tformcentralizacompras window(bd, parameters, supervisor, printer);
    EXPECT_FALSE(window.centraliza());
    EXPECT_EQ(messages, std::vector<std::string>{"Sin Cuenta BANCO para centralziar "});
}

TEST_F(CentralizationWindowsTest, TheMenuEntriesOpenOneSelectiveWindowOfEachBook) {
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
    installCentralizationMenuActions(actions, context);
    QWidget main;
    // Each entry is used twice, so a window opened anew instead of reused would raise the counts
    // below to 2.
    for (int twice = 0; twice < 2; ++twice) {
        actions.find(common::MenuCommand::SalesCentralization)(&main);
        actions.find(common::MenuCommand::PurchaseCentralization)(&main);
    }
    const auto sales = main.findChildren<TFormcentralizaventas*>();
    const auto purchases = main.findChildren<Tformcentralizacompras*>();
    ASSERT_EQ(sales.size(), 1);
    ASSERT_EQ(purchases.size(), 1);
    EXPECT_EQ(purchases.front()->windowTitle(), QStringLiteral("Centraliza Facturas de Compras"));
    // The window deletes itself once closed, so the pointers found above must not be used after
    // the close calls.
    EXPECT_TRUE(sales.front()->testAttribute(Qt::WA_DeleteOnClose));
    sales.front()->close();
    purchases.front()->close();
}

} // namespace
