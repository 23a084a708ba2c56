// The recomputation of the month totals on a real book: what each run rewrites, what blocks
// "Cierra Mes", that a failure keeps the previous totals and that the year it names is the
// year it works on.
#include "common/config/program_state.h"
#include "common/core/user_error.h"
#include "ledgers/chart_totals.h"
#include "ledgers/totals_recompute.h"
#include "platform/db/error.h"
#include "tests/ledgers/ledger_test_support.h"
#include "tests/support/book_invariants.h"
#include "tests/support/failing_trigger.h"

using namespace tesela;
using namespace tesela::ledgers;
using namespace tesela::ledgers::testing;

namespace {

class TotalsRecomputeTest : public BookTest {
protected:
    // The base class has already built the book, so every test starts with the five fixture
    // vouchers posted.
    TotalsRecomputeTest() { postFixtureYear(book); }

    // Every month column of every account set to 7, as stale totals would be.
    void spoilTotals() {
        // Builds "EneroDebe = 7, EneroHaber = 7, FebreroDebe = 7" and so on, with a comma before
        // each month but the first. No fixture total is 7, so a column left alone can be told from
        // one rewritten, even from one rewritten to 0.
        std::string set;
        for (int m = 1; m <= 12; ++m)
            set +=
                std::string(m > 1 ? ", " : "") + debeColumn(m) + " = 7, " + haberColumn(m) + " = 7";
        yearConnection(book).execute("UPDATE ctas2024 SET " + set);
    }
    double column(const std::string& code, const std::string& name) {
        return storedColumn(book, code, name);
    }

    RecordingPanel panel;
};

TEST_F(TotalsRecomputeTest, CierraMesRewritesOnlyItsMonthWithTheRollUp) {
    spoilTotals();
    book.state().setProcessPeriod(2024, 1); // the shared month range says January
    recomputeMonth(bd, 2024, 3, &panel);

    struct Expected {
        const char* code;
        double debe;
        double haber;
    };
    // March has E 1 (250000 from cash to expenses) and T 1 (300000 of furniture against IVA).
    // Account 1 receives both, 300000 debit and 250000 credit: the sides are added up separately
    // and never netted. Accounts without movement must go from 7 to 0.
    const Expected march[] = {
        {"1", 300000, 250000}, {"1.01", 0, 250000}, {"1.01.001", 0, 250000},
        {"1.01.002", 0, 0},    {"1.02", 300000, 0}, {"1.02.001", 300000, 0},
        {"2", 0, 300000},      {"2.01", 0, 300000}, {"2.01.002", 0, 300000},
        {"3", 250000, 0},      {"3.01", 250000, 0}, {"3.01.001", 250000, 0},
        {"4", 0, 0},           {"4.01.001", 0, 0},
    };
    for (const Expected& e : march) {
        SCOPED_TRACE(e.code);
        EXPECT_EQ(column(e.code, "MarzoDebe"), e.debe);
        EXPECT_EQ(column(e.code, "MarzoHaber"), e.haber);
        EXPECT_EQ(column(e.code, "FebreroDebe"), 7) << "another month is left as it was";
        EXPECT_EQ(column(e.code, "MayoHaber"), 7);
    }
    EXPECT_EQ(panel.caption, "Actualizando y Cerrando  Mes Marzo");
    EXPECT_FALSE(panel.open);
    EXPECT_EQ(book.auditTexts().back(), "Cierre Mes  Marzo");
}

TEST_F(TotalsRecomputeTest, TheYearRunIsRepeatableAndMatchesTheLines) {
    spoilTotals();
    recomputeYear(bd, 2024, &panel);
    EXPECT_EQ(panel.caption, "Actualizando Mayor. 2024 ANUAL");
    EXPECT_FALSE(panel.open);
    EXPECT_TRUE(ledgerInvariantsHold(book));
    // The second run starts from totals that are already right. Adding to them instead of
    // replacing them would double every figure.
    const auto first = readChartTotals(book.session(), 2024);
    recomputeYear(bd, 2024);
    const auto second = readChartTotals(book.session(), 2024);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i].columns, second[i].columns) << first[i].code;
    EXPECT_EQ(column("1", "EneroDebe"), 1000000);
    // Of the 400000 sale only 336134 is income; the other 63866 went to IVA under account 2.
    EXPECT_EQ(column("4", "FebreroHaber"), 336134);
    EXPECT_EQ(column("3.01", "MayoDebe"), 2000000);
    // June has no vouchers, so the run has to clear the 7 left there.
    EXPECT_EQ(column("1.01.001", "JunioDebe"), 0);
}

