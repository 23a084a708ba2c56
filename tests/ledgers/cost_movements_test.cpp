// The cost-centre listings on the test book: each of the six orders with its grouping, the
// inner rows in their table's order and the totals; lines without a cost centre and with an
// unknown expense item; unmarked rows hiding their lines; the print and its audit entry; and
// the annual cost's net amounts and filter.
#include "ledgers/cost_annual.h"
#include "ledgers/cost_movements.h"
#include "tests/common/printing/printing_fixture.h"
#include "tests/ledgers/ledger_golden.h"
#include "tests/ledgers/ledger_test_support.h"
#include "tests/support/book_invariants.h"

#include <tuple>

using namespace tesela;
using namespace tesela::ledgers;
using namespace tesela::ledgers::testing;

namespace {

constexpr const char* kSalesCentre = "VTA";
constexpr const char* kWaterItem = "AGUA";

// The day must exist in March, since the result of make is dereferenced without a check.
db::Date march(int day) {
    return *db::Date::make(2024, 3, day);
}

// A nonzero debe makes a debit line and haber is then ignored; with debe at 0 the line is a credit
// of haber. The refund is expense(0, 30, ...).
LineSpec expense(double debe, double haber, const char* centre, const char* item) {
    LineSpec line = debe != 0 ? debit("3.01.001", debe) : credit("3.01.001", haber);
    line.costCentre = centre;
    line.expenseItem = item;
    return line;
}

// A second cost centre and a second expense item (numbered after LUZ, although "AGUA" sorts
// first), and March's expenses:
//   E 1 05/03  GASTOS 100 ADM LUZ, GASTOS 40 VTA LUZ / CAJA 140
//   E 2 10/03  GASTOS 60 ADM AGUA / CAJA 60
//   E 3 20/03  CAJA 30 / GASTOS 30 ADM LUZ (a refund)
//   E 4 02/04  GASTOS 999 ADM LUZ / CAJA 999 (after the range)
class CostMovementsTest : public common::testing::PrintingFixture {
protected:
    // The new centre and item go in before the vouchers that name them, and the selection is read
    // last so that it holds their rows as well.
    CostMovementsTest() {
        db::Table& centres = book.bd().CCostos();
        centres.append();
        centres.field("CentroCosto").setAsString(kSalesCentre);
        centres.field("Descripcion").setAsString("VENTAS");
        centres.post();
        db::Table& items = book.bd().ItemGastos();
        items.append();
        items.field("Numero").setAsFloat(2);
        items.field("Item").setAsString(kWaterItem);
        items.field("Descripcion").setAsString("AGUA POTABLE");
        items.post();
        const VoucherSpec vouchers[] = {
            {"E",
             1,
             5,
             "Gastos generales",
             {expense(100, 0, kCostCentre, kExpenseItem),
              expense(40, 0, kSalesCentre, kExpenseItem), credit("1.01.001", 140)}},
            {"E", 2, 10, "Agua", {expense(60, 0, kCostCentre, kWaterItem), credit("1.01.001", 60)}},
            {"E",
             3,
             20,
             "Devolucion",
             {debit("1.01.001", 30), expense(0, 30, kCostCentre, kExpenseItem)}},
            {"E",
             4,
             2,
             "Abril",
             {expense(999, 0, kCostCentre, kExpenseItem), credit("1.01.001", 999)},
             4},
        };
        // The trailing 4 in the last voucher is its month; the others leave it out and fall in
        // March.
        for (const VoucherSpec& voucher : vouchers) {
            const auto outcome = book.postVoucher(voucher);
            (void)outcome;
        }
        EXPECT_TRUE(bookInvariantsHold(book));
        selection = readCostSelection(book.session(), 2024);
        // Tests start with every account, centre and item marked, whatever marks the tables gave,
        // and then unmark what they need.
        selection.accounts.markAll();
        for (CostRow& row : selection.centres)
            row.marked = true;
        for (CostRow& row : selection.items)
            row.marked = true;
    }

    // The order is an index into costOrders(). The range is March, which keeps the 999 of April
    // out of every listing made through this helper.
    CostListingRequest request(std::size_t order) const {
        return {2024, order, march(1), march(31)};
    }

