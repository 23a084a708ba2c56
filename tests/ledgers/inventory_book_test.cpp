// The inventory and balances book on the test book: a bank carried by auxiliary as one line,
// open documents by auxiliary up to 31 December, cancelled documents and auxiliaries left out,
// the check against the month columns, liabilities negative, its print (golden
// golden/inventory_book.txt, TESELA_REGENERATE_GOLDEN=1 rewrites) and its sheet.
#include "ledgers/chart_totals.h"
#include "ledgers/inventory_book.h"
#include "ledgers/month_totals.h"
#include "ledgers/totals_recompute.h"
#include "tests/common/printing/printing_fixture.h"
#include "tests/ledgers/ledger_golden.h"
#include "tests/ledgers/ledger_test_support.h"
#include "tests/support/book_invariants.h"

#include <map>

using namespace tesela;
using namespace tesela::ledgers;
using namespace tesela::ledgers::testing;

namespace {

using Kind = InventoryLineKind;

// Takes the line by value and returns the changed copy, so it can wrap debit() or credit()
// directly inside a voucher's list of lines. The auxiliary, document type and number it adds are
// what let a later line cancel an earlier one: FACTURA 11 is debited by 500 and then credited by
// 500.
LineSpec withDocument(LineSpec line, std::string auxiliary, std::string type, double number) {
    line.analysis = AnalysisSpec{std::move(auxiliary), std::move(type), number};
    return line;
}

// Invoice 10 stays open (1.190); invoice 11 (500) is collected into the bank; the supplier's
// invoice 77 (300) stays unpaid; the furniture is paid in cash.
//   I 1 05/01  CLIENTES 1.190 (FACTURA 10) / VENTAS 1.000, IVA DEBITO 190
//   I 2 10/02  CLIENTES 500 (FACTURA 11) / VENTAS 500
//   I 3 15/03  BANCO 500 (DEPOSITO 1) / CLIENTES 500 (FACTURA 11)
//   E 1 20/03  GASTOS GENERALES 300 / PROVEEDORES 300 (FACTURA 77)
//   T 1 25/03  MUEBLES Y UTILES 2.000 / CAJA 2.000
void postDocumentsYear(TestBook& book) {
    // Built apart from the table because this line carries a cost centre and an expense item,
    // which debit() is not given here.
    LineSpec expense = debit("3.01.001", 300);
    expense.costCentre = kCostCentre;
    expense.expenseItem = kExpenseItem;
    // The fields are type, folio, day, text, lines and, last, month. Debits equal credits in each
    // voucher, for example 1190 against 1000 + 190, and the balances in the tests below follow
    // from these amounts.
    const VoucherSpec vouchers[] = {
        {"I",
         1,
         5,
         "Venta factura 10",
         {withDocument(debit("1.01.003", 1190), kCustomer, "FACTURA", 10), credit("4.01.001", 1000),
          credit("2.01.002", 190)},
         1},
        {"I",
         2,
         10,
         "Venta factura 11",
         {withDocument(debit("1.01.003", 500), kCustomer, "FACTURA", 11), credit("4.01.001", 500)},
         2},
        {"I",
         3,
         15,
         "Cobranza factura 11",
         {withDocument(debit("1.01.002", 500), kBankCode, "DEPOSITO", 1),
          withDocument(credit("1.01.003", 500), kCustomer, "FACTURA", 11)},
         3},
        {"E",
         1,
         20,
         "Compra a proveedor",
         {expense, withDocument(credit("2.01.001", 300), kSupplier, "FACTURA", 77)},
         3},
        {"T", 1, 25, "Muebles", {debit("1.02.001", 2000), credit("1.01.001", 2000)}, 3},
    };
    for (const VoucherSpec& voucher : vouchers) {
        const auto outcome = book.postVoucher(voucher);
        (void)outcome;
    }
}

class InventoryBookTest : public common::testing::PrintingFixture {
protected:
    TestBook book;

