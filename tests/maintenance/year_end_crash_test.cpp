// The year-end closing killed at each of its named points: a test program runs one step on the
// test book and dies there (SIGKILL). Afterwards the closing year is row for row as before, the
// next year is absent or complete, the opening voucher absent or complete with its audit entry,
// empresa.Ini readable and naming a whole period, and the company opens.
#include "common/config/ini_file.h"
#include "platform/db/dialect.h"
#include "maintenance/year_end.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "store/catalog/table_catalog.h"
#include "store/maintenance_ops/maintenance_steps.h"
#include "store/parameters/company_parameters.h"
#include "store/parameters/company_parameters_save.h"
#include "tests/maintenance/restore_support.h"
#include "tests/maintenance/year_end_child_process.h"
#include "tests/support/book_fixture.h"
#include "tests/support/book_invariants.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace tesela::maintenance {
namespace {

using store::testing::AnalysisSpec;
using store::testing::credit;
using store::testing::debit;
using store::testing::TestBook;
using store::testing::VoucherSpec;
using Rows = std::vector<std::string>;

// Not an account the test book starts with: arrange() adds it to the chart, and runStep() passes
// it to the child so both processes close against the same one.
constexpr const char* kResultAccount = "2.02.001";

// One case of the test. The fields are plain C strings, so comparing them by content needs a
// std::string on one side.
struct Crash {
    const char* step;  // "crea", "cuentas", "genera", "cierra"
    const char* point; // where the program dies
};

// Lets GoogleTest name the failing case as, for example, "crea crea.copia".
std::ostream& operator<<(std::ostream& out, const Crash& crash) {
    return out << crash.step << " " << crash.point;
}

// The test first prepares the book for the step, takes a copy of the closing year as text, has a
// child process die inside the step, and reopens the company. It then compares what is on disk
// with the copy and runs the step again without a kill.
class YearEndCrash : public ::testing::TestWithParam<Crash> {
protected:
    TestBook book;
    store::TBD& bd = book.bd();
    store::CompanyParameters parameters;

    // Looked up on every call because runStep() releases the connections; a reference kept from
    // before would belong to a released one.
    db::Connection& company() {
        return book.session().database(store::databases::kContabilidad).connection();
    }
    bool tableExists(const std::string& name) {
        return db::storedTableExists(company(), name);
    }
    // Turns each row into one string with a bar after every column, so whole results can be
    // compared as lists. The order counts, so a query that may return several rows needs an ORDER
    // BY.
    Rows rows(const std::string& sql) {
        Rows found;
        db::Statement st = company().prepare(sql);
        while (st.step()) {
            std::string row;
            for (int i = 0; i < st.columnCount(); ++i)
                row += db::toDebugString(st.column(i)) + "|";
            found.push_back(row);
        }
        return found;
    }
    Rows closingYear() {
        Rows all;
        for (const char* table : {"ctas2024", "cenc2024", "comc2024", "comd2024", "Analisis"}) {
            // The table's name goes in as a row of its own, so a row that moved from one table to
            // another would show up as a difference.
            all.push_back(table);
            for (auto& row : testing::tableDump(company(), table))
                all.push_back(row);
        }
        return all;
    }
    // The opening voucher is recognised by type T and the date 1 January 2025. Call it only when
    // comc2025 exists, as the query fails otherwise.
    Rows openings() {
        return rows("SELECT Folio, Glosa FROM comc2025 WHERE Tipo = 'T' AND Fecha = '2025-01-01' "
                    "ORDER BY Folio");
    }
    long auditCount(const std::string& entry) {
        const auto texts = book.auditTexts();
        return std::count(texts.begin(), texts.end(), entry);
    }

