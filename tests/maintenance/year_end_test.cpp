// The year-end closing of the test book's 2024 into 2025: the copy of the chart, the opening
// voucher from the year's lines, the refusals that leave everything as it was, and the close.
#include "common/config/ini_file.h"
#include "platform/db/dialect.h"
#include "common/config/program_state.h"
#include "ledgers/chart_totals.h"
#include "ledgers/totals_recompute.h"
#include "maintenance/year_end.h"
#include "maintenance/year_end_messages.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "store/catalog/table_catalog.h"
#include "store/parameters/company_parameters.h"
#include "tests/maintenance/restore_support.h"
#include "tests/support/book_fixture.h"
#include "tests/support/book_invariants.h"

#include <gtest/gtest.h>

namespace tesela::maintenance {
namespace {

namespace text = year_end_text;
using store::testing::credit;
using store::testing::debit;
using store::testing::LineSpec;
using store::testing::TestBook;
using store::testing::VoucherSpec;
using test_support::userErrorOf;

// The constructor adds this account to the 2024 chart and names it as the result account. Every
// expected opening ends with its line, even when the result is zero.
constexpr const char* kResultAccount = "2.02.001";

// One opening line cut down to what differs between cases. The defaulted equality compares the
// doubles exactly, which works here because the expected amounts are whole numbers.
struct Line {
    std::string account;
    double debe = 0;
    double haber = 0;
    bool operator==(const Line&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Line& line) {
    return out << line.account << " " << line.debe << "/" << line.haber;
}

// The loss case and the every-month case post through this helper, so their vouchers include a
// line with a cost centre and an expense item.
LineSpec expense(double amount) {
    LineSpec line = debit("3.01.001", amount);
    line.costCentre = store::testing::kCostCentre;
    line.expenseItem = store::testing::kExpenseItem;
    return line;
}

// The members are public because the refusal lambdas receive a YearEnd&. From a derived test
// class, protected members could not be reached through a reference to the base.
class YearEnd : public store::testing::BookTest {
public:
    // Both accounts go into ctas2024 before any test creates 2025, so the copied chart has the
    // result account too. Their equivalence is PASIVO, which places the result among the
    // liabilities and lets groups 1 and 2 cancel out in the opening.
    YearEnd() {
        parameters.accounts.profitAndLoss = kResultAccount;
        addAccount("2.02", "PATRIMONIO", 2, "PASIVO");
        addAccount(kResultAccount, "UTILIDAD O PERDIDA DEL EJERCICIO", 3, "PASIVO");
    }

    db::Connection& company() {
        return book.session().database(store::databases::kContabilidad).connection();
    }
    // The year becomes part of the table name, which SQL cannot take as a bound value. Only level
    // 3 is written with Imputable = 1: "5.01.001" at level 3 gets 1, its parent "5.01" at level 2
    // gets 0.
    void addAccount(const std::string& code, const std::string& description, int level,
                    const std::string& equivalence, int year = 2024) {
        company().execute("INSERT INTO ctas" + std::to_string(year) +
                              " (Cuenta, Descripcion, Nivel, Imputable, Habilitada, Equivalencia) "
                              "VALUES (?, ?, ?, ?, 1, ?)",
                          {db::Value{code}, db::Value{description},
                           db::Value{static_cast<double>(level)},
                           db::Value{std::int64_t{level == 3 ? 1 : 0}}, db::Value{equivalence}});
    }
    // Builds a new object on each call. A test that alters the parameters does so before calling
    // this, so the change is in place at construction.
    YearEndClosing closing() { return YearEndClosing(bd, book.maintenance(), parameters); }
    std::vector<std::string> dump(const std::string& table) {
        return testing::tableDump(company(), table);
    }
    // Flattens the 2024 tables and Analisis into one list, with the table name ahead of its rows
    // so that a difference shows where it arose. Analisis has no year in its name, so rows added
    // there for 2025 would change the digest as well.
    std::vector<std::string> yearDigest() {
        std::vector<std::string> all;
        for (const char* table : {"ctas2024", "cenc2024", "comc2024", "comd2024", "Analisis"}) {
            auto rows = dump(table);
            all.push_back(table);
            all.insert(all.end(), rows.begin(), rows.end());
        }
        return all;
    }
    // Returns the lines in Linea order, so the expected lists depend on order. Text, date and type
    // are the same on every opening line and are checked here instead of being returned. The
    // checks are EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
    std::vector<Line> openingLines(std::int64_t folio) {
        db::Statement st = company().prepare(
            "SELECT Cuenta, Debe, Haber, Descripcion, Fecha, Tipo FROM comd2025 WHERE Folio = ? "
            "ORDER BY Linea");
        st.bindAll({db::Value{static_cast<double>(folio)}});
        std::vector<Line> lines;
        while (st.step()) {
            EXPECT_EQ(std::get<std::string>(st.column(3)), text::kOpeningLine);
            EXPECT_EQ(std::get<std::string>(st.column(4)), "2025-01-01");
            EXPECT_EQ(std::get<std::string>(st.column(5)), "T");
            lines.push_back({std::get<std::string>(st.column(0)), std::get<double>(st.column(1)),
                             std::get<double>(st.column(2))});
        }
        return lines;
    }
    // For count(*) queries: std::get throws if the scalar is not held as a 64-bit integer.
    std::int64_t count(const std::string& sql) {
        return std::get<std::int64_t>(company().scalar(sql));
    }
    // Compares the whole entry, so spacing counts: "Crea Año  2025" has two spaces before the
    // year.
    bool auditHas(const std::string& entry) {
        const auto texts = book.auditTexts();
        return std::find(texts.begin(), texts.end(), entry) != texts.end();
    }

