// Centralization of the four books into one transfer voucher: the lines and sides, the analysis
// rows and the marks of each kind of document, a second run and the undo by deleting the
// voucher, and a run that meets another session half way (nothing of it stays).
#include "common/printing/line_printer.h"
#include "platform/db/database.h"
#include "platform/report/job_sink.h"
#include "platform/report/report_printer.h"
#include "taxdocs/centralization.h"
#include "tests/taxdocs/centralization_fixture.h"
#include "tests/vouchers/voucher_entry_support.h"
#include "vouchers/voucher_book.h"
#include "vouchers/voucher_deletion.h"

#include <functional>

namespace tesela::taxdocs {
namespace {

using namespace testing;

// Checks the centralization in two ways. A table gives the documents of a book and the exact
// lines, analysis rows and marks they must yield, and one parameterized test runs it. Among the
// single tests, several split the run into prepareCentralization, which makes a plan, and
// storeCentralization, which writes it, and change the book in between to provoke a refusal. The
// rule behind them is that voucher, analysis, marks and audit entry are stored together or not at
// all.
constexpr const char* kSales = "4.01.001";
constexpr const char* kCustomers = "1.01.003";
constexpr const char* kSuppliers = "2.01.001";
constexpr const char* kFurniture = "1.02.001";
constexpr const char* kExpenses = "3.01.001";

struct CentralizationCase {
    const char* name;
    CentralizedBook book;
    CentralizationRun run;
    // Runs on the book before the request is made, so a case can also change the chart of
    // accounts, as the two cases on auxiliary accounts do.
    std::function<void(CentralizationBook&)> documents;
    std::vector<LineRow> lines;
    // Rows for a customer, supplier or fee earner are numbered on from the last voucher line;
    // those of daily items repeat the number of their own line.
    std::vector<AnalysisRow> analysis;
    // The folio is unknown until the run, so the test multiplies these by it: with folio 8, a 1
    // expects 8 and a 0 expects an unmarked document.
    std::vector<double> marked; // true: Procesado is the folio, in key order
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CentralizationCase; without it a failure would print the raw bytes of the case.
void PrintTo(const CentralizationCase& c, std::ostream* os) {
    *os << c.name;
}

// Amounts of a sales or purchase document run net, exempt, other tax, VAT, total, then the items
// by account. The items have to cover net, exempt and other tax, or the voucher does not balance.
std::vector<CentralizationCase> cases() {
    const std::string customer = kCustomerRut;
    const std::string supplier = kSupplierRut;
    return {
        {"ThreeInvoicesOfOneAccount",
         CentralizedBook::Sales,
         CentralizationRun::Month,
         [](CentralizationBook& b) {
             // Customers and VAT gather into one line: 1190 + 2380 + 3570 = 7140 and 190 + 380 +
             // 570 = 1140. The sales items stay one line apiece although they share an account,
             // and VAT keeps number 3, where the first invoice opened it.
             b.addSales({"FACTURA", 1, 1000, 0, 0, 190, 1190, {{kSales, 1000}}});
             b.addSales({"FACTURA", 2, 2000, 0, 0, 380, 2380, {{kSales, 2000}}});
             b.addSales({"FACTURA", 3, 3000, 0, 0, 570, 3570, {{kSales, 3000}}});
         },
         {{1, kCustomers, 7140, 0},
          {2, kSales, 0, 1000},
          {3, kVatDebit, 0, 1140},
          {4, kSales, 0, 2000},
          {5, kSales, 0, 3000}},
         {{6, kCustomers, "CLIENTES", customer, 1190, 0},
          {7, kCustomers, "CLIENTES", customer, 2380, 0},
          {8, kCustomers, "CLIENTES", customer, 3570, 0}},
         {1, 1, 1}},
        {"InvoiceAndCreditNote",
         CentralizedBook::Sales,
         CentralizationRun::Month,
         [](CentralizationBook& b) {
             b.addSales({"FACTURA", 1, 1000, 0, 0, 190, 1190, {{kSales, 1000}}});
             // The credit note posts to the opposite sides: 595 joins the customer line as a
             // credit and 95 the VAT line as a debit. The two sides of a line are kept apart, not
             // netted.
             b.addSales({"NCREDITO", 2, 500, 0, 0, 95, 595, {{kSales, 500}}});
         },
         {{1, kCustomers, 1190, 595},
          {2, kSales, 0, 1000},
          {3, kVatDebit, 95, 190},
          {4, kSales, 500, 0}},
         {{5, kCustomers, "CLIENTES", customer, 1190, 0},
          {6, kCustomers, "CLIENTES", customer, 0, 595}},
         {1, 1}},
        {"ExemptInvoiceHasNoVatLine",
         CentralizedBook::Sales,
         CentralizationRun::Month,
         [](CentralizationBook& b) {
             b.addSales({"FEXENTA", 1, 0, 5000, 0, 0, 5000, {{kSales, 5000}}});
         },
         {{1, kCustomers, 5000, 0}, {2, kSales, 0, 5000}},
         {{3, kCustomers, "CLIENTES", customer, 5000, 0}},
         {1}},
        {"ZeroTotalIsMarkedWithoutLines",
         CentralizedBook::Sales,
         CentralizationRun::Month,
         [](CentralizationBook& b) {
             b.addSales({"FACTURA", 1, 1000, 0, 0, 190, 1190, {{kSales, 1000}}});
             // A document of zero still has to get the folio, or the next run would find it
             // pending again; it adds neither line nor analysis row.
             b.addSales({"FACTURA", 2, 0, 0, 0, 0, 0, {}});
         },
         {{1, kCustomers, 1190, 0}, {2, kSales, 0, 1000}, {3, kVatDebit, 0, 190}},
         {{4, kCustomers, "CLIENTES", customer, 1190, 0}},
         {1, 1}},
        {"DiscountItemGoesToTheOtherSide",
         CentralizedBook::Sales,
         CentralizationRun::Month,
         [](CentralizationBook& b) {
             // Items of 12000 and -2000 make the net of 10000. The negative one becomes a positive
             // 2000 on the debit side, and the voucher balances: 11900 + 2000 = 12000 + 1900.
             b.addSales(
                 {"FACTURA", 1, 10000, 0, 0, 1900, 11900, {{kSales, 12000}, {kSales, -2000}}});
         },
         {{1, kCustomers, 11900, 0},
          {2, kSales, 0, 12000},
          {3, kSales, 2000, 0},
          {4, kVatDebit, 0, 1900}},
         {{5, kCustomers, "CLIENTES", customer, 11900, 0}},
         {1}},
        {"PurchaseWithOtherTaxes",
         CentralizedBook::Purchases,
         CentralizationRun::Month,
         [](CentralizationBook& b) {
             // The 200 of other taxes has no line of its own: it is part of the item, 1000 + 200 =
             // 1200, which with 190 of VAT makes the 1390 owed.
             b.addPurchase({"FACTURA", 7, 1000, 0, 200, 190, 1390, {{kFurniture, 1200}}});
         },
         {{1, kSuppliers, 0, 1390}, {2, kFurniture, 1200, 0}, {3, kVatCredit, 190, 0}},
         {{4, kSuppliers, "PROVEEDORES", supplier, 0, 1390}},
         {1}},
        {"PurchaseCreditNote",
         CentralizedBook::Purchases,
         CentralizationRun::Month,
         [](CentralizationBook& b) {
             // Besides the sides, the order changes: the supplier line comes last here, whereas
             // the purchase above opens with it.
             b.addPurchase({"NCREDITO", 8, 500, 0, 0, 95, 595, {{kFurniture, 500}}});
         },
         {{1, kFurniture, 0, 500}, {2, kVatCredit, 0, 95}, {3, kSuppliers, 595, 0}},
         {{4, kSuppliers, "PROVEEDORES", supplier, 595, 0}},
         {1}},
        {"SelectiveToTheBankTakesOnlyTheMarked",
         CentralizedBook::Sales,
         CentralizationRun::Selective,
         [](CentralizationBook& b) {
             // Both invoices are pending, but a selective run takes the one whose considerar is S.
             // The test sets toBank for this kind of run, which puts the 1190 on cash instead of
             // customers, so no analysis row is due.
             DocumentSpec marked("FACTURA", 1, 1000, 0, 0, 190, 1190, {{kSales, 1000}});
             marked.considerar = "S";
             b.addSales(marked);
             b.addSales({"FACTURA", 2, 2000, 0, 0, 380, 2380, {{kSales, 2000}}});
         },
         {{1, kCash, 1190, 0}, {2, kSales, 0, 1000}, {3, kVatDebit, 0, 190}},
         {},
         {1, 0}},
        {"FeeReceipt",
         CentralizedBook::FeeReceipts,
         CentralizationRun::Month,
         [](CentralizationBook& b) {
             // The expense is debited gross; 100000 less 10750 withheld leaves 89250 payable.
             b.addFee({10, 100000, 10750, 89250, {{kExpenses, 100000, "Asesoría", "ADM", "LUZ"}}});
         },
         {{1, kFeesPayable, 0, 89250}, {2, kExpenses, 100000, 0}, {3, kWithholding, 0, 10750}},
         {{4, kFeesPayable, "HONORARIOS", kFeeEarnerRut, 0, 89250}},
         {1}},
        {"FeeWithholdingOnAnAuxiliaryAccount",
         CentralizedBook::FeeReceipts,
         CentralizationRun::Month,
         [](CentralizationBook& b) {
             // Makes the withholding account an auxiliary one in this book, so its line needs an
             // analysis row too, naming the same fee earner as the payable.
             b.year().execute("UPDATE ctas2024 SET Auxiliar = 1, TipoAuxiliar = 'RETENCIONES' "
                              "WHERE Cuenta = ?",
                              {db::Value{std::string(kWithholding)}});
             b.addFee({10, 200, 22, 178, {{kExpenses, 200, "Asesoría", "ADM", "LUZ"}}});
         },
         {{1, kFeesPayable, 0, 178}, {2, kExpenses, 200, 0}, {3, kWithholding, 0, 22}},
         {{4, kFeesPayable, "HONORARIOS", kFeeEarnerRut, 0, 178},
          {5, kWithholding, "RETENCIONES", kFeeEarnerRut, 0, 22}},
         {1}},
        {"DailyItemsOnAnAuxiliaryAccountGetALineEach",
         CentralizedBook::DailySales,
         CentralizationRun::Month,
         [](CentralizationBook& b) {
             // With an auxiliary account the analysis code comes from the item text: CONV-1 is
             // what stands before the run of blanks. Merging the two items into one line would
             // lose the link between a line and its code.
             b.addAccount("4.01.002", "VENTAS POR CONVENIO", "CONTROL");
             b.addDaily({"BOLETA",
                         1,
                         20,
                         2380,
                         0,
                         0,
                         2000,
                         380,
                         {{"4.01.002", 1000, "CONV-1       Convenio uno"},
                          {"4.01.002", 1000, "CONV-2       Convenio dos"}}});
         },
         {{1, kCash, 2380, 0},
          {2, kVatDebit, 0, 380},
          {3, "4.01.002", 0, 1000},
          {4, "4.01.002", 0, 1000}},
         {{3, "4.01.002", "CONTROL", "CONV-1", 0, 1000},
          {4, "4.01.002", "CONTROL", "CONV-2", 0, 1000}},
         {1}},
        {"DailyReceipts",
         CentralizedBook::DailySales,
         CentralizationRun::Month,
         [](CentralizationBook& b) {
             // Cash gets 11900 + 500 exempt = 12400, and the 2380 sold without receipts has its
             // own account. Against them stand VAT of 2280 and the item of 12500, net 12000 plus
             // the exempt 500; both sides come to 14780.
             b.addDaily({"BOLETA", 1001, 1250, 11900, 2380, 500, 12000, 2280, {{kSales, 12500}}});
         },
         {{1, kCash, 12400, 0},
          {2, kWithoutReceipts, 2380, 0},
          {3, kVatDebit, 0, 2280},
          {4, kSales, 0, 12500}},
         {},
         {1}},
    };
}

class CentralizationCases : public ::testing::TestWithParam<CentralizationCase> {
protected:
    CentralizationBook book;
};

TEST_P(CentralizationCases, LinesAnalysisAndMarks) {
    const CentralizationCase& c = GetParam();
    c.documents(book);
    CentralizationRequest request = book.request(c.book, c.run);
    request.toBank = c.run == CentralizationRun::Selective;
    const CentralizationOutcome outcome = centralize(book.bd, request);

    EXPECT_EQ(outcome.fecha, TestBook::today());
    EXPECT_EQ(book.lines(outcome.folio), c.lines);
    EXPECT_EQ(book.analysis(outcome.folio), c.analysis);
    std::vector<double> expectedMarks;
    for (double taken : c.marked)
        expectedMarks.push_back(taken * static_cast<double>(outcome.folio));
    EXPECT_EQ(book.marks(c.book), expectedMarks);
    EXPECT_TRUE(centralizationHolds(book));
    const auto audit = book.book.auditTexts();
    ASSERT_FALSE(audit.empty());
    EXPECT_EQ(audit.back(), auditText(c.book, c.run, outcome.folio, outcome.fecha));
}

// The case names become part of the test names, so they must be unique and hold no blanks or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Books, CentralizationCases, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

class CentralizationTest : public ::testing::Test, public CentralizationBook {
protected:
    void twoInvoices() {
        addSales({"FACTURA", 1, 1000, 0, 0, 190, 1190, {{kSales, 1000}}});
        addSales({"FACTURA", 2, 2000, 0, 0, 380, 2380, {{kSales, 2000}}});
    }
    // Nothing of a refused run is stored.
    void expectNothingStored(std::int64_t headersBefore, std::size_t auditBefore) {
        EXPECT_EQ(headers(), headersBefore);
        EXPECT_EQ(book.rowCount("CONTABANUAL", "comd2024"), 0);
        EXPECT_EQ(book.rowCount("CONTABILIDAD", "Analisis"), 0);
        EXPECT_EQ(marks(CentralizedBook::Sales), (std::vector<double>{0, 0}));
        EXPECT_EQ(book.auditTexts().size(), auditBefore);
    }
};

TEST_F(CentralizationTest, SecondRunFindsNothingAndDeletingTheVoucherReleasesItsDocuments) {
    twoInvoices();
    const auto first = taxdocs::centralize(bd, request(CentralizedBook::Sales));
    // The same lines must be there after the refused second run, and again once the voucher is
    // deleted and its documents are centralized anew.
    const auto lines = this->lines(first.folio);
    EXPECT_EQ(userErrorOf([&] { taxdocs::centralize(bd, request(CentralizedBook::Sales)); }),
              "Sin Documentos de Ventas para Centralizar");
    EXPECT_EQ(this->lines(first.folio), lines);
    EXPECT_EQ(headers(), 1);

    // Deletion must set both marks back to 0; otherwise the run below would find nothing pending,
    // as the second one did.
    vouchers::deleteVoucher(bd, supervisor, vouchers::VoucherKey{first.fecha, first.folio, "T"});
    EXPECT_EQ(marks(CentralizedBook::Sales), (std::vector<double>{0, 0}));
    const auto again = taxdocs::centralize(bd, request(CentralizedBook::Sales));
    EXPECT_EQ(this->lines(again.folio), lines);
    EXPECT_TRUE(centralizationHolds(*this));
}

TEST_F(CentralizationTest, NumberTakenByAnotherSessionLeavesNothing) {
    twoInvoices();
    // The plan already carries the folio it will use, so a header stored under that number before
    // the plan is written makes it stale.
    const CentralizationPlan plan = prepareCentralization(bd, request(CentralizedBook::Sales));
    const auto auditBefore = book.auditTexts().size();
    vouchers::testing::CompanySession other(book, "PEDRO");
    year().execute("INSERT INTO comc2024 (Fecha, Folio, Tipo, Centralizacion, Glosa) VALUES "
                   "('2024-03-10', ?, 'T', 0, 'Traspaso')",
                   {db::Value{static_cast<double>(plan.voucher.folio)}});
    EXPECT_EQ(userErrorOf([&] { storeCentralization(bd, plan); }), kVoucherExists);
    expectNothingStored(1, auditBefore);
}

TEST_F(CentralizationTest, DocumentCentralizedMeanwhileLeavesNothing) {
    twoInvoices();
    const CentralizationPlan plan = prepareCentralization(bd, request(CentralizedBook::Sales));
    const auto auditBefore = book.auditTexts().size();
    // Document 2 gets another folio between plan and storage. The voucher number is still free, so
    // the refusal comes from the mark; document 1 must end at 0 and the foreign 99 must be left
    // alone.
    execute("UPDATE FacVentas SET Procesado = 99 WHERE Documento = 2", {});
    EXPECT_EQ(userErrorOf([&] { storeCentralization(bd, plan); }), kCentralizedElsewhere);
    EXPECT_EQ(headers(), 0);
    EXPECT_EQ(book.rowCount("CONTABANUAL", "comd2024"), 0);
    EXPECT_EQ(marks(CentralizedBook::Sales), (std::vector<double>{0, 99}));
    EXPECT_EQ(book.auditTexts().size(), auditBefore);
}

TEST_F(CentralizationTest, DocumentAddedDuringTheRunStaysPending) {
    twoInvoices();
    const CentralizationPlan plan = prepareCentralization(bd, request(CentralizedBook::Sales));
    // Arrives after the plan was made. If storage marked whatever is pending at that moment,
    // document 3 would carry a folio that has no lines for it.
    addSales({"FACTURA", 3, 3000, 0, 0, 570, 3570, {{kSales, 3000}}});
    const auto outcome = storeCentralization(bd, plan);
    const double folio = static_cast<double>(outcome.folio);
    EXPECT_EQ(marks(CentralizedBook::Sales), (std::vector<double>{folio, folio, 0}));
    EXPECT_TRUE(centralizationHolds(*this));
}

TEST_F(CentralizationTest, TwoSessionsAtOnceGiveOneVoucher) {
    twoInvoices();
    vouchers::testing::CompanySession other(book, "PEDRO");
    const CentralizationPlan mine = prepareCentralization(bd, request(CentralizedBook::Sales));
    CentralizationRequest theirs = request(CentralizedBook::Sales);
    // Both plans exist before either is stored, so they hold the same folio. The later one is
    // refused for the number, although its documents are marked by then as well.
    const CentralizationPlan theirPlan = prepareCentralization(other.bd(), theirs);
    storeCentralization(other.bd(), theirPlan);
    EXPECT_EQ(userErrorOf([&] { storeCentralization(bd, mine); }), kVoucherExists);
    EXPECT_EQ(headers(), 1);
    EXPECT_TRUE(centralizationHolds(*this));
}

TEST_F(CentralizationTest, UnbalancedVoucherIsPrintedAndNothingStored) {
    addSales({"FACTURA", 1, 1000, 0, 0, 190, 1190, {{kSales, 1000}}});
    // The item is 1 short of the net: debits are 3570, credits 1000 + 1999 + 570 = 3569, and the
    // printed message gives that difference.
    addSales({"FACTURA", 2, 2000, 0, 0, 380, 2380, {{kSales, 1999}}});
    const auto auditBefore = book.auditTexts().size();
    vouchers::voucherBook(bd).startVoucher("E", 12, TestBook::day(3), "Pago");
    report::JobCollector sink;
    report::ReportPrinter engine(std::make_shared<report::FixedFontMetrics>(6.0), sink);
    common::SilentProgress progress;
    common::LinePrinter printer(engine, progress, common::PrinterSettings{});
    EXPECT_EQ(
        userErrorOf([&] { taxdocs::centralize(bd, request(CentralizedBook::Sales), &printer); }),
        kUnbalanced);
    expectNothingStored(0, auditBefore);
    ASSERT_EQ(sink.jobs.size(), 1u);
    EXPECT_NE(sink.jobs.front().pages.front().findText("Comprobante descuadrado. Difererencia 1"),
              nullptr);
    EXPECT_EQ(book.rowCount("ALIAS", "ItConttr"), 0) << "the working tables are left empty";
    EXPECT_EQ(vouchers::voucherBook(bd).currentVoucher().folio, 12)
        << "the voucher the entry window started keeps its header";
}

TEST_F(CentralizationTest, RefusedBeforeAnythingIsWritten) {
    struct Refusal {
        const char* name;
        std::function<void(CentralizationBook&, CentralizationRequest&)> arrange;
        std::string message;
    };
    const std::vector<Refusal> refusals = {
        {"nothing pending", [](CentralizationBook&, CentralizationRequest&) {},
         "Sin Documentos de Ventas para Centralizar"},
        {"negative total",
         [](CentralizationBook& b, CentralizationRequest&) {
             b.addSales({"FACTURA", 4, -1000, 0, 0, -190, -1190, {{kSales, -1000}}});
         },
         "FACTURA  4 tiene Total o I.V.A. negativo: corríjalo antes de centralizar"},
        {"item account unknown",
         [](CentralizationBook& b, CentralizationRequest&) {
             b.addSales({"FACTURA", 5, 1000, 0, 0, 190, 1190, {{"9.99.999", 1000}}});
         },
         "FACTURA  5 Cuenta en Detalle No existe"},
        {"account not imputable",
         [](CentralizationBook& b, CentralizationRequest&) {
             // An account such as 4.01 is refused in the same words as one that is absent.
             b.addSales({"FACTURA", 6, 1000, 0, 0, 190, 1190, {{"4.01", 1000}}});
         },
         "FACTURA  6 Cuenta en Detalle No existe"},
        {"vat account missing",
         [](CentralizationBook& b, CentralizationRequest& r) {
             b.addSales({"FACTURA", 7, 1000, 0, 0, 190, 1190, {{kSales, 1000}}});
             r.accounts.tax.clear();
         },
         "No existe cuenta  definida en Parámetros "},
        {"digitador",
         [](CentralizationBook& b, CentralizationRequest& r) {
             b.addSales({"FACTURA", 8, 1000, 0, 0, 190, 1190, {{kSales, 1000}}});
             // The request keeps a pointer to the user; static keeps the user alive after this
             // lambda returns, until centralize reads it.
             static const common::CurrentUser digitador = userOf("DIGITADOR");
             r.user = &digitador;
         },
         "Usuario DIGITADOR no puede centralizar"},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        // A fresh book per refusal, so a document left by one cannot trigger the message of the
        // next.
        CentralizationBook b;
        CentralizationRequest r = b.request(CentralizedBook::Sales);
        refusal.arrange(b, r);
        EXPECT_EQ(userErrorOf([&] { taxdocs::centralize(b.bd, r); }), refusal.message);
        EXPECT_EQ(b.headers(), 0);
        EXPECT_EQ(b.book.rowCount("CONTABANUAL", "comd2024"), 0);
    }
}

TEST_F(CentralizationTest, VoucherInEditIsNeverWiped) {
    twoInvoices();
    // Leaves two lines in the working table that centralization uses too. Going on would wipe a
    // voucher still being typed, so the run must stop with both rows in place.
    book.writeWorkingVoucher(
        {"I",
         1,
         5,
         "Venta",
         {store::testing::debit("1.01.001", 100), store::testing::credit(kSales, 100)}});
    EXPECT_EQ(userErrorOf([&] { taxdocs::centralize(bd, request(CentralizedBook::Sales)); }),
              kVoucherInEdit);
    EXPECT_EQ(book.rowCount("ALIAS", "ItConttr"), 2);
}

TEST(CentralizationDate, TodayInTheCurrentMonthElseTheMonthsLastDay) {
    const db::Date today = *db::Date::make(2024, 3, 15);
    EXPECT_EQ(centralizationDate(2024, 3, today), today);
    EXPECT_EQ(centralizationDate(2024, 2, today), *db::Date::make(2024, 2, 29));
    // The year counts as well: March 2023 is not the current month although the month number
    // matches.
    EXPECT_EQ(centralizationDate(2023, 3, today), *db::Date::make(2023, 3, 31));
}

} // namespace
} // namespace tesela::taxdocs