TEST_F(TotalsRecomputeTest, DocumentsAwaitingCentralizationBlockOnlyTheirMonth) {
    struct Case {
        std::string_view database;
        const char* table;
        double year;
        double month;
        double processed;
        bool blocks;
    };
    // The first four rows each put a pending document of March 2024 in a different table. The last
    // three change one thing each, the month, the year or the processed mark, and must not block.
    const Case cases[] = {
        {store::databases::kCompras, "facCompras", 2024, 3, 0, true},
        {store::databases::kVentas, "BolVentas", 2024, 3, 0, true},
        {store::databases::kVentas, "FacVentas", 2024, 3, 0, true},
        {store::databases::kContabilidad, "bolhonorarios", 2024, 3, 0, true},
        {store::databases::kCompras, "facCompras", 2024, 4, 0, false},
        {store::databases::kCompras, "facCompras", 2023, 3, 0, false},
        {store::databases::kCompras, "facCompras", 2024, 3, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + std::to_string(c.month));
        db::Connection& connection = book.session().database(c.database).connection();
        // Leaves the inserted row as the only document in the table. The delete at the end of the
        // loop keeps it from blocking the next case.
        connection.execute(std::string("DELETE FROM ") + c.table);
        connection.execute(std::string("INSERT INTO ") + c.table +
                               " (AnoProceso, MesProceso, Procesado) VALUES (?, ?, ?)",
                           {db::Value{c.year}, db::Value{c.month}, db::Value{c.processed}});
        // The year run of the previous case has rebuilt the totals, so they are spoiled again;
        // otherwise 7 could not stand for "not rewritten".
        spoilTotals();
        const std::string error = userErrorOf([&] { recomputeMonth(bd, 2024, 3); });
        if (c.blocks) {
            EXPECT_EQ(error, "No podrá cerrar Mes Marzo\n\rDocumentos Aun Sin Centralizar");
            EXPECT_EQ(column("1", "MarzoDebe"), 7) << "nothing rewritten";
        } else {
            EXPECT_EQ(error, "(sin error)");
            EXPECT_EQ(column("1", "MarzoDebe"), 300000);
        }
        EXPECT_EQ(userErrorOf([&] { recomputeYear(bd, 2024); }), "(sin error)")
            << "the year run is never blocked";
        connection.execute(std::string("DELETE FROM ") + c.table);
    }
}

TEST_F(TotalsRecomputeTest, AFailureHalfWayKeepsThePreviousTotals) {
    spoilTotals();
    // The trigger fails only when the update reaches the sales account, so other accounts may
    // already be rewritten by then. Finding 7 everywhere afterwards means those updates were
    // rolled back.
    test_support::installFailingTrigger(yearConnection(book), "fail_on_sales", "BEFORE UPDATE",
                                        "ctas2024", "NEW.Cuenta = '4.01.001'", "disco lleno");
    EXPECT_THROW(recomputeYear(bd, 2024, &panel), db::EngineError);
    // The panel must be closed on the way out of the exception too, not just at the end of a good
    // run.
    EXPECT_FALSE(panel.open);
    for (const ChartAccountTotals& account : readChartTotals(book.session(), 2024))
        for (int m = 1; m <= 12; ++m) {
            ASSERT_EQ(account.columns.debeOf(m), 7) << account.code << " month " << m;
            ASSERT_EQ(account.columns.haberOf(m), 7) << account.code << " month " << m;
        }
    // A transaction left open would also hold the work of the next run, which follows once the
    // trigger is gone.
    EXPECT_FALSE(yearConnection(book).inTransaction());
    test_support::removeFailingTrigger(yearConnection(book), "fail_on_sales", "ctas2024");
    recomputeYear(bd, 2024);
    EXPECT_TRUE(ledgerInvariantsHold(book)) << "running it again rebuilds them";
}

