// The analysis summary windows offscreen on the test book: the per-account lookups, "Muestra",
// "Muestra Saldo Cero", the prints after the paper question, "A Excel", the viewer on a
// document's voucher, "A Pagar" / "Paga" posting the transfer voucher, and the four menu
// entries with one window of each.
#include "common/access/current_user.h"
#include "common/widgets/listing_services.h"
#include "forms/kept_windows.h"
#include "forms/menu_actions.h"
#include "forms/menu_context.h"
#include "ledgers/analysis_summary_print.h"
#include "ledgers/mass_payment.h"
#include "ledgers/totals_recompute.h"
#include "ledgers/windows/menu_actions.h"
#include "ledgers/windows/tformdetalleanalisis.h"
#include "ledgers/windows/tformresumenanalisis.h"
#include "ledgers/windows/tformtotalanalisis.h"
#include "platform/report/pdf_export.h"
#include "platform/ui/message_boxes.h"
#include "store/parameters/company_parameters.h"
#include "tests/common/printing/printing_fixture.h"
#include "tests/ledgers/ledger_test_support.h"
#include "tests/output/windows/window_fixture.h"
#include "tests/support/book_invariants.h"
#include "vouchers/voucher_book.h"
#include "vouchers/windows/tformcontable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>

using namespace tesela;
using namespace tesela::ledgers;
using namespace tesela::ledgers::testing;
using common::MenuCommand;

namespace {

constexpr const char* kSuppliers = "2.01.001";

// Every box recorded; questions answered Yes.
class Boxes {
public:
    // The hook writes into texts through this, so the object has to stay where it was built. The
    // Yes answer is what lets a print go on past its paper question.
    Boxes()
        : hook_([this](const ui::MessageRequest& request) {
              texts.push_back(request.text);
              return ui::MessageAnswer::Yes;
          }) {}
    // Declared before hook_ and so destroyed after it: the hook is gone before the list it writes
    // to.
    std::vector<QString> texts;

private:
    ui::ScopedMessageHook hook_;
};

// The job as a PDF in TESELA_KEEP_SCREENSHOTS, when set, to look at.
void keepPdf(const report::Job& job, const std::string& name) {
    if (const char* folder = std::getenv("TESELA_KEEP_SCREENSHOTS"))
        report::renderJobToPdf(job, std::filesystem::path(folder) / name);
}

// Every text run of the job, page by page.
std::vector<std::string> allTexts(const report::Job& job) {
    std::vector<std::string> texts;
    for (const report::Page& page : job.pages)
        for (const report::TextRun& run : page.texts())
            texts.push_back(run.text);
    return texts;
}

// A run has to equal the wanted text in full, leading blanks included, as in "  Diferencia".
bool printed(const std::vector<std::string>& texts, const std::string& wanted) {
    return std::find(texts.begin(), texts.end(), wanted) != texts.end();
}

// A payment settles an invoice by carrying the same supplier, type and number: 120 in credit and
// 120 in debit on FACTURA 78 leave 0.
LineSpec withDocument(LineSpec line, std::string type, double number) {
    line.analysis = AnalysisSpec{kSupplier, std::move(type), number};
    return line;
}

class AnalysisWindowTest : public common::testing::PrintingFixture {
protected:
    // Three vouchers of type E, numbered 1 to 3, none of type T: later tests count 3 rows in
    // comc2024 and expect the transfer to be number 1. PROVEEDORES is left with 300 + 120 - 120 =
    // 300.
    AnalysisWindowTest() {
        // Invoice 77 (300) open, invoice 78 (120) paid, both in March.
        for (const VoucherSpec& voucher :
             {VoucherSpec{
                  "E",
                  1,
                  4,
                  "Factura 77",
                  {debit("1.01.001", 300), withDocument(credit(kSuppliers, 300), "FACTURA", 77)}},
              VoucherSpec{
                  "E",
                  2,
                  6,
                  "Factura 78",
                  {debit("1.01.001", 120), withDocument(credit(kSuppliers, 120), "FACTURA", 78)}},
              VoucherSpec{
                  "E",
                  3,
                  8,
                  "Pago 78",
                  {withDocument(debit(kSuppliers, 120), "FACTURA", 78), credit("1.01.001", 120)}}})
            (void)book.postVoucher(voucher);
        // The file dialog is answered with this path, inside the temporary folder, so "A Excel"
        // runs without a user.
        files.answer = QString::fromStdString((folder.path() / "analisis.xls").string());
    }

