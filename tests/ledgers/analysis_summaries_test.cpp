// The analysis summaries on the test book: sums by auxiliary (a deleted auxiliary still
// counts), documents balanced over all their lines and chosen by their first reference date,
// the totals by account against the month columns, and the prints (golden
// golden/analysis_summary.txt, TESELA_REGENERATE_GOLDEN=1 rewrites).
#include "ledgers/analysis_summaries.h"
#include "ledgers/analysis_summary_print.h"
#include "ledgers/totals_recompute.h"
#include "tests/common/printing/printing_fixture.h"
#include "tests/ledgers/ledger_golden.h"
#include "tests/ledgers/ledger_test_support.h"
#include "tests/support/book_invariants.h"

using namespace tesela;
using namespace tesela::ledgers;
using namespace tesela::ledgers::testing;

namespace {

constexpr const char* kSuppliers = "2.01.001";
constexpr const char* kCustomers = "1.01.003";

// Takes the line by value and hands back the changed copy, so it can wrap debit() or credit()
// inside a voucher's list of lines. The number is the document's, not the voucher's folio.
LineSpec withDocument(LineSpec line, std::string auxiliary, std::string type, double number) {
    line.analysis = AnalysisSpec{std::move(auxiliary), std::move(type), number};
    return line;
}

LineSpec expense(double amount) {
    LineSpec line = debit("3.01.001", amount);
    line.costCentre = kCostCentre;
    line.expenseItem = kExpenseItem;
    return line;
}

AnalysisRange march() {
    return {TestBook::day(1), TestBook::day(31)};
}

class AnalysisSummariesTest : public common::testing::PrintingFixture {
protected:
    TestBook book;

    // The outcome is dropped, so a voucher that went in differently shows up in the figures the
    // tests compare afterwards.
    void post(const VoucherSpec& voucher) { (void)book.postVoucher(voucher); }

    // Supplier invoices 77 (300) and 78 (120) in March; invoice 77 paid 100 on account; a
    // customer invoice 10 (1.190).
    void postPurchasesAndSales() {
        // Over these vouchers the supplier account gets debits of 100 and credits of 300 + 120 =
        // 420, and the customer account a debit of 1190. The tests below expect these sums, so
        // changing an amount here changes them all.
        post({"E",
              1,
              4,
              "Factura 77",
              {expense(300), withDocument(credit(kSuppliers, 300), kSupplier, "FACTURA", 77)}});
        post({"E",
              2,
              6,
              "Factura 78",
              {expense(120), withDocument(credit(kSuppliers, 120), kSupplier, "FACTURA", 78)}});
        post({"E",
              3,
              8,
              "Abono 77",
              {withDocument(debit(kSuppliers, 100), kSupplier, "FACTURA", 77),
               credit("1.01.001", 100)}});
        // The customer's debit of 1190 is balanced by two credits, 1000 + 190, neither of which
        // has an analysis.
        post({"I",
              1,
              9,
              "Venta 10",
              {withDocument(debit(kCustomers, 1190), kCustomer, "FACTURA", 10),
               credit("4.01.001", 1000), credit("2.01.002", 190)}});
    }

    // Rewrites the date straight in the table, on every analysis line of one voucher. Here tipo
    // and folio identify the voucher ("E", 1), not the document ("FACTURA", 77), so other vouchers
    // of the same document keep their own dates.
    void setReferenceDate(const std::string& tipo, int folio, const std::string& iso) {
        yearConnection(book).execute(
            "UPDATE Analisis SET FechaReferencia = ? WHERE Tipo = ? AND Folio = ?",
            {db::Value{iso}, db::Value{tipo}, db::Value{static_cast<double>(folio)}});
    }
};

TEST_F(AnalysisSummariesTest, ResumenSumsEachAuxiliaryAndKeepsADeletedOne) {
    postPurchasesAndSales();
    ASSERT_TRUE(bookInvariantsHold(book));
    auto rows = readAuxiliarySummary(book.session(), kSuppliers, march());
    // Three vouchers touch the supplier account, but they share one auxiliary and so give one row.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].auxiliar, kSupplier);
    EXPECT_EQ(rows[0].nombre, "DISTRIBUIDORA SUR");
    EXPECT_EQ(rows[0].deb, 100);
    EXPECT_EQ(rows[0].hab, 420);

    // The register row goes; its lines still count, with no name.
    yearConnection(book).execute("DELETE FROM TabAuxiliares WHERE Rut = ?",
                                 {db::Value{std::string(kSupplier)}});
    // The same query runs again after the deletion. The row must survive with an empty name and
    // the same 420 of credits, which shows that the sums don't depend on finding the auxiliary in
    // its register.
    rows = readAuxiliarySummary(book.session(), kSuppliers, march());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].nombre, "");
    EXPECT_EQ(rows[0].hab, 420);
    const auto documents = readDocumentBalances(book.session(), kSuppliers, march());
    // With false, documents whose balance is zero are left out. Invoices 77 (-200) and 78 (-120)
    // are both open, so both stay.
    EXPECT_EQ(shownDocuments(documents, false).size(), 2u);
}