    // Adds debits to the January column of one account without posting a voucher, so the month
    // columns no longer agree with the entries. Call it after recomputeYear, which works the
    // columns out, and before buildInventoryBook, which reads them.
    void stale(const std::string& account, double extraDebits) {
        yearConnection(book).execute("UPDATE ctas2024 SET EneroDebe = EneroDebe + ? WHERE "
                                     "Cuenta = ?",
                                     {db::Value{extraDebits}, db::Value{account}});
    }
};

// A reduced InventoryLine that can be written as a table row. The amounts are optional because
// each kind of line fills at most one of the three columns; an empty one means a blank cell, which
// is not the same as a balance of 0.
struct ExpectedLine {
    Kind kind;
    std::string code;
    std::string name;
    std::string documentType;
    std::string number;
    std::optional<double> balance;
    std::optional<double> auxiliaryTotal;
    std::optional<double> accountTotal;
};

std::vector<ExpectedLine> simplified(const InventoryBook& book) {
    std::vector<ExpectedLine> lines;
    for (const InventoryLine& l : book.lines)
        lines.push_back({l.kind, l.code, l.name, l.documentType, l.documentNumber, l.balance,
                         l.auxiliaryTotal, l.accountTotal});
    return lines;
}

void expectLines(const InventoryBook& book, const std::vector<ExpectedLine>& expected) {
    const auto actual = simplified(book);
    // The sizes are compared first, and a mismatch leaves this helper, because the loop indexes
    // both vectors by the same position.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Adds the position to a failure message, since total lines have no code that would
        // identify them.
        SCOPED_TRACE("line " + std::to_string(i));
        EXPECT_EQ(actual[i].kind, expected[i].kind);
        EXPECT_EQ(actual[i].code, expected[i].code);
        EXPECT_EQ(actual[i].name, expected[i].name);
        EXPECT_EQ(actual[i].documentType, expected[i].documentType);
        EXPECT_EQ(actual[i].number, expected[i].number);
        EXPECT_EQ(actual[i].balance, expected[i].balance);
        EXPECT_EQ(actual[i].auxiliaryTotal, expected[i].auxiliaryTotal);
        EXPECT_EQ(actual[i].accountTotal, expected[i].accountTotal);
    }
}

TEST_F(InventoryBookTest, AssetsThenLiabilitiesWithOpenDocumentsByAuxiliary) {
    postDocumentsYear(book);
    recomputeYear(book.bd(), 2024);
    ASSERT_TRUE(ledgerInvariantsHold(book));

    const InventoryBook inventory = buildInventoryBook(book.session(), 2024);
    // BANCO is carried by auxiliary but prints as one line; invoice 11 is cancelled and left
    // out; the liabilities are negative (debits less credits).
    expectLines(
        inventory,
        {
            {Kind::AccountBalance, "1.01.001", "CAJA", "", "", {}, {}, -2000},
            {Kind::AccountBalance, "1.01.002", "BANCO", "", "", {}, {}, 500},
            {Kind::AccountHeading, "1.01.003", "CLIENTES", "", "", {}, {}, {}},
            {Kind::Document, kCustomer, "FERRETERIA EL PERNO", "FACTURA", "10", 1190, {}, {}},
            {Kind::AuxiliaryTotal, "", "", "", "", {}, 1190, {}},
            {Kind::AccountTotal, "", "", "", "", {}, {}, 1190},
            {Kind::AccountBalance, "1.02.001", "MUEBLES Y UTILES", "", "", {}, {}, 2000},
            {Kind::AssetsTotal, "", kAssetsTotal, "", "", {}, {}, 1690},
            {Kind::AccountHeading, "2.01.001", "PROVEEDORES", "", "", {}, {}, {}},
            {Kind::Document, kSupplier, "DISTRIBUIDORA SUR", "FACTURA", "77", -300, {}, {}},
            {Kind::AuxiliaryTotal, "", "", "", "", {}, -300, {}},
            {Kind::AccountTotal, "", "", "", "", {}, {}, -300},
            {Kind::AccountBalance, "2.01.002", "IVA DEBITO", "", "", {}, {}, -190},
            {Kind::LiabilitiesTotal, "", kLiabilitiesTotal, "", "", {}, {}, -490},
        });
    EXPECT_EQ(inventory.liabilitiesStart, 8u);
    // CAJA -2000, BANCO 500, CLIENTES 1190 and MUEBLES Y UTILES 2000 add up to 1690. The
    // liabilities are -300 - 190 = -490. The 1200 left between them is the year's result, 1500 of
    // sales less 300 of expenses.
    EXPECT_EQ(inventory.assetsTotal, 1690);
    EXPECT_EQ(inventory.liabilitiesTotal, -490);
}