    TestBook book;
    // Built from book's folder, so book has to be declared above it; members are constructed in
    // order of declaration.
    common::CurrentUser supervisor{"SUPERVISOR", "SUPERVISOR", "1111", book.transactionFolder()};
    Boxes boxes;
    output::testing::FileDialogScript files;
    output::testing::TempFolder folder;
};

TEST_F(AnalysisWindowTest, ResumenShowsTheChosenAccountPrintsAndExports) {
    Tformresumenanalisis window(book.bd(), printer);
    EXPECT_EQ(window.windowTitle(), "Resumen de Analisis");
    EXPECT_EQ(window.editdesde->displayFormat(), "dd/MM/yyyy");
    // The window opens on the whole of March 2024, which takes in the vouchers of the 4th, 6th and
    // 8th without setting a date.
    EXPECT_EQ(window.editdesde->date(), QDate(2024, 3, 1));
    EXPECT_EQ(window.edithasta->date(), QDate(2024, 3, 31));
    EXPECT_FALSE(window.chooseAccount("1.01.002")) << "bank accounts are not offered";
    ASSERT_TRUE(window.chooseAccount(kSuppliers));
    EXPECT_EQ(window.lbelcuenta->text(), "PROVEEDORES");
    // Both invoices and the payment fall into a single row for the supplier, with 300 as what is
    // still owed.
    ASSERT_EQ(window.grid->rowCount(), 1);
    EXPECT_EQ(window.grid->item(0, 2)->text(), "DISTRIBUIDORA SUR");
    EXPECT_EQ(window.grid->item(0, 6)->text(), "300");

    window.btonimprimir->click();
    EXPECT_EQ(boxes.texts.front(), QString::fromUtf8("Utilizará papel sin foliar ( en blanco ) ?"));
    const auto texts = allTexts(onlyJob());
    EXPECT_TRUE(printed(texts, kAccountSummaryTitle));
    EXPECT_TRUE(printed(texts, "2.01.001 PROVEEDORES"));
    keepPdf(onlyJob(), "resumen_analisis.pdf");

    window.btonexcel->click();
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "analisis.xls"));
    output::testing::keepScreenshot(window, "tformresumenanalisis.png");
}

TEST_F(AnalysisWindowTest, DetalleHidesSettledDocumentsAndOpensAVoucher) {
    Tformdetalleanalisis window(book.bd(), printer, supervisor);
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Detalle Análisis"));
    ASSERT_TRUE(window.chooseAccount(kSuppliers));
    // Two documents, but the one at 0 is left out until the check box is set; changing the box
    // refills the grid by itself.
    ASSERT_EQ(window.grid->rowCount(), 1);
    EXPECT_EQ(window.grid->item(0, 4)->text(), "77");
    window.cboxsaldocero->setChecked(true);
    EXPECT_EQ(window.grid->rowCount(), 2);
    window.cboxsaldocero->setChecked(false);
    EXPECT_EQ(window.grid->rowCount(), 1);

    std::optional<vouchers::VoucherKey> opened;
    // Replaces the opening of a voucher by a note of its key, so the test sees which one was asked
    // for and needs no second window.
    window.setVoucherOpener([&](const vouchers::VoucherKey& key, QWidget*) { opened = key; });
    window.grid->setCurrentCell(0, 0);
    window.openCurrentVoucher();
    ASSERT_TRUE(opened);
    // Document 77 leads to the voucher that booked it, number 1 of type E on the 4th.
    EXPECT_EQ(*opened, (vouchers::VoucherKey{TestBook::day(4), 1, "E"}));
}

TEST_F(AnalysisWindowTest, PagaPostsTheTransferVoucherAndTheDocumentsDisappear) {
    Tformdetalleanalisis window(book.bd(), printer, supervisor);
    // The window has to be shown first: isVisible() of a child is false while its parent is
    // hidden, and the panel checks would mean nothing.
    window.show();
    ASSERT_TRUE(window.chooseAccount(kSuppliers));
    EXPECT_FALSE(window.pnelpago->isVisible());
    window.btonpanelpago->click();
    EXPECT_TRUE(window.pnelpago->isVisible());
    EXPECT_EQ(window.editbanco->toolTip(), "Cuenta Contable a Imputar  ");
    ASSERT_TRUE(window.chooseCashAccount("1.01.001"));

    // "&Cancela" in the number dialog writes nothing.
    std::vector<std::int64_t> proposed;
    window.setNumberAsker([&](std::int64_t number) -> std::optional<std::int64_t> {
        proposed.push_back(number);
        return std::nullopt;
    });
    window.btonpago->click();
    EXPECT_EQ(book.rowCount(store::databases::kContabAnual, "comc2024"), 3);

    window.setNumberAsker([&](std::int64_t number) -> std::optional<std::int64_t> {
        proposed.push_back(number);
        return number;
    });
    window.btonpago->click();
    // Both offers are 1: cancelling used up no number, and the type E vouchers 1 to 3 do not count
    // for type T.
    EXPECT_EQ(proposed, (std::vector<std::int64_t>{1, 1}));
    // Only document 77 is paid, for its open 300: the supplier is debited and the chosen cash
    // account credited. Document 78, already at 0, gets no line.
    EXPECT_EQ(book.storedLines("T", 1),
              (std::vector<StoredLine>{
                  {1, kSuppliers, "PMASIVO DISTRIBUIDORA SUR F/77", 300, 0},
                  {2, "1.01.001", "Pago de documentos de Compras Masiva 15/03/2024", 0, 300}}));
    EXPECT_TRUE(bookInvariantsHold(book));
    EXPECT_EQ(window.grid->rowCount(), 0) << "the paid documents are gone";

    window.btonpago->click();
    EXPECT_EQ(boxes.texts.back(), kNothingToPay);
    window.cboxsaldocero->setChecked(true);
    output::testing::keepScreenshot(window, "tformdetalleanalisis.png");
    window.close();
}