// The difference goes to the larger side and the other side stays empty: 500 against 200 gives a
// debtor of 300 and no creditor. Equal sides leave both empty, which is not the same as a zero in
// either.
TEST_F(AnalysisSummariesTest, DebtorAndCreditorSides) {
    struct Case {
        double debits, credits;
        std::optional<double> debtor, creditor;
    };
    for (const Case& c : {Case{500, 200, 300, {}}, Case{200, 500, {}, 300}, Case{70, 70, {}, {}}}) {
        const DebtorCreditor sides = debtorCreditorOf(c.debits, c.credits);
        EXPECT_EQ(sides.debtor, c.debtor) << c.debits << " " << c.credits;
        EXPECT_EQ(sides.creditor, c.creditor) << c.debits << " " << c.credits;
    }
}

TEST_F(AnalysisSummariesTest, DetalleBalancesEachDocumentOverAllItsLines) {
    postPurchasesAndSales();
    const auto rows = readDocumentBalances(book.session(), kSuppliers, march());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].tipoReferencia, "FACTURA");
    EXPECT_EQ(rows[0].referencia, 77);
    EXPECT_EQ(rows[0].nombre, "DISTRIBUIDORA SUR");
    // The row is dated by the invoice of day 4, not by the payment on account of day 8.
    EXPECT_EQ(rows[0].fecha, TestBook::day(4));
    // The balance is debits less credits over both vouchers of the invoice: 100 - 300 = -200. A
    // supplier document still owed is therefore negative.
    EXPECT_EQ(rows[0].saldo(), -200);
    EXPECT_EQ(rows[1].referencia, 78);
    EXPECT_EQ(rows[1].saldo(), -120);
    // Two vouchers, E 1 and E 3, carry invoice 77. The lookup from the summary row has to lead to
    // the earlier one, which created the document.
    const auto first = firstVoucherOf(book.session(), rows[0]);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->tipo, "E");
    EXPECT_EQ(first->folio, 1);
    EXPECT_EQ(first->fecha, TestBook::day(4));
}

TEST_F(AnalysisSummariesTest, ADocumentPaidUnderAnotherReferenceDateIsNotOpen) {
    // Invoice 77 dated in February, paid in full in March under the payment's own date.
    post({"E",
          1,
          4,
          "Factura 77",
          {expense(300), withDocument(credit(kSuppliers, 300), kSupplier, "FACTURA", 77)}});
    // Moves the invoice's voucher E 1 to February. The payment E 2 below keeps its own date, so
    // one document has lines under two reference dates.
    setReferenceDate("E", 1, "2024-02-20");
    post({"E",
          2,
          8,
          "Pago 77",
          {withDocument(debit(kSuppliers, 300), kSupplier, "FACTURA", 77),
           credit("1.01.001", 300)}});
    // The document starts in February: March alone does not choose it, and February to March
    // shows it settled.
    EXPECT_TRUE(readDocumentBalances(book.session(), kSuppliers, march()).empty());
    const AnalysisRange both{*db::Date::make(2024, 2, 1), TestBook::day(31)};
    const auto rows = readDocumentBalances(book.session(), kSuppliers, both);
    ASSERT_EQ(rows.size(), 1u);
    // Both lines are counted together, 300 - 300 = 0. Grouping by reference date as well would
    // give two open rows, -300 and 300.
    EXPECT_EQ(rows[0].saldo(), 0);
    EXPECT_EQ(rows[0].fecha, *db::Date::make(2024, 2, 20));
    EXPECT_TRUE(shownDocuments(rows, false).empty());
    EXPECT_EQ(shownDocuments(rows, true).size(), 1u); // "Muestra Saldo Cero"
}