    std::vector<CostOuterGroup> listing(std::size_t order) {
        std::vector<CostOuterGroup> outers;
        // The walk hands over one outer group at a time, with its inner groups and totals filled
        // in. The callback copies each, so the tests can look at them after the walk.
        walkCostMovements(book.session(), request(order), selection,
                          [&](const CostOuterGroup& outer) { outers.push_back(outer); });
        return outers;
    }

    TestBook book;
    CostSelection selection;
};

struct ExpectedGroup {
    std::string heading;
    std::string totalLabel;
    double debits;
    double credits;
    // The balance starts again from zero in each inner group.
    std::vector<double> balances; // the running balance of each line
};

struct ExpectedOuter {
    std::string heading;
    std::string totalLabel;
    std::vector<ExpectedGroup> inner;
    double debits;
    double credits;
};

// Compares group by group, in order. The sizes are asserted before any indexing; a failed
// assertion leaves this helper and not the test that called it.
void expectListing(const std::vector<CostOuterGroup>& actual,
                   const std::vector<ExpectedOuter>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t o = 0; o < expected.size(); ++o) {
        SCOPED_TRACE(expected[o].heading);
        EXPECT_EQ(actual[o].heading, expected[o].heading);
        EXPECT_EQ(actual[o].totalLabel, expected[o].totalLabel);
        EXPECT_EQ(actual[o].debits, expected[o].debits);
        EXPECT_EQ(actual[o].credits, expected[o].credits);
        ASSERT_EQ(actual[o].inner.size(), expected[o].inner.size());
        for (std::size_t i = 0; i < expected[o].inner.size(); ++i) {
            const CostGroup& group = actual[o].inner[i];
            const ExpectedGroup& want = expected[o].inner[i];
            SCOPED_TRACE(want.heading);
            EXPECT_EQ(group.heading, want.heading);
            EXPECT_EQ(group.totalLabel, want.totalLabel);
            EXPECT_EQ(group.debits, want.debits);
            EXPECT_EQ(group.credits, want.credits);
            std::vector<double> balances;
            for (const CostLine& line : group.lines)
                balances.push_back(line.balance);
            EXPECT_EQ(balances, want.balances);
        }
    }
}

// ADM has debits of 100 + 60 and the refund of 30, so the balance runs 100, 160, 130. As an inner
// group its total is labelled with the code, ADM; as an outer group the label has the description,
// ADMINISTRACION.
const ExpectedGroup kAdmInner{
    "Centro de Costo : ADM   ADMINISTRACION", "Total CC. ADM", 160, 30, {100, 160, 130}};
// VTA has a single line, on LUZ, so the same group serves under the account in order 2 and under
// the item in order 5.
const ExpectedGroup kVtaInner{"Centro de Costo : VTA   VENTAS", "Total CC. VTA", 40, 0, {40}};
const std::string kExpenses = "Cuenta Contable : 3.01.001   GASTOS GENERALES";