    // Brings the book to the point where the step makes sense: crea starts with no 2025 tables,
    // cuentas and cierra need the year created, and genera also gets an opening with folio 1, so
    // that the child has one to replace.
    void arrange(const std::string& step) {
        // Done before the next year is created, so that its copied chart has the result account
        // too. Only 2.02.001 accepts entries; 2.02 is the heading above it.
        company().execute("INSERT INTO ctas2024 (Cuenta, Descripcion, Nivel, Imputable, "
                          "Habilitada, Equivalencia) VALUES ('2.02', 'PATRIMONIO', 2, 0, 1, "
                          "'PASIVO'), ('2.02.001', 'RESULTADO', 3, 1, 1, 'PASIVO')");
        // Balanced as 1190 = 1000 + 190. The customer's line carries an analysis of invoice 101,
        // which gives the Analisis table a row for closingYear() to watch.
        VoucherSpec sale;
        sale.lines = {debit("1.01.003", 1190), credit("4.01.001", 1000), credit("2.01.002", 190)};
        sale.lines[0].analysis = AnalysisSpec{store::testing::kCustomer, "FACTURA", 101};
        (void)book.postVoucher(sale);
        // Dated in November, after the March process period, so the year has movements beyond the
        // current month. Without 4.01.001 the accounts come to 1190 + 400 - 400 - 190 = 1000,
        // equal to the income, which is the result to carry over.
        VoucherSpec furniture;
        furniture.folio = 2;
        furniture.month = 11;
        furniture.lines = {debit("1.02.001", 400), credit("1.01.001", 400)};
        (void)book.postVoucher(furniture);
        // Puts 2024/3 in empresa.Ini, so the file holds a known period before the step that may
        // change it.
        store::saveProcessPeriod(book.companyFolder(), parameters, 2024, 3);
        parameters.accounts.profitAndLoss = kResultAccount;
        YearEndClosing closing(bd, book.maintenance(), parameters);
        if (step != "crea")
            closing.createNextYear();
        if (step == "genera")
            (void)closing.generateOpening(1, false);
    }

    // The company is closed and both folders are released first, so that the child works on the
    // files alone. The folio 2 is passed for every step but matters only to genera.
    testing::ChildEnd runStep(const Crash& crash) {
        bd.closeCompany();
        book.session().releaseConnection(book.companyFolder());
        book.session().releaseConnection(book.transactionFolder());
        const auto end = testing::runChildProgram(
            TESELA_YEAR_END_CHILD,
            {crash.step, book.companiesRoot().string(), book.companyFolder().string(),
             book.transactionFolder().string(), crash.point, kResultAccount, "2"});
        // The first opening after the kill, when SQLite undoes whatever transaction was left
        // unfinished. Tables that could not be found end up in missing, which each run overwrites.
        missing = store::reopenCompanyTables(bd, book.maintenance());
        return end;
    }

    // The next year is absent, or has its four tables with the closing year's chart (zero
    // months) and cost centres.
    void expectNextYearAbsentOrComplete() {
        // Each bool counts as 0 or 1, so the sum is the number of tables found; 1, 2 or 3 would
        // mean a year created halfway.
        const int present = tableExists("ctas2025") + tableExists("cenc2025") +
                            tableExists("comc2025") + tableExists("comd2025");
        ASSERT_TRUE(present == 0 || present == 4) << present << " of the four tables";
        if (present == 0)
            return;
        EXPECT_EQ(rows("SELECT Cuenta, Descripcion, Nivel, Equivalencia FROM ctas2025 ORDER BY "
                       "Cuenta"),
                  rows("SELECT Cuenta, Descripcion, Nivel, Equivalencia FROM ctas2024 ORDER BY "
                       "Cuenta"));
        // The first and last month columns are enough to show that the totals were not copied
        // along. The test runs this after genera as well, so the opening voucher must not appear
        // in EneroDebe either.
        EXPECT_EQ(rows("SELECT Cuenta FROM ctas2025 WHERE EneroDebe <> 0 OR DiciembreHaber <> 0"),
                  Rows{});
        EXPECT_EQ(rows("SELECT CentroCosto, Descripcion FROM cenc2025 ORDER BY CentroCosto"),
                  rows("SELECT CentroCosto, Descripcion FROM cenc2024 ORDER BY CentroCosto"));
    }