TEST_F(AnalysisSummariesTest, TotalComparesWithTheBalance) {
    postPurchasesAndSales();
    // The comparison sets the analysis sums against the month columns, so these must be brought up
    // to date with the posted vouchers first.
    recomputeYear(book.bd(), 2024);
    ASSERT_TRUE(ledgerInvariantsHold(book));
    const AnalysisRange year{*db::Date::make(2024, 1, 1), TestBook::day(31)};
    auto totals = readAccountAnalysisTotals(book.session(), 2024, year);
    // The rows come in account order, customers 1.01.003 before suppliers 2.01.001, and the
    // indexes below rely on it.
    ASSERT_EQ(totals.size(), 2u);
    EXPECT_EQ(totals[0].cuenta, kCustomers);
    EXPECT_EQ(totals[0].descripcion, "CLIENTES");
    EXPECT_EQ(totals[0].deb, 1190);
    EXPECT_EQ(totals[1].cuenta, kSuppliers);
    EXPECT_EQ(totals[1].hab, 420);
    for (const BalanceComparisonRow& row : compareWithBalance(book.session(), 2024, totals, year))
        EXPECT_EQ(row.diferencia, 0) << row.cuenta;

    // An analysis line without its voucher line.
    yearConnection(book).execute(
        "INSERT INTO Analisis (Fecha, Folio, Tipo, Linea, Cuenta, TipoAuxiliar, Auxiliar,"
        " TipoReferencia, Referencia, Debe, Haber) VALUES ('2024-03-10', 9, 'E', 1, ?,"
        " 'PROVEEDORES', ?, 'FACTURA', 99, 0, 55)",
        {db::Value{std::string(kSuppliers)}, db::Value{std::string(kSupplier)}});
    totals = readAccountAnalysisTotals(book.session(), 2024, year);
    // There is no new recompute, and the inserted line has no voucher line behind it. The balance
    // side thus stays at 420 while the analysis rises to 420 + 55 = 475, which gives the
    // difference of -55. The customer account is untouched and stays at 0.
    const auto compared = compareWithBalance(book.session(), 2024, totals, year);
    ASSERT_EQ(compared.size(), 2u);
    EXPECT_EQ(compared[0].diferencia, 0);
    EXPECT_EQ(compared[1].cuenta, kSuppliers);
    EXPECT_EQ(compared[1].balanceHaber, 420);
    EXPECT_EQ(compared[1].diferencia, -55);

    EXPECT_EQ(
        userErrorOf([&] {
            // The dates are swapped, the 31st before the 1st. The comparison must refuse such a
            // range with a message for the user and not return an empty result.
            compareWithBalance(book.session(), 2024, totals, {TestBook::day(31), TestBook::day(1)});
        }),
        "Las fechas deben ser de un mismo año, Desde antes de Hasta");
}

TEST_F(AnalysisSummariesTest, AnAccountWithoutLinesShowsNothingAndPrintsNothing) {
    postPurchasesAndSales();
    // The cash account does have voucher lines, from the payment of 100, but none with an
    // analysis, so the summary finds nothing.
    const auto rows = readAuxiliarySummary(book.session(), "1.01.001", march());
    EXPECT_TRUE(rows.empty());
    printAuxiliarySummary(printer, "1.01.001 CAJA", march(), rows);
    printDocumentBalances(printer, "1.01.001 CAJA", march(), {});
    printAccountAnalysisTotals(printer, march(), {});
    // With no rows the three prints must send no job and also leave no document open on the
    // printer, or the next print would start inside it.
    EXPECT_TRUE(sink.jobs.empty());
    EXPECT_FALSE(printer.documentOpen());
}

TEST_F(AnalysisSummariesTest, ResumenPrintWithTotalAndBalanceLines) {
    postPurchasesAndSales();
    // A second supplier whose lines leave a debtor balance.
    yearConnection(book).execute("INSERT INTO TabAuxiliares (Tipo, Rut, Nombre) VALUES "
                                 "('PROVEEDORES', '11.111.111-1', 'FERRETERIA NORTE')");
    // This supplier has 500 of debits and no credits, while the first has 100 - 420 = -320. The
    // print thus shows a debtor and a creditor, and the account as a whole ends at 600 - 420 = 180
    // on the debtor side.
    post({"E",
          4,
          12,
          "Anticipo",
          {withDocument(debit(kSuppliers, 500), "11.111.111-1", "ANTICIPO", 5),
           credit("1.01.001", 500)}});
    const auto rows = readAuxiliarySummary(book.session(), kSuppliers, march());
    printAuxiliarySummary(printer, "2.01.001 PROVEEDORES", march(), rows);
    const report::Job& job = onlyJob();
    const auto texts = allTexts(job);
    EXPECT_EQ(countOf(texts, kAccountSummaryTitle), 1);
    EXPECT_EQ(countOf(texts, "Total Cuenta"), 1);
    EXPECT_EQ(countOf(texts, "Saldo Cuenta"), 1);
    EXPECT_TRUE(matchesGolden(job, "analysis_summary"));
}

TEST_F(AnalysisSummariesTest, TotalAndComparisonPrints) {
    postPurchasesAndSales();
    recomputeYear(book.bd(), 2024);
    const auto totals = readAccountAnalysisTotals(book.session(), 2024, march());
    printAccountAnalysisTotals(printer, march(), totals);
    printBalanceComparison(printer, march(),
                           compareWithBalance(book.session(), 2024, totals, march()));
    // Each print call sends its own job, in call order: the totals first, then the comparison.
    ASSERT_EQ(sink.jobs.size(), 2u);
    const auto total = allTexts(sink.jobs[0]);
    EXPECT_EQ(countOf(total, kAccountTotalsTitle), 1);
    EXPECT_EQ(countOf(total, "1.190"), 2); // Debe and Deudor of the customers
    const auto compared = allTexts(sink.jobs[1]);
    EXPECT_EQ(countOf(compared, kBalanceComparisonTitle), 1);
    EXPECT_EQ(countOf(compared, "  Diferencia"), 1);
}

} // namespace