TEST_F(AnalysisWindowTest, PagaIsRefusedWhileVoucherEntryIsOnAVoucher) {
    store::CompanyParameters parameters;
    parameters.processYear = TestBook::kYear;
    parameters.processMonth = TestBook::kMonth;
    vouchers::Tformcontable entry(book.bd(), parameters, supervisor);
    entry.show();
    entry.btoningreso->click(); // a new voucher: its header, no line yet
    output::testing::processEvents();
    ASSERT_TRUE(entry.onVoucherPage());

    Tformdetalleanalisis window(book.bd(), printer, supervisor);
    ASSERT_TRUE(window.chooseAccount(kSuppliers));
    ASSERT_TRUE(window.chooseCashAccount("1.01.001"));
    // Stays false if the refusal comes before the number question, which is the order checked
    // here.
    bool asked = false;
    window.setNumberAsker([&](std::int64_t number) -> std::optional<std::int64_t> {
        asked = true;
        return number;
    });
    window.btonpago->click();
    EXPECT_FALSE(asked);
    EXPECT_EQ(boxes.texts.back(), kVoucherEntryBusy);
    EXPECT_EQ(book.rowCount(store::databases::kContabAnual, "comc2024"), 3);
    // Both windows were given the same bd, and the current voucher is reached through it. Its type
    // is still I, so the refused payment left the voucher being entered in place.
    EXPECT_EQ(vouchers::voucherBook(book.bd()).currentVoucher().tipo, "I");
    entry.btoncancela->click();
    entry.close();
}

TEST_F(AnalysisWindowTest, TotalRunsAtOnceAndComparesWithTheBalance) {
    // The fixture only posts the vouchers; the month totals behind the balance are recomputed
    // before the window compares with them.
    recomputeYear(book.bd(), 2024);
    Tformtotalanalisis window(book.bd(), printer);
    EXPECT_EQ(window.btonimprimir->text(), "Imprime");
    // This window starts on 1 January, not on 1 March as the summary does, and its grid is filled
    // with no click.
    EXPECT_EQ(window.editdesde->date(), QDate(2024, 1, 1));
    ASSERT_EQ(window.grid->rowCount(), 1);
    EXPECT_EQ(window.grid->item(0, 0)->text(), kSuppliers);
    EXPECT_EQ(window.grid->item(0, 5)->text(), "300");

    window.btoncompara->click();
    const auto texts = allTexts(onlyJob());
    EXPECT_TRUE(printed(texts, kBalanceComparisonTitle));
    EXPECT_TRUE(printed(texts, "  Diferencia"));
    keepPdf(onlyJob(), "compara_balance.pdf");
    output::testing::keepScreenshot(window, "tformtotalanalisis.png");
}

class AnalysisMenuTest : public BookTest {
protected:
    common::ListingServices listing{common::PrinterSettings{}, [](const common::PrinterSettings&) {
                                    }};
    forms::KeptWindows kept;
    common::CurrentUser login;
    store::CompanyParameters parameters;
};

TEST_F(AnalysisMenuTest, EntriesReachOneWindowOfEach) {
    // runModal returns 0 without running the dialog, so a menu entry that asked for one could not
    // block the test.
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
    // An ASSERT inside a lambda leaves only the lambda; the test goes on, and the lookups below
    // then report the missing window.
    auto open = [&](MenuCommand command) {
        auto action = actions.find(command);
        ASSERT_TRUE(action) << static_cast<int>(command);
        action(&main);
        output::testing::processEvents();
    };
    // Two commands, one window: the second brings back the one already under main, hence a count
    // of 1.
    open(MenuCommand::AnalysisDetail);
    open(MenuCommand::SupplierPayments);
    EXPECT_EQ(main.findChildren<Tformdetalleanalisis*>().size(), 1);
    open(MenuCommand::AnalysisSummary);
    open(MenuCommand::AnalysisTotals);
    std::vector<QWidget*> windows{main.findChild<Tformdetalleanalisis*>(),
                                  main.findChild<Tformresumenanalisis*>(),
                                  main.findChild<Tformtotalanalisis*>()};
    for (QWidget* window : windows) {
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        window->close();
    }
    // Pending events are run before the lookup, as a window deleted through the event queue is
    // still a child of main until then.
    output::testing::processEvents();
    EXPECT_EQ(main.findChild<Tformresumenanalisis*>(), nullptr) << "released on close";
}

} // namespace