// Checks the book against two independent sources, the month columns of the chart and the analysis
// lines, over both sets of vouchers together.
TEST_F(InventoryBookTest, OnAConsistentBookEachAccountAgreesWithItsMonthColumnsAndAnalysis) {
    postDocumentsYear(book);
    postFixtureYear(book);
    recomputeYear(book.bd(), 2024);
    ASSERT_TRUE(ledgerInvariantsHold(book));

    const InventoryBook inventory = buildInventoryBook(book.session(), 2024);
    std::map<std::string, double> printed; // account -> its balance on the book
    std::string current;
    for (const InventoryLine& line : inventory.lines) {
        EXPECT_NE(line.kind, Kind::Unbalanced) << current;
        // Total lines carry no code, so the account is remembered from the line that opened it. An
        // account prints its balance either on that same line or on the AccountTotal line after
        // its documents.
        if (line.startsAccount())
            current = line.code;
        if (line.kind == Kind::AccountBalance || line.kind == Kind::AccountTotal)
            printed[current] = *line.accountTotal;
    }
    for (const ChartAccountTotals& account : readChartTotals(book.session(), 2024)) {
        // Parent accounts take no entries of their own, and income and expense accounts do not
        // belong in this book, so only imputable assets and liabilities are compared.
        if (!account.imputable ||
            (account.equivalence != "ACTIVO" && account.equivalence != "PASIVO"))
            continue;
        SCOPED_TRACE(account.code);
        const double columns = monthRangeBalance(account.columns, 1, 12).accumulatedBalance;
        // An account missing from the book must have a balance of 0 in its columns. count() is
        // asked first so that operator[] is not used on a code that was never printed.
        EXPECT_EQ(printed.count(account.code) ? printed[account.code] : 0.0, columns);
        const db::Value analysis = book.valueOf(
            store::databases::kContabilidad,
            "SELECT sum(Debe) - sum(Haber) FROM Analisis WHERE Cuenta = ? AND Fecha <= ?",
            {db::Value{account.code}, db::Value{std::string("2024-12-31")}});
        // Only customers and suppliers are compared with their analysis. An account such as CAJA
        // is posted without analysis lines, so the sum over them would not give its balance.
        if (account.code == "1.01.003" || account.code == "2.01.001") {
            EXPECT_EQ(db::numberOf(analysis), columns);
        }
    }
}

TEST_F(InventoryBookTest, StaleMonthColumnsPrintUnbalancedWithTheirBalance) {
    postDocumentsYear(book);
    recomputeYear(book.bd(), 2024);
    stale("1.01.001", 700);  // a line-sum account
    stale("1.01.003", 1190); // a document account
    const InventoryBook inventory = buildInventoryBook(book.session(), 2024);
    const auto lines = simplified(inventory);
    // Finds the line that opens the account and looks for an Unbalanced line before the next
    // account opens. The code alone is not enough to find it, because document lines hold the
    // auxiliary's code in the same field. No such line gives an empty optional, whose type is
    // spelled out so that both returns of the lambda agree.
    auto after = [&](const std::string& code) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].code != code || !inventory.lines[i].startsAccount())
                continue;
            for (std::size_t j = i + 1; j < lines.size() && !inventory.lines[j].startsAccount();
                 ++j) {
                if (lines[j].kind == Kind::Unbalanced)
                    return lines[j].accountTotal;
            }
        }
        return std::optional<double>{};
    };
    // The Unbalanced line shows the balance according to the month columns: CAJA is -2000 + 700 =
    // -1300 and CLIENTES 1190 + 1190 = 2380. BANCO was left alone and gets no such line.
    EXPECT_EQ(after("1.01.001"), -1300);
    EXPECT_EQ(after("1.01.003"), 2380);
    EXPECT_EQ(after("1.01.002"), std::nullopt);
    EXPECT_EQ(inventory.assetsTotal, 1690) << "the book's own balances make the totals";
}