    store::CompanyParameters parameters;
};

TEST_F(YearEnd, CreateCopiesTheChartWithZeroMonthsTodaysDateAndTheCostCentres) {
    // Gives the source non-zero months and an old entry date. Without them, a plain copy of the
    // rows would also pass the checks on cleared months and the new date.
    company().execute("UPDATE ctas2024 SET MarzoDebe = 500, DiciembreHaber = 7, "
                      "FechaIngreso = '2023-01-02'");
    const auto before = yearDigest();
    YearEndClosing year = closing();
    ASSERT_FALSE(year.nextYearExists());
    EXPECT_EQ(year.createLabel(), "Crea Año : 2025");
    EXPECT_EQ(year.openingLabel(), "Genera Comprobante de Apertura  : 2025");

    year.createNextYear();

    EXPECT_TRUE(year.nextYearExists());
    EXPECT_EQ(yearDigest(), before);
    EXPECT_EQ(count("SELECT count(*) FROM ctas2025"), count("SELECT count(*) FROM ctas2024"));
    // An account that is missing or altered drops out of the join and lowers the count. With the
    // equal row counts checked above, this also rules out extra accounts in 2025.
    EXPECT_EQ(count("SELECT count(*) FROM ctas2025 c JOIN ctas2024 p ON p.Cuenta = c.Cuenta AND "
                    "p.Descripcion = c.Descripcion AND p.Equivalencia = c.Equivalencia AND "
                    "p.Nivel = c.Nivel"),
              count("SELECT count(*) FROM ctas2024"));
    EXPECT_EQ(count("SELECT count(*) FROM ctas2025 WHERE MarzoDebe <> 0 OR DiciembreHaber <> 0 "
                    "OR FechaIngreso <> '2024-03-15'"),
              0);
    EXPECT_EQ(dump("cenc2025").size(), 1u);
    EXPECT_EQ(count("SELECT count(*) FROM cenc2025 WHERE CentroCosto = 'ADM'"), 1);
    // Neither count can be negative, so a sum of 0 means that both voucher tables are empty.
    EXPECT_EQ(count("SELECT count(*) FROM comc2025") + count("SELECT count(*) FROM comd2025"), 0);
    EXPECT_TRUE(auditHas("Crea Año  2025"));

    EXPECT_EQ(userErrorOf([&] { year.createNextYear(); }), text::kYearExists);
}

TEST_F(YearEnd, CopyAgainTakesTheNewChartAndKeepsOnlyTheNextYearsAccountsItsLinesUse) {
    YearEndClosing year = closing();
    year.createNextYear();
    company().execute("UPDATE ctas2024 SET Descripcion = 'CAJA CHICA' WHERE Cuenta = '1.01.001'");
    // These accounts exist in 2025 alone. The first three form one branch, whose detail account
    // gets a voucher line below; 6.01.001 stays unused and should disappear.
    for (const auto& [code, level] : std::vector<std::pair<std::string, int>>{
             {"5", 1}, {"5.01", 2}, {"5.01.001", 3}, {"6.01.001", 3}})
        addAccount(code, "NUEVA " + code, level, "GANANCIA", 2025);
    company().execute("UPDATE ctas2025 SET EneroDebe = 90");
    company().execute("INSERT INTO cenc2025 (CentroCosto) VALUES ('VTA'), ('BOD')");
    // Uses account 5.01.001 and cost centre VTA, which makes both worth keeping. BOD is used by no
    // line.
    company().execute("INSERT INTO comd2025 (Fecha, Folio, Tipo, Linea, Cuenta, CentroCosto, Debe, "
                      "Haber) VALUES ('2025-02-01', 1, 'I', 1, '5.01.001', 'VTA', 10, 0)");

    // An empty result means the year was already there; a message comes back when the call had to
    // create it, as the next test shows.
    EXPECT_EQ(year.copyChartAgain(), std::nullopt);

    EXPECT_EQ(count("SELECT count(*) FROM ctas2025 WHERE Cuenta = '1.01.001' AND "
                    "Descripcion = 'CAJA CHICA'"),
              1);
    // The line names 5.01.001 only, yet its parents 5 and 5.01 must survive too, or the account
    // would hang from nothing.
    for (const char* kept : {"5", "5.01", "5.01.001"})
        EXPECT_EQ(count("SELECT count(*) FROM ctas2025 WHERE Cuenta = '" + std::string(kept) + "'"),
                  1)
            << kept;
    EXPECT_EQ(count("SELECT count(*) FROM ctas2025 WHERE Cuenta = '6.01.001'"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM ctas2025"), count("SELECT count(*) FROM ctas2024") + 3);
    EXPECT_EQ(count("SELECT count(*) FROM ctas2025 WHERE EneroDebe <> 0"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM cenc2025 WHERE CentroCosto IN ('ADM', 'VTA')"), 2);
    // Together with the check above, a total of 2 proves that BOD was removed.
    EXPECT_EQ(count("SELECT count(*) FROM cenc2025"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM comd2025"), 1);
    EXPECT_TRUE(auditHas("Traspasa Cuentas y Centros de Costos 2025"));
}

TEST_F(YearEnd, CopyAgainCreatesAMissingYearAndSaysSo) {
    YearEndClosing year = closing();
    EXPECT_EQ(year.copyChartAgain(), "Creado Año Contable 2025");
    EXPECT_TRUE(year.nextYearExists());
    EXPECT_EQ(count("SELECT count(*) FROM ctas2025"), count("SELECT count(*) FROM ctas2024"));
}

struct OpeningCase {
    const char* name;
    std::vector<VoucherSpec> vouchers; // posted in 2024
    std::vector<Line> opening;
};

// Lets a failed case print its name instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const OpeningCase& c) {
    return out << c.name;
}

VoucherSpec voucher(std::int64_t folio, int month, std::vector<LineSpec> lines) {
    VoucherSpec made;
    made.folio = folio;
    made.month = month;
    made.day = 10;
    made.lines = std::move(lines);
    return made;
}

class OpeningVoucher : public YearEnd, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(OpeningVoucher, CarriesTheYearEndBalancesAndTheResult) {
    for (const VoucherSpec& each : GetParam().vouchers)
        (void)book.postVoucher(each);
    YearEndClosing year = closing();
    year.createNextYear();
    // Stale month columns must not reach the opening: it is computed from the lines.
    company().execute("UPDATE ctas2024 SET DiciembreDebe = 123456");
    // Taken after the stale December figure is planted, so the later comparison also shows that
    // the opening did not correct or overwrite it.
    const auto before = yearDigest();
    const auto period = book.state().process;
    year.checkOpeningPossible();
    // The proposal is 1 while 2025 has no vouchers; once an opening holds number 1, a later test
    // expects 2.
    const std::int64_t folio = year.proposedOpeningNumber();
    EXPECT_EQ(folio, 1);

    const OpeningOutcome outcome = year.generateOpening(folio, false);

    EXPECT_EQ(outcome.libraryWarning, std::nullopt);
    EXPECT_EQ(openingLines(folio), GetParam().opening);
    EXPECT_EQ(book.valueOf(store::databases::kContabilidad,
                           "SELECT Glosa FROM comc2025 WHERE Folio = 1 AND Tipo = 'T' AND "
                           "Fecha = '2025-01-01' AND Centralizacion = 1"),
              db::Value{std::string("Comprobante de Apertura 15/03/2024")});
    EXPECT_TRUE(auditHas("Genera Comprobante Apertura  2025"));
    EXPECT_EQ(yearDigest(), before);
    EXPECT_EQ(book.state().process, period);
    // ItConttr holds the voucher being entered, so the opening must not leave working rows behind
    // in it.
    EXPECT_EQ(book.rowCount(store::databases::kAlias, "ItConttr"), 0);
    EXPECT_EQ(store::testing::unbalancedVouchers(book.session(), 2025), std::vector<std::string>{});
    EXPECT_EQ(store::testing::unpairedAnalysis(book.session(), 2025), std::vector<std::string>{});

    // The ledgers of January 2025 start where December 2024 ended: the same assets, and the
    // balance sheet balanced by the result line.
    ledgers::TotalsRecomputation(book.session(), book.audit()).recomputeYear(2025);
    EXPECT_EQ(store::testing::totalsNotMatchingLines(book.session(), 2025),
              std::vector<std::string>{});
    EXPECT_EQ(store::testing::totalsNotRolledUp(book.session(), 2025, bd.settings()),
              std::vector<std::string>{});
    const auto closed = ledgers::totalsBetween(book.session(), 2024, *db::Date::make(2024, 1, 1),
                                               *db::Date::make(2024, 12, 31));
    // ADD_FAILURE does not return from the lambda, so a missing account is reported and 0.0 is
    // handed back to let the test go on.
    auto january = [&](const std::string& code) {
        for (const auto& account : ledgers::readChartTotals(book.session(), 2025))
            if (account.code == code)
                return ledgers::monthBalance(account.columns, 1).accumulatedBalance;
        ADD_FAILURE() << code << " missing in 2025";
        return 0.0;
    };
    EXPECT_EQ(january("1"), ledgers::monthBalance(*closed.find("1"), 12).accumulatedBalance);
    // In the profit case group 1 carries 1000 and group 2, through the result line, -1000. Leaving
    // out the result line would break this sum.
    EXPECT_EQ(january("1") + january("2"), 0);
}

// Income and expense accounts get no opening line; their net goes to the result account. In the
// last case 1.01.001 is 1500 - 400 - 700 = 400, 2.01.002 is 2000 - 700 = 1300 in Haber, and the
// result is 1500 - 400 = 1100. Debe 400 + 2000 then equals Haber 1300 + 1100. In the zero case
// 1.01.001 is dropped, but the result line stays with 0/0.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpeningVoucher,
    ::testing::Values(
        OpeningCase{"profit puts the result in Haber",
                    {voucher(1, 3, {debit("1.01.001", 1000), credit("4.01.001", 1000)})},
                    {{"1.01.001", 1000, 0}, {kResultAccount, 0, 1000}}},
        OpeningCase{"loss puts the result in Debe",
                    {voucher(1, 3, {expense(300), credit("1.01.001", 300)})},
                    {{"1.01.001", 0, 300}, {kResultAccount, 300, 0}}},
        OpeningCase{"a zero balance gives no line",
                    {voucher(1, 2, {debit("1.01.001", 500), credit("4.01.001", 500)}),
                     voucher(2, 11, {debit("4.01.001", 500), credit("1.01.001", 500)})},
                    {{kResultAccount, 0, 0}}},
        OpeningCase{"the balances of every month, liabilities in Haber",
                    {voucher(1, 1, {debit("1.02.001", 2000), credit("2.01.002", 2000)}),
                     voucher(2, 6, {debit("1.01.001", 1500), credit("4.01.001", 1500)}),
                     voucher(3, 12, {expense(400), credit("1.01.001", 400)}),
                     voucher(4, 12, {debit("2.01.002", 700), credit("1.01.001", 700)})},
                    {{"1.01.001", 400, 0},
                     {"1.02.001", 2000, 0},
                     {"2.01.002", 0, 1300},
                     {kResultAccount, 0, 1100}}}));

TEST_F(YearEnd, RefusalsLeaveEverythingAsItWas) {
    struct Refusal {
        const char* name;
        std::function<void(YearEnd&)> arrange;
        std::string message;
    };
    // Each entry breaks one condition on top of a state that would otherwise allow the opening, so
    // the message can be tied to that condition.
    const std::vector<Refusal> refusals = {
        {"no result account", [](YearEnd& t) { t.parameters.accounts.profitAndLoss.clear(); },
         text::kNoResultAccount},
        {"no next year", [](YearEnd& t) { t.company().execute("DROP TABLE ctas2025"); },
         "Aun no ha sido creado Año Contable 2025"},
        {"level-1 totals off the detail",
         [](YearEnd& t) {
             // Only the detail account changes equivalence. The level-1 account above it keeps its
             // own, so the two ways of totalling no longer agree.
             t.company().execute(
                 "UPDATE ctas2024 SET Equivalencia = 'PERDIDA' WHERE Cuenta = '1.01.001'");
         },
         text::kUnbalanced},
        {"number taken by another voucher",
         [](YearEnd& t) {
             // Same number and type as the requested opening, but with a March date and another
             // text, so it counts as a foreign voucher and not as an earlier opening.
             t.company().execute("INSERT INTO comc2025 (Fecha, Folio, Tipo, Glosa) VALUES "
                                 "('2025-03-02', 1, 'T', 'Traspaso')");
         },
         text::kVoucherTaken},
        {"an earlier opening not to be replaced",
         [](YearEnd& t) {
             // Number 7 does not collide with the requested 1, so the refusal comes from the
             // existing opening and not from a taken number.
             t.company().execute("INSERT INTO comc2025 (Fecha, Folio, Tipo, Glosa) VALUES "
                                 "('2025-01-01', 7, 'T', 'Comprobante de Apertura 01/01/2025')");
         },
         "Ya existe un Comprobante de Apertura en el Año Contable 2025. ¿ Desea reemplazarlo ?"},
    };
    (void)book.postVoucher(voucher(1, 3, {debit("1.01.001", 1000), credit("4.01.001", 1000)}));
    closing().createNextYear();
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        // Undoes what the previous case arranged: its voucher headers, the dropped chart, the
        // changed equivalence and the cleared result account. A new case that alters anything else
        // needs its own reset here.
        company().execute("DELETE FROM comc2025");
        if (!db::storedTableExists(company(), "ctas2025"))
            closing().copyChartAgain();
        company().execute("UPDATE ctas2024 SET Equivalencia = 'ACTIVO' WHERE Cuenta = '1.01.001'");
        parameters.accounts.profitAndLoss = kResultAccount;
        refusal.arrange(*this);
        // The snapshots come after arrange, which itself writes to the tables; taken earlier, they
        // would differ even when the refusal changes nothing.
        const auto year2024 = yearDigest();
        const auto headers = dump("comc2025");
        const auto audit = book.auditTexts();
        const auto period = book.state().process;

        YearEndClosing year = closing();
        EXPECT_EQ(userErrorOf([&] { (void)year.generateOpening(1, false); }), refusal.message);

        EXPECT_EQ(yearDigest(), year2024);
        EXPECT_EQ(dump("comc2025"), headers);
        if (db::storedTableExists(company(), "comd2025")) {
            EXPECT_EQ(count("SELECT count(*) FROM comd2025"), 0);
        }
        EXPECT_EQ(book.auditTexts(), audit);
        EXPECT_EQ(book.state().process, period);
        EXPECT_EQ(book.rowCount(store::databases::kAlias, "ItConttr"), 0);
    }
}

TEST_F(YearEnd, AnUnsavedVoucherInEntryIsKeptAndRefusesTheOpening) {
    closing().createNextYear();
    book.writeWorkingVoucher(voucher(9, 3, {debit("1.01.001", 50), credit("4.01.001", 50)}));
    const auto working = book.rowCount(store::databases::kAlias, "ItConttr");
    YearEndClosing year = closing();
    EXPECT_EQ(userErrorOf([&] { year.checkOpeningPossible(); }), text::kUnsavedVoucher);
    // Permission to replace an earlier opening does not override the refusal: the unsaved voucher
    // would be lost either way.
    EXPECT_EQ(userErrorOf([&] { (void)year.generateOpening(1, true); }), text::kUnsavedVoucher);
    EXPECT_EQ(book.rowCount(store::databases::kAlias, "ItConttr"), working);
    EXPECT_EQ(count("SELECT count(*) FROM comc2025"), 0);

    // With the table emptied, the only sign of work in progress is a record not yet posted.
    // Counting rows would miss it, so the refusal has to notice the insert state.
    bd.TRContables().emptyTable();
    bd.TRContables().append(); // a line still in the editor
    EXPECT_EQ(userErrorOf([&] { (void)year.generateOpening(1, true); }), text::kUnsavedVoucher);
    // The refusal must neither post nor cancel the pending line; the user can still finish it.
    EXPECT_EQ(bd.TRContables().state(), db::DataSetState::Insert);
    bd.TRContables().cancel();
}

TEST_F(YearEnd, GeneratingAgainReplacesTheEarlierOpening) {
    (void)book.postVoucher(voucher(1, 3, {debit("1.01.001", 1000), credit("4.01.001", 1000)}));
    YearEndClosing year = closing();
    year.createNextYear();
    (void)year.generateOpening(1, false);
    (void)book.postVoucher(voucher(2, 4, {debit("1.02.001", 250), credit("1.01.001", 250)}));
    ASSERT_EQ(year.earlierOpenings().size(), 1u);
    // The earlier opening still holds number 1, so the proposal moves on to 2 even though that
    // opening is about to be replaced.
    EXPECT_EQ(year.proposedOpeningNumber(), 2);

    (void)year.generateOpening(2, true);

    // One header in total means the old opening was deleted, not just joined by a new one; the
    // next check does the same for its lines.
    EXPECT_EQ(count("SELECT count(*) FROM comc2025"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM comd2025 WHERE Folio = 1"), 0);
    // The second voucher moves 250 between two assets: 1.01.001 falls from 1000 to 750, 1.02.001
    // opens with 250, and the result stays at 1000.
    EXPECT_EQ(
        openingLines(2),
        (std::vector<Line>{{"1.01.001", 750, 0}, {"1.02.001", 250, 0}, {kResultAccount, 0, 1000}}));
}

TEST_F(YearEnd, CloseNeedsTheNextYearThenMovesTheProcessYearForward) {
    YearEndClosing year = closing();
    // The refusal must come before the period is touched, hence the check that the process year is
    // still 2024.
    EXPECT_EQ(userErrorOf([&] { year.closeYear(); }), "Aun no ha sido creado Año Contable 2025");
    EXPECT_EQ(book.state().process.year(), 2024);

    year.createNextYear();
    year.closeYear();

    EXPECT_EQ(book.state().process, common::ProcessPeriod(2025, 1));
    // The open accounts table has to follow the new year; if it stayed on ctas2024, later work
    // would go to the closed year.
    EXPECT_EQ(bd.Cuentas().tableName(), "ctas2025");
    EXPECT_TRUE(bd.Cuentas().active());
    // Loaded from disk after the close, so this proves the new period was saved and not just
    // changed in memory.
    const auto ini = common::IniFile::load(book.companyFolder() / "empresa.Ini");
    EXPECT_EQ(ini.value("Fecha Proceso Contabilidad", "Año Proceso"), "2025");
    EXPECT_EQ(ini.value("Fecha Proceso Contabilidad", "Mes Proceso"), "1");
    // The trailing space belongs to the entry. Using back() also requires the close to be the last
    // thing audited.
    EXPECT_EQ(book.auditTexts().back(), "Cierra Año Definitivamente ");
}

} // namespace
} // namespace tesela::maintenance