// Orders 0 and 1 put the centre outside, 2 and 3 the account, 4 and 5 the item. The same four
// March lines are regrouped each time: in order 3, LUZ mixes both centres and runs 100, 140, 110.
TEST_F(CostMovementsTest, EachOrderGroupsItsLinesWithTheirTotals) {
    struct Case {
        std::size_t order;
        std::vector<ExpectedOuter> expected;
    };
    const Case cases[] = {
        {0,
         {{"Centro de Costo : ADM   ADMINISTRACION",
           "Total CC. ADMINISTRACION",
           {{kExpenses, "Total Cuenta 3.01.001", 160, 30, {100, 160, 130}}},
           160,
           30},
          {"Centro de Costo : VTA   VENTAS",
           "Total CC. VENTAS",
           {{kExpenses, "Total Cuenta 3.01.001", 40, 0, {40}}},
           40,
           0}}},
        // LUZ is item 1 and AGUA item 2: the items' table order, not the codes'.
        {1,
         {{"Centro de Costo : ADM   ADMINISTRACION",
           "Total CC. ADMINISTRACION",
           {{"Item de Gastos  : LUZ", "Total Item Gastos LUZ", 100, 30, {100, 70}},
            {"Item de Gastos  : AGUA", "Total Item Gastos AGUA", 60, 0, {60}}},
           160,
           30},
          {"Centro de Costo : VTA   VENTAS",
           "Total CC. VENTAS",
           {{"Item de Gastos  : LUZ", "Total Item Gastos LUZ", 40, 0, {40}}},
           40,
           0}}},
        // CAJA's lines carry no cost centre: CAJA has no page.
        {2, {{kExpenses, "Total Cuenta 3.01.001", {kAdmInner, kVtaInner}, 200, 30}}},
        {3,
         {{kExpenses,
           "Total Cuenta 3.01.001",
           {{"Item de Gastos  : LUZ", "Total Item Gastos LUZ", 140, 30, {100, 140, 110}},
            {"Item de Gastos  : AGUA", "Total Item Gastos AGUA", 60, 0, {60}}},
           200,
           30}}},
        {4,
         {{"Item de Gasto : LUZ",
           "Total Item Gasto LUZ",
           {{kExpenses, "Total Cuenta 3.01.001", 140, 30, {100, 140, 110}}},
           140,
           30},
          {"Item de Gasto : AGUA",
           "Total Item Gasto AGUA",
           {{kExpenses, "Total Cuenta 3.01.001", 60, 0, {60}}},
           60,
           0}}},
        {5,
         {{"Item de Gasto : LUZ",
           "Total Item Gasto LUZ",
           {{"Centro de Costo : ADM   ADMINISTRACION", "Total CC. ADM", 100, 30, {100, 70}},
            kVtaInner},
           140,
           30},
          {"Item de Gasto : AGUA",
           "Total Item Gasto AGUA",
           {{"Centro de Costo : ADM   ADMINISTRACION", "Total CC. ADM", 60, 0, {60}}},
           60,
           0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(costOrders()[c.order].caption);
        expectListing(listing(c.order), c.expected);
    }
}

TEST_F(CostMovementsTest, UnmarkedRowsHideTheirLinesWhateverTheOtherDimension) {
    selection.centres[0].marked = false; // ADM
    // The centre is the inner dimension in this order, yet its mark still counts. ADM's 160 and 30
    // leave the account's total too, and 40 and 0 remain.
    expectListing(listing(2), {{kExpenses, "Total Cuenta 3.01.001", {kVtaInner}, 40, 0}});
    EXPECT_EQ(listing(0).size(), 1u);
    EXPECT_EQ(listing(0)[0].heading, "Centro de Costo : VTA   VENTAS");

    selection.accounts.clearAll();
    // Accounts are the outer dimension here, so with none marked no group is left. Order 5 below
    // has neither side on accounts and goes on listing.
    EXPECT_TRUE(listing(2).empty());
    EXPECT_FALSE(listing(5).empty()) << "the item - centre order takes no account marks";
}

// Each outer row as "heading debits credits".
std::vector<std::string> outerSummaries(const std::vector<CostOuterGroup>& outers) {
    std::vector<std::string> summaries;
    for (const CostOuterGroup& outer : outers)
        summaries.push_back(outer.heading + " " + std::to_string(outer.debits) + " " +
                            std::to_string(outer.credits));
    return summaries;
}

// The colon and the spaces around the code keep it from matching part of a longer code or a
// description. An item heading ends with its code; the space after it comes from outerSummaries,
// which puts one before the debits.
bool headsRow(const std::string& summary, const std::string& code) {
    return summary.find(": " + code + " ") != std::string::npos;
}

// The item of a line is kept in the Glosa column of comd2024, which is why the update below writes
// the item's code there.
TEST_F(CostMovementsTest, UnmarkingOneOuterRowHidesItsPageAndNoOther) {
    // The cash lines get a centre and an item too, so that every order has several outer rows,
    // and rows marked on both sides of an unmarked one.
    yearConnection(book).execute("UPDATE comd2024 SET CentroCosto = ?, Glosa = ? WHERE Cuenta = ?",
                                 {db::Value{std::string(kSalesCentre)},
                                  db::Value{std::string(kWaterItem)},
                                  db::Value{std::string("1.01.001")}});
    // Kept as the starting point, because each round changes the marks in selection, which
    // listing() reads.
    const CostSelection everything = selection;
    for (std::size_t order = 0; order < costOrders().size(); ++order) {
        SCOPED_TRACE(costOrders()[order].caption);
        selection = everything;
        const std::vector<std::string> all = outerSummaries(listing(order));
        // With a single outer row, hiding it would leave nothing to show that the others stay.
        ASSERT_GE(all.size(), 2u);
        const CostDimension outer = costOrders()[order].outer;
        // Counts the rows that can be marked, not those that have a page. Unmarking a row without
        // lines must change nothing, and the expected list then equals the full one.
        const std::size_t rows = outer == CostDimension::Account
                                     ? everything.accounts.accounts().size()
                                 : outer == CostDimension::CostCentre ? everything.centres.size()
                                                                      : everything.items.size();
        for (std::size_t row = 0; row < rows; ++row) {
            selection = everything;
            std::string code;
            if (outer == CostDimension::Account) {
                code = selection.accounts.accounts()[row].code;
                if (selection.accounts.accounts()[row].level < 3)
                    continue; // unmarking a group account unmarks its accounts too
                selection.accounts.toggle(row);
            } else {
                // A reference into selection itself, so that clearing the mark affects the next
                // listing; a copy would not.
                CostRow& unmarked =
                    (outer == CostDimension::CostCentre ? selection.centres : selection.items)[row];
                code = unmarked.code;
                unmarked.marked = false;
            }
            SCOPED_TRACE(code);
            std::vector<std::string> expected;
            for (const std::string& summary : all)
                if (!headsRow(summary, code))
                    expected.push_back(summary);
            // The remaining pages must keep their order and their totals, not merely be present.
            EXPECT_EQ(outerSummaries(listing(order)), expected);
        }
    }
    selection = everything;
}

TEST_F(CostMovementsTest, ADaysLinesOfAGroupAreListedByVoucherWhateverOrderTheyWerePostedIn) {
    // On 25 March, T 5, then E 6, then E 5, each with one expense line of ADM and LUZ.
    for (const auto& [tipo, folio, amount] :
         {std::tuple{"T", 5, 7.0}, std::tuple{"E", 6, 11.0}, std::tuple{"E", 5, 13.0}}) {
        // The three amounts differ, so lines in a wrong order also give different running
        // balances.
        const VoucherSpec voucher{
            tipo,
            folio,
            25,
            "Mismo dia",
            {expense(amount, 0, kCostCentre, kExpenseItem), credit("1.01.001", amount)}};
        EXPECT_EQ(book.postVoucher(voucher).folio, folio) << tipo;
    }
    for (std::size_t order = 0; order < costOrders().size(); ++order) {
        SCOPED_TRACE(costOrders()[order].caption);
        // Proves that in each order at least one group had lines of the 25th; otherwise the checks
        // below could be passed over without running.
        bool seen = false;
        for (const CostOuterGroup& outer : listing(order))
            for (const CostGroup& group : outer.inner) {
                std::vector<std::string> day;
                for (const CostLine& line : group.lines)
                    if (line.date == march(25))
                        day.push_back(line.tipo + " " + std::to_string(line.folio));
                if (day.empty())
                    continue;
                seen = true;
                // Within a day the folio comes before the type: both vouchers numbered 5 precede E
                // 6, and E 5 precedes T 5. This is neither the posting order nor an order by type
                // first.
                EXPECT_EQ(day, (std::vector<std::string>{"E 5", "T 5", "E 6"}));
                // Adds up all the group's lines, not just those of the 25th, in the order listed.
                // The last balance must equal the group's debits less its credits.
                double balance = 0;
                for (const CostLine& line : group.lines) {
                    balance += line.debe - line.haber;
                    EXPECT_EQ(line.balance, balance);
                }
                EXPECT_EQ(group.lines.back().balance, group.debits - group.credits);
            }
        EXPECT_TRUE(seen);
    }
}

TEST_F(CostMovementsTest, OnlyLinesDatedWithinTheRangeAreListedWhetherItSpansTheYearOrNot) {
    // Two stray lines in the year's table: one dated in the next year, one without a date.
    for (const db::Value& date : {db::Value{std::string("2025-01-05")}, db::Value{}})
        yearConnection(book).execute(
            "INSERT INTO comd2024 (Fecha, Folio, Tipo, Linea, Cuenta, Descripcion, CentroCosto, "
            "Glosa, Debe, Haber) VALUES (?, 9, 'E', 1, '3.01.001', 'Suelta', ?, ?, 5, 0)",
            {date, db::Value{std::string(kCostCentre)}, db::Value{std::string(kExpenseItem)}});
    struct Case {
        db::Date from;
        db::Date to;
        double debits; // of ADM: March's 160, April's 999, the next year's 5
    };
    // The full year gives 160 + 999 = 1159, and the range into 2025 adds 5 to make 1164. The
    // undated line also has a debit of 5 but is never counted, not even in the widest range.
    // Starting on 10 March drops the 100 of E 1 and keeps the 60 dated that very day.
    const Case cases[] = {
        {march(1), march(31), 160},
        {*db::Date::make(2024, 1, 1), *db::Date::make(2024, 12, 31), 1159},
        {*db::Date::make(2023, 12, 1), *db::Date::make(2025, 1, 31), 1164},
        {*db::Date::make(2024, 3, 10), *db::Date::make(2024, 12, 31), 60 + 999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.toIso() + " " + c.to.toIso());
        std::vector<CostOuterGroup> outers;
        // Calls the walk directly, because request() would fix the range to March.
        walkCostMovements(book.session(), {2024, 0, c.from, c.to}, selection,
                          [&](const CostOuterGroup& outer) { outers.push_back(outer); });
        ASSERT_FALSE(outers.empty());
        EXPECT_EQ(outers[0].heading, "Centro de Costo : ADM   ADMINISTRACION");
        EXPECT_EQ(outers[0].debits, c.debits);
    }
}

TEST_F(CostMovementsTest, AnExpenseItemMissingFromItsTableIsNeverListedInTheItemOrders) {
    // Items are kept in a different database from the year's vouchers. The row goes, while the
    // voucher line of E 2 still names AGUA.
    book.session()
        .database(store::databases::kContabilidad)
        .connection()
        .execute("DELETE FROM Itemgasto WHERE Item = ?", {db::Value{std::string(kWaterItem)}});
    // The selection is read again so that it no longer has the item. A fresh read brings its own
    // starting marks, so everything has to be marked once more.
    selection = readCostSelection(book.session(), 2024);
    selection.accounts.markAll();
    for (auto* rows : {&selection.centres, &selection.items})
        for (CostRow& row : *rows)
            row.marked = true;
    // These are the orders with the item on one side: the outer headings matter for 4 and 5, the
    // inner ones for 1 and 3.
    for (std::size_t order : {1u, 3u, 4u, 5u})
        for (const CostOuterGroup& outer : listing(order)) {
            EXPECT_EQ(outer.heading.find(kWaterItem), std::string::npos);
            for (const CostGroup& group : outer.inner)
                EXPECT_EQ(group.heading.find(kWaterItem), std::string::npos);
        }
    // Orders without the item dimension still list its line.
    EXPECT_EQ(listing(0)[0].debits, 160);
}

TEST_F(CostMovementsTest, StartingMarksComeFromConsiderarWhichIsNeverWritten) {
    auto& connection = yearConnection(book);
    connection.execute("UPDATE cenc2024 SET Considerar = 'S' WHERE CentroCosto = ?",
                       {db::Value{std::string(kSalesCentre)}});
    // Read into a separate variable. The fixture's selection keeps all its marks and is the one
    // printed below.
    const CostSelection read = readCostSelection(book.session(), 2024);
    ASSERT_EQ(read.centres.size(), 2u);
    // ADM comes first and has no 'S', so it starts unmarked; VTA was given one above.
    EXPECT_FALSE(read.centres[0].marked);
    EXPECT_TRUE(read.centres[1].marked);
    // Prints with both centres marked although the table has 'S' for one. If printing saved the
    // marks, the count below would be 2 and not 1.
    printCostMovements(printer, book.session(), request(0), selection, nullptr);
    EXPECT_EQ(db::numberOf(book.valueOf(store::databases::kContabAnual,
                                        "SELECT count(*) FROM cenc2024 WHERE Considerar = 'S'")),
              1);
}

TEST_F(CostMovementsTest, PrintPutsEachOuterRowOnItsPageWithItsAuditEntry) {
    printCostMovements(printer, book.session(), request(1), selection, &book.audit());
    const report::Job& job = onlyJob();
    // Order 1 has the two centres outside, so there is one page for each.
    ASSERT_EQ(job.pages.size(), 2u);
    EXPECT_TRUE(job.pages[0].findText("Centro de Costo : ADM   ADMINISTRACION"));
    EXPECT_TRUE(job.pages[0].findText("Total CC. ADMINISTRACION"));
    EXPECT_TRUE(job.pages[0].findText("05/mar  E 1"));
    EXPECT_TRUE(job.pages[1].findText("Centro de Costo : VTA   VENTAS"));
    // The column titles must be repeated on each page, not printed on the first alone.
    for (const report::Page& page : job.pages)
        for (const char* title : {"Comprobante", " Glosa Movimiento", "ItemGasto", "Saldo"})
            EXPECT_TRUE(page.findText(title)) << title;
    // The audit text names the chosen order and both dates. It is compared whole, so its runs of
    // spaces matter.
    EXPECT_EQ(book.auditTexts().back(), "Imprime  MOVIMIENTOS POR CENTRO DE COSTO - ITEM DE GASTO "
                                        "  Desde  01/03/2024  al  31/03/2024");
    EXPECT_TRUE(matchesGolden(job, "cost_centre_item"));
}

TEST_F(CostMovementsTest, EmptySelectionPrintsSinMovimientosAndTheSheetOnlyItsTitles) {
    // Accounts and items stay marked; having no centre marked is enough to empty the listing.
    for (CostRow& row : selection.centres)
        row.marked = false;
    printCostMovements(printer, book.session(), request(0), selection, nullptr);
    EXPECT_TRUE(onlyJob().pages.at(0).findText("Sin movimientos"));
    // The one row left is the row of titles. The sheet doesn't get the "Sin movimientos" text that
    // the print shows.
    EXPECT_EQ(costMovementsGrid(book.session(), request(0), selection).size(), 1u);
}

TEST_F(CostMovementsTest, SheetHoldsTheSameRowsAsThePrint) {
    // Uses order 2, where a single outer account holds both centres, so the sheet has totals at
    // both levels.
    const common::StringGrid grid = costMovementsGrid(book.session(), request(2), selection);
    // Headings take the first cell of a row of their own, and total rows leave it empty. A total
    // also shows its closing balance: 160 - 30 = 130 for ADM and 200 - 30 = 170 for the account,
    // while VTA's balance starts afresh at 40.
    const common::StringGrid expected{
        {"Comprobante", "Glosa Movimiento", "ItemGasto", "Debe", "Haber", "Saldo"},
        {kExpenses, "", "", "", "", ""},
        {"Centro de Costo : ADM   ADMINISTRACION", "", "", "", "", ""},
        {"05/mar  E 1", "Gastos generales", "LUZ", "100", "0", "100"},
        {"10/mar  E 2", "Agua", "AGUA", "60", "0", "160"},
        {"20/mar  E 3", "Devolucion", "LUZ", "0", "30", "130"},
        {"", "Total CC. ADM", "", "160", "30", "130"},
        {"Centro de Costo : VTA   VENTAS", "", "", "", "", ""},
        {"05/mar  E 1", "Gastos generales", "LUZ", "40", "0", "40"},
        {"", "Total CC. VTA", "", "40", "0", "40"},
        {"", "Total Cuenta 3.01.001", "", "200", "30", "170"},
    };
    EXPECT_EQ(grid, expected);
}

TEST(AnnualCost, NetAmountsByEquivalenceAndTheFilter) {
    struct Case {
        const char* equivalence;
        double expected;
    };
    // With debits of 100 and credits of 30, ACTIVO and PERDIDA count debits less credits, 70.
    // PASIVO and GANANCIA take the opposite sign, -70.
    for (const Case& c :
         {Case{"ACTIVO", 70}, Case{"PERDIDA", 70}, Case{"PASIVO", -70}, Case{"GANANCIA", -70}}) {
        SCOPED_TRACE(c.equivalence);
        EXPECT_EQ(netMonthAmount(c.equivalence, 100, 30), c.expected);
    }
    // The first flag drops the PERDIDA condition and the second turns "nivel =" into "nivel <=",
    // so all levels down to the given one are included. The texts are compared exactly, with the
    // extra space before nivel in the "<=" forms.
    EXPECT_EQ(annualCostFilter(3, false, false), "equivalencia = 'PERDIDA' and nivel = 3");
    EXPECT_EQ(annualCostFilter(2, true, false), "nivel = 2");
    EXPECT_EQ(annualCostFilter(2, false, true), "equivalencia = 'PERDIDA' and  nivel <= 2");
    EXPECT_EQ(annualCostFilter(1, true, true), " nivel <= 1");
}

} // namespace