TEST_F(InventoryBookTest, DocumentsAfterTheYearAndCancelledAuxiliariesAreLeftOut) {
    postDocumentsYear(book);
    // The supplier is paid in full: its auxiliary prints no line and no total, and the account
    // no heading. A payment dated next year does not count for this year's book.
    const VoucherSpec payment{
        "E",
        2,
        28,
        "Pago proveedor",
        {withDocument(debit("2.01.001", 300), kSupplier, "FACTURA", 77), credit("1.01.001", 300)},
        3};
    const auto outcome = book.postVoucher(payment);
    (void)outcome;
    // Moves invoice 10 past the end of the year in the analysis table only; the voucher itself
    // keeps its date. The line is then excluded by the date in Analisis, which is the one this
    // test is about.
    book.session()
        .database(store::databases::kContabilidad)
        .connection()
        .execute("UPDATE Analisis SET Fecha = '2025-01-02' WHERE Cuenta = ? AND "
                 "Referencia = 10",
                 {db::Value{std::string("1.01.003")}});
    recomputeYear(book.bd(), 2024);
    const InventoryBook inventory = buildInventoryBook(book.session(), 2024);
    for (const InventoryLine& line : inventory.lines) {
        // The supplier's 300 owed and 300 paid cancel out, so neither the account's heading nor
        // its auxiliary may remain on the book.
        EXPECT_NE(line.code, "2.01.001");
        EXPECT_NE(line.code, kSupplier);
        EXPECT_NE(line.documentNumber, "10") << "dated after 31 December";
    }
}

TEST_F(InventoryBookTest, ABookWithoutAnalysisStillPrintsAndAnEmptyYearSaysSo) {
    {
        // Nothing has been posted yet. The book is not returned empty but with a single
        // NoMovements line, so the print has something to say.
        const InventoryBook empty = buildInventoryBook(book.session(), 2024);
        ASSERT_EQ(empty.lines.size(), 1u);
        EXPECT_EQ(empty.lines[0].kind, Kind::NoMovements);
        EXPECT_EQ(empty.lines[0].name, "Cuentas seleccionadas sin Movimientos");
    }
    postFixtureYear(book); // no analysis line at all
    recomputeYear(book.bd(), 2024);
    const InventoryBook inventory = buildInventoryBook(book.session(), 2024);
    ASSERT_FALSE(inventory.lines.empty());
    EXPECT_EQ(inventory.lines[0].code, "1.01.001");
    // The two totals, -550000 and -363866, add up to -913866, the loss that the grouped income
    // statement finds for the same vouchers.
    EXPECT_EQ(inventory.assetsTotal, -850000 + 300000);
    EXPECT_EQ(inventory.liabilitiesTotal, -363866);
}