    std::set<store::TableId> missing;
};

TEST_P(YearEndCrash, LeavesTheStateBeforeOrAfterTheStep) {
    const Crash crash = GetParam();
    arrange(crash.step);
    const Rows year = closingYear();
    // For crea the table does not exist yet, and an empty list stands for no openings.
    const Rows openingsBefore = tableExists("comc2025") ? openings() : Rows{};
    const long openingAudits = auditCount("Genera Comprobante Apertura  2025");

    const testing::ChildEnd end = runStep(crash);

    // If the child finished or failed before its point, the checks below would say nothing about a
    // crash there, so that alone counts as a failure.
    EXPECT_TRUE(end.killed) << "the point was reached (exit " << end.exitCode << ")";
    EXPECT_TRUE(missing.empty()) << "the company opens";
    // SQLite's own check of the whole file, which answers with the single word ok when it finds
    // nothing wrong.
    EXPECT_EQ(std::get<std::string>(company().scalar("PRAGMA integrity_check")), "ok");
    EXPECT_EQ(closingYear(), year) << "the closing year is never written";
    expectNextYearAbsentOrComplete();

    if (tableExists("comc2025")) {
        const Rows now = openings();
        // One opening at most: the earlier one or the one that replaced it.
        ASSERT_EQ(now.size(), openingsBefore.size());
        // The earlier opening has folio 1 and the child asks for folio 2, so a replacement always
        // changes the rows being compared.
        const bool replaced = now != openingsBefore;
        if (!openingsBefore.empty() || replaced) {
            // Voucher and audit entry must arrive together: a replaced opening adds exactly one
            // entry, and an opening still in place adds none. An entry without its voucher, or the
            // reverse, fails here.
            EXPECT_EQ(auditCount("Genera Comprobante Apertura  2025"),
                      openingAudits + (replaced ? 1 : 0));
        }
        EXPECT_EQ(store::testing::unbalancedVouchers(book.session(), 2025), Rows{});
        // A voucher is identified by folio, type and date together, so header and lines are
        // matched on all three, in both directions.
        EXPECT_EQ(rows("SELECT h.Folio FROM comc2025 h WHERE NOT EXISTS (SELECT 1 FROM comd2025 "
                       "d WHERE d.Folio = h.Folio AND d.Tipo = h.Tipo AND d.Fecha = h.Fecha)"),
                  Rows{})
            << "every header has its lines";
        EXPECT_EQ(rows("SELECT d.Folio FROM comd2025 d WHERE NOT EXISTS (SELECT 1 FROM comc2025 "
                       "h WHERE d.Folio = h.Folio AND d.Tipo = h.Tipo AND d.Fecha = h.Fecha)"),
                  Rows{})
            << "every line has its header";
    }

    const auto ini = common::IniFile::load(book.companyFolder() / "empresa.Ini");
    const auto processYear = ini.value("Fecha Proceso Contabilidad", "Año Proceso");
    const auto processMonth = ini.value("Fecha Proceso Contabilidad", "Mes Proceso");
    // Only the two whole periods pass. A mixture such as 2025/3, with the year written and the
    // month not, fails, and so does a missing value, which is printed as "?".
    EXPECT_TRUE((processYear == "2024" && processMonth == "3") ||
                (processYear == "2025" && processMonth == "1"))
        << processYear.value_or("?") << "/" << processMonth.value_or("?");

    // The step runs again to its end.
    const Crash again{crash.step, "-"};
    EXPECT_EQ(runStep(again).exitCode,
              std::string(crash.step) == "crea" && tableExists("ctas2025") ? 1 : 0);
    // Set again by the second run, so this shows that the company also opens after the step was
    // repeated.
    EXPECT_TRUE(missing.empty());
    expectNextYearAbsentOrComplete();
}

// The names must match those YearEndClosing reports to its callback. A misspelt one is never
// reached, the child ends by itself, and the test fails on end.killed. Whether the old or the new
// state survives at a given point is not fixed here; either passes as long as it is whole.
INSTANTIATE_TEST_SUITE_P(
    Points, YearEndCrash,
    ::testing::Values(Crash{"crea", "crea.tablas"}, Crash{"crea", "crea.copia"},
                      Crash{"crea", "crea.ceros"}, Crash{"crea", "crea.antes-commit"},
                      Crash{"crea", "crea.despues-commit"}, Crash{"cuentas", "cuentas.vaciadas"},
                      Crash{"cuentas", "cuentas.antes-commit"},
                      Crash{"genera", "genera.lineas-trabajo"}, Crash{"genera", "genera.grabando"},
                      Crash{"genera", "genera.antes-commit"}, Crash{"genera", "genera.biblioteca"},
                      Crash{"cierra", "cierra.antes"}, Crash{"cierra", "cierra.despues-ini"}));

} // namespace
} // namespace tesela::maintenance