TEST_F(TotalsRecomputeTest, ItWorksOnTheYearItNames) {
    recomputeYear(bd, 2024);
    const auto before = readChartTotals(book.session(), 2024);
    book.state().setProcessPeriod(2025, 3); // "editanoproceso" moved the year in memory
    // The year in memory agrees with the one asked for, but 2025 has no tables yet. Each run has
    // its own message for that.
    EXPECT_EQ(userErrorOf([&] { recomputeMonth(bd, 2025, 3); }), " Año Contable NO Definido ");
    EXPECT_EQ(userErrorOf([&] { recomputeYear(bd, 2025); }), " Año Contable 2025 No Creado");

    // The tables now exist but the chart is empty, which moves both runs on to the next refusal.
    book.maintenance().createYearTables(2025);
    EXPECT_EQ(userErrorOf([&] { recomputeMonth(bd, 2025, 3); }), " Sin Cuentas Definidas ");
    EXPECT_EQ(userErrorOf([&] { recomputeYear(bd, 2025); }), " Sin Cuentas Definidas ");

    db::Connection& c = yearConnection(book);
    c.execute("INSERT INTO ctas2025 (Cuenta, Nivel) VALUES ('1', 1), ('1.01', 2)");
    // The two lines lie on either side of the month's end. March must come to 90, not 95, and
    // since they are posted to 1.01, reading account 1 also checks the roll-up.
    c.execute("INSERT INTO comd2025 (Fecha, Folio, Tipo, Linea, Cuenta, Debe, Haber) VALUES "
              "('2025-03-31', 1, 'I', 1, '1.01', 90, 0), ('2025-04-01', 1, 'I', 1, '1.01', 5, 0)");
    recomputeMonth(bd, 2025, 3);
    EXPECT_EQ(std::get<double>(book.valueOf(store::databases::kContabAnual,
                                            "SELECT MarzoDebe FROM ctas2025 WHERE Cuenta = '1'")),
              90);
    const auto after = readChartTotals(book.session(), 2024);
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(before[i].columns, after[i].columns) << "2024 untouched: " << before[i].code;
}

TEST_F(TotalsRecomputeTest, InMemoryTotalsOfDatesAndACostCentreLeaveTheStoredOnes) {
    recomputeYear(bd, 2024);
    const auto stored = readChartTotals(book.session(), 2024);
    // 10/02 .. 20/03: the February sale and the March vouchers, split by month.
    RolledUpTotals range = totalsBetween(book.session(), 2024, *db::Date::make(2024, 2, 10),
                                         *db::Date::make(2024, 3, 20));
    // The sale is dated 10/02, the first day of the range, so the lower bound is inclusive.
    // January's 1000000, which the stored totals do hold, must be missing below.
    EXPECT_EQ(range.find("1.01.001")->debeOf(2), 400000);
    EXPECT_EQ(range.find("1.01.001")->haberOf(3), 250000);
    EXPECT_EQ(range.find("1")->debeOf(1), 0);
    EXPECT_EQ(range.find("3")->debeOf(5), 0);
    // Only the cost centre's lines; a quote in it stays a value.
    RolledUpTotals centre = totalsBetween(book.session(), 2024, *db::Date::make(2024, 1, 1),
                                          *db::Date::make(2024, 12, 31), std::string(kCostCentre));
    EXPECT_EQ(centre.find("3")->debeOf(3), 250000);
    EXPECT_EQ(centre.find("3")->debeOf(5), 2000000);
    // Only the expense line of a voucher carries the cost centre. Its cash counterpart of 250000
    // does not, so these totals need not balance.
    EXPECT_EQ(centre.find("1")->haberOf(3), 0);
    RolledUpTotals quoted =
        totalsBetween(book.session(), 2024, *db::Date::make(2024, 1, 1),
                      *db::Date::make(2024, 12, 31), std::string("A' OR '1'='1"));
    // Taken as a value, the text matches no cost centre, so account 3 shows 0 and not the 250000
    // of March.
    EXPECT_EQ(quoted.find("3")->debeOf(3), 0);
    const auto after = readChartTotals(book.session(), 2024);
    for (std::size_t i = 0; i < stored.size(); ++i)
        EXPECT_EQ(stored[i].columns, after[i].columns) << stored[i].code;
}

} // namespace