TEST_F(InventoryBookTest, PrintedBookWithItsTotalsOnTheirPagesAndTheAuditEntry) {
    postDocumentsYear(book);
    recomputeYear(book.bd(), 2024);
    // Without this the book would be balanced and the print, and with it the golden, would have no
    // "Descuadrado" line.
    stale("1.01.001", 700);
    printInventoryBook(printer, buildInventoryBook(book.session(), 2024), &book.audit());
    const report::Job& job = onlyJob();
    ASSERT_EQ(job.pages.size(), 2u) << "the liabilities start a new page";
    EXPECT_TRUE(job.pages[0].findText("LIBRO INVENTARIO Y BALANCE"));
    EXPECT_TRUE(job.pages[0].findText("TOTAL ACTIVO"));
    EXPECT_TRUE(job.pages[0].findText("Descuadrado"));
    EXPECT_TRUE(job.pages[1].findText("TOTAL PASIVO"));
    EXPECT_TRUE(job.pages[1].findText("-490"));
    // The assets total has to close the first page and must not be carried over to the page of the
    // liabilities.
    EXPECT_FALSE(job.pages[1].findText("TOTAL ACTIVO"));
    EXPECT_EQ(book.auditTexts().back(), "Imprime  LIBRO INVENTARIO Y BALANCE AÑO 2024");
    EXPECT_TRUE(matchesGolden(job, "inventory_book"));
}

TEST_F(InventoryBookTest, LongBookBreaksPagesWithTheColumnTitlesAgain) {
    // Forty invoices of one customer, numbered 1001 to 1040 and none of them collected, so each
    // keeps a line of its own and the book outgrows one page. The remainders keep the dates valid:
    // days run from 1 to 28, which February has too, and months from 1 to 12. Folio 40 falls on
    // day 13 of month 5.
    for (int folio = 1; folio <= 40; ++folio) {
        const VoucherSpec sale{
            "I",
            folio,
            1 + folio % 28,
            "Venta",
            {withDocument(debit("1.01.003", 100 + folio), kCustomer, "FACTURA", 1000 + folio),
             credit("4.01.001", 100 + folio)},
            1 + folio % 12};
        const auto outcome = book.postVoucher(sale);
        (void)outcome;
    }
    printInventoryBook(printer, buildInventoryBook(book.session(), 2024), nullptr);
    const report::Job& job = onlyJob();
    ASSERT_GE(job.pages.size(), 2u);
    for (const report::Page& page : job.pages)
        EXPECT_TRUE(page.findText("Total Cuenta"));
    // The sales touch no liability account, so no page follows the assets and their total ends up
    // on the last one.
    EXPECT_TRUE(job.pages.back().findText("TOTAL ACTIVO"));
}

TEST_F(InventoryBookTest, SheetHasOneRowPerPrintedLineUnderTheSevenTitles) {
    postDocumentsYear(book);
    recomputeYear(book.bd(), 2024);
    // One peso is enough to put BANCO out of balance: 500 on the book against 501 in the columns.
    // This adds the Unbalanced line that moves the rows after it down by one.
    stale("1.01.002", 1);
    const InventoryBook inventory = buildInventoryBook(book.session(), 2024);
    const common::StringGrid grid = inventoryBookGrid(inventory);
    // One more row than lines, for the titles: line i of the book is row i + 1. Row 1 is CAJA,
    // which makes BANCO row 2, its "Descuadrado" row 3, the CLIENTES heading row 4 and invoice 10
    // row 5.
    ASSERT_EQ(grid.size(), inventory.lines.size() + 1);
    EXPECT_EQ(grid[0], (std::vector<std::string>{"Cuenta", "Nombre Cuenta", "Documento", "#",
                                                 "Saldo", "Total Auxiliar", "Total Cuenta"}));
    EXPECT_EQ(grid[2], (std::vector<std::string>{"1.01.002", "BANCO", "", "", "", "", "500"}));
    EXPECT_EQ(grid[3], (std::vector<std::string>{"", "Descuadrado", "", "", "", "", "501"}));
    // Amounts are plain digits here, 1190 without a thousands separator, unlike the grid of the
    // grouped statement, which writes 1.000.
    EXPECT_EQ(grid[5], (std::vector<std::string>{kCustomer, "FERRETERIA EL PERNO", "FACTURA", "10",
                                                 "1190", "", ""}));
    // One kind for each title and in the same order. The document number is a string; only the
    // three amount columns are numbers.
    EXPECT_EQ(inventoryBookKinds(),
              (std::vector<std::string>{"ftString", "ftString", "ftString", "ftString", "ftFloat",
                                        "ftFloat", "ftFloat"}));
}

} // namespace
