/*
 * Reads a year's stored vouchers, analysis rows, documents and account totals through SQL and
 * compares them with one another, turning each mismatch into a Spanish sentence. Each check is
 * independent, only reads the tables through the session's yearly database, and returns its
 * complete list of faults instead of stopping at the first. The private helpers at the end join
 * those lists for the book's process year and turn them into one gtest result, so a failing test
 * shows the broken rules together.
 */
#include "tests/support/book_invariants.h"

#include "common/config/program_state.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "store/catalog/table_catalog.h"
#include "store/datamodule/data_module.h"
#include "store/datamodule/data_module_settings.h"
#include "tests/support/book_fixture.h"

#include <array>
#include <cmath>
#include <map>

namespace tesela::store::testing {

namespace {

// These names serve twice: as the stems of the total columns (MarzoDebe, MarzoHaber) and as the
// words of the messages. Their spelling must match the columns of the accounts table, and their
// order must be that of the calendar, because a position in the array is taken as month minus one.
constexpr std::array<const char*, 12> kMonths = {"Enero",      "Febrero", "Marzo",     "Abril",
                                                 "Mayo",       "Junio",   "Julio",     "Agosto",
                                                 "Septiembre", "Octubre", "Noviembre", "Diciembre"};

// A null gives an empty text. A number stored as a double keeps the six decimals of
// std::to_string, so folio 7 held as a double reads "7.000000" in a message, while an integer
// reads "7".
std::string text(const db::Value& value) {
    if (const auto* s = std::get_if<std::string>(&value))
        return *s;
    if (const auto* d = std::get_if<double>(&value))
        return std::to_string(*d);
    if (const auto* i = std::get_if<std::int64_t>(&value))
        return std::to_string(*i);
    return {};
}

// Accepts either numeric type, so the checks don't depend on how a column holds its number. Null
// and text count as 0.
double number(const db::Value& value) {
    if (const auto* d = std::get_if<double>(&value))
        return *d;
    if (const auto* i = std::get_if<std::int64_t>(&value))
        return static_cast<double>(*i);
    return 0;
}

db::Connection& yearConnection(db::Session& session) {
    return session.database(databases::kContabAnual).connection();
}

// The quotes keep the case of the name on an engine that folds unquoted names, such as PostgreSQL.
// The result goes straight into the SQL, since a table name can't be a bound parameter.
std::string yearTable(const char* prefix, int year) {
    return "\"" + std::string(prefix) + std::to_string(year) + "\"";
}

// Needs a statement standing on a row whose first three columns are Fecha, Folio and Tipo, in that
// order. The voucher queries select them first for this reason.
std::string voucherName(const db::Statement& st) {
    return text(st.column(2)) + " " + text(st.column(1)) + " del " + text(st.column(0));
}

} // namespace

std::vector<std::string> unbalancedVouchers(db::Session& session, int year) {
    // A voucher is identified by date, folio and type together, so equal folios of different types
    // or dates are summed apart. The sums are doubles, hence the tolerance: 1000 against 999 is
    // reported, while a difference of exactly 0.5 passes.
    db::Statement st = yearConnection(session).prepare(
        "SELECT Fecha, Folio, Tipo, sum(coalesce(Debe, 0)), sum(coalesce(Haber, 0)) FROM " +
        yearTable("comd", year) + " GROUP BY Fecha, Folio, Tipo ORDER BY Fecha, Folio, Tipo");
    std::vector<std::string> faults;
    while (st.step())
        if (std::fabs(number(st.column(3)) - number(st.column(4))) > 0.5)
            faults.push_back("Comprobante " + voucherName(st) + " descuadrado: Debe " +
                             text(st.column(3)) + ", Haber " + text(st.column(4)));
    return faults;
}

std::vector<std::string> unpairedAnalysis(db::Session& session, int year) {
    db::Connection& c = yearConnection(session);
    const std::string lines = yearTable("comd", year);
    const std::string headers = yearTable("comc", year);
    const std::string chart = yearTable("ctas", year);
    std::vector<std::string> faults;
    db::Statement orphans = c.prepare(
        "SELECT a.Fecha, a.Folio, a.Tipo, a.Linea, a.Cuenta FROM Analisis a WHERE a.Fecha >= ? "
        "AND a.Fecha <= ? AND NOT EXISTS (SELECT 1 FROM " +
        lines +
        " l WHERE l.Fecha = a.Fecha AND l.Folio = a.Folio AND l.Tipo = a.Tipo AND l.Linea = "
        "a.Linea AND l.Cuenta = a.Cuenta)"
        // A centralization numbers its counterpart rows after its last line, all of them
        // details of the one summed line of their account.
        " AND NOT (EXISTS (SELECT 1 FROM " +
        headers +
        " h WHERE h.Fecha = a.Fecha AND h.Folio = a.Folio AND h.Tipo = a.Tipo AND "
        "h.Centralizacion = 1) AND a.Linea > (SELECT max(l.Linea) FROM " +
        lines +
        " l WHERE l.Fecha = a.Fecha AND l.Folio = a.Folio AND l.Tipo = a.Tipo) AND EXISTS (SELECT "
        "1 FROM " +
        lines +
        " l WHERE l.Fecha = a.Fecha AND l.Folio = a.Folio AND l.Tipo = a.Tipo AND l.Cuenta = "
        "a.Cuenta)) ORDER BY a.Fecha, a.Folio, a.Tipo, a.Linea");
    // ISO dates sort as text in calendar order, so these two bounds take in the whole year, both
    // end days included.
    orphans.bindAll(
        {db::Value{std::to_string(year) + "-01-01"}, db::Value{std::to_string(year) + "-12-31"}});
    while (orphans.step())
        faults.push_back("Análisis de " + voucherName(orphans) + " línea " +
                         text(orphans.column(3)) + " sin su línea en la cuenta " +
                         text(orphans.column(4)));
    // The opposite direction: from the line to its analysis. The inner join with the chart means
    // that a line whose account is not in the chart is left out of this check.
    db::Statement missing = c.prepare(
        "SELECT l.Fecha, l.Folio, l.Tipo, l.Linea, l.Cuenta FROM " + lines + " l JOIN " + chart +
        " k ON k.Cuenta = l.Cuenta WHERE k.Auxiliar = 1 AND NOT EXISTS (SELECT 1 FROM Analisis a "
        "WHERE a.Fecha = l.Fecha AND a.Folio = l.Folio AND a.Tipo = l.Tipo AND a.Linea = "
        "l.Linea AND a.Cuenta = l.Cuenta)"
        // The opening voucher carries the year-end balances without their documents.
        " AND NOT EXISTS (SELECT 1 FROM " +
        headers +
        " h WHERE h.Fecha = l.Fecha AND h.Folio = l.Folio AND h.Tipo = l.Tipo AND h.Tipo = 'T' "
        "AND substr(h.Fecha, 6, 5) = '01-01' AND h.Glosa LIKE 'Comprobante de Apertura%')"
        // The summed line of a centralization is detailed by its rows on the same account.
        " AND NOT (EXISTS (SELECT 1 FROM " +
        headers +
        " h WHERE h.Fecha = l.Fecha AND h.Folio = l.Folio AND h.Tipo = l.Tipo AND "
        "h.Centralizacion = 1) AND EXISTS (SELECT 1 FROM Analisis a WHERE a.Fecha = l.Fecha AND "
        "a.Folio = l.Folio AND a.Tipo = l.Tipo AND a.Cuenta = l.Cuenta))"
        " ORDER BY l.Fecha, l.Folio, l.Tipo, l.Linea");
    while (missing.step())
        faults.push_back("Línea " + text(missing.column(3)) + " de " + voucherName(missing) +
                         " en la cuenta " + text(missing.column(4)) + " sin su análisis");
    return faults;
}

std::vector<std::string> centralizedDocumentsWithoutVoucher(db::Session& session, int year) {
    db::Connection& c = yearConnection(session);
    std::vector<std::string> faults;
    for (const char* table : {"FacVentas", "facCompras", "bolhonorarios", "BolVentas"}) {
        // A null or zero Procesado means there is no mark to verify. The voucher is matched by
        // folio and month alone: a document with Procesado 12 and MesProceso 3 needs a header with
        // folio 12 whose date has "03" as its month, which the cast turns into 3.
        db::Statement st = c.prepare(
            std::string("SELECT d.tipodocumento, d.Procesado, d.MesProceso FROM ") + table +
            " d WHERE d.AnoProceso = ? AND d.Procesado > 0 AND NOT EXISTS (SELECT 1 FROM " +
            yearTable("comc", year) +
            " h WHERE h.Folio = d.Procesado AND "
            "CAST(substr(h.Fecha, 6, 2) AS INTEGER) = d.MesProceso)");
        st.bindAll({db::Value{static_cast<double>(year)}});
        while (st.step())
            faults.push_back(std::string(table) + ": " + text(st.column(0)) + " marcado con " +
                             text(st.column(1)) + " sin su comprobante de centralización del mes " +
                             text(st.column(2)));
    }
    return faults;
}

std::vector<std::string> totalsNotRolledUp(db::Session& session, int year,
                                           const DataModuleSettings& settings) {
    // Builds 24 columns, Debe and Haber alternating by month, so that index 2 * month is the Debe
    // and the next one the Haber, with January as month 0. March is at 4 and 5. The loops over m
    // below rely on this order.
    std::string columns;
    for (const char* month : kMonths)
        columns += std::string(", coalesce(") + month + "Debe, 0), coalesce(" + month + "Haber, 0)";
    db::Statement st = yearConnection(session).prepare("SELECT Cuenta, Nivel" + columns + " FROM " +
                                                       yearTable("ctas", year));
    // `own` holds the totals stored on the account and `children` the sum built up from its direct
    // subaccounts.
    struct Totals {
        int level = 0;
        std::array<double, 24> own{};
        std::array<double, 24> children{};
        bool hasChildren = false;
    };
    std::map<std::string, Totals> accounts;
    while (st.step()) {
        Totals& totals = accounts[text(st.column(0))];
        totals.level = static_cast<int>(std::lround(number(st.column(1))));
        // The totals start at column 2, after Cuenta and Nivel.
        for (int m = 0; m < 24; ++m)
            totals.own[static_cast<std::size_t>(m)] = number(st.column(2 + m));
    }
    for (const auto& [code, totals] : accounts) {
        if (totals.level <= 1)
            continue;
        // The parent's code is the start of the child's, cut to the length of the level above:
        // 1.01.001 cut to four characters gives 1.01.
        const auto parent = accounts.find(
            code.substr(0, static_cast<std::size_t>(settings.codeLength(totals.level - 1))));
        // An account whose parent is not in the chart is passed over without a fault. So is a code
        // no longer than the cut, which would find itself and be added to its own children.
        if (parent == accounts.end() || parent->first == code)
            continue;
        parent->second.hasChildren = true;
        // Only `own` is read and only `children` is written, so the order of the accounts doesn't
        // matter. A grandchild reaches the top level solely through the stored total of its
        // parent, which keeps it from being counted twice.
        for (std::size_t m = 0; m < 24; ++m)
            parent->second.children[m] += totals.own[m];
    }
    std::vector<std::string> faults;
    for (const auto& [code, totals] : accounts) {
        // Without this test every leaf account with movements would be reported, since its
        // `children` stay at zero.
        if (!totals.hasChildren)
            continue;
        // Halving m gives the month and its parity the side: m = 5 is Marzo, Haber.
        for (std::size_t m = 0; m < 24; ++m)
            if (std::fabs(totals.own[m] - totals.children[m]) > 0.5)
                faults.push_back("Cuenta " + code + " " + kMonths[m / 2] +
                                 (m % 2 == 0 ? "Debe " : "Haber ") + std::to_string(totals.own[m]) +
                                 " y sus subcuentas suman " + std::to_string(totals.children[m]));
    }
    return faults;
}

std::vector<std::string> totalsNotMatchingLines(db::Session& session, int year) {
    db::Connection& c = yearConnection(session);
    std::map<std::string, std::array<double, 24>> stored;
    {
        // Same alternating layout as in the roll-up check, but here the totals start at column 1,
        // because the level isn't selected.
        std::string columns;
        for (const char* month : kMonths)
            columns +=
                std::string(", coalesce(") + month + "Debe, 0), coalesce(" + month + "Haber, 0)";
        db::Statement st =
            c.prepare("SELECT Cuenta" + columns + " FROM " + yearTable("ctas", year));
        while (st.step()) {
            auto& row = stored[text(st.column(0))];
            for (int m = 0; m < 24; ++m)
                row[static_cast<std::size_t>(m)] = number(st.column(1 + m));
        }
    }
    // Seeding each account of the chart with zeros makes an account without lines be compared too,
    // so a total left over from a removed voucher is found.
    std::map<std::string, std::array<double, 24>> posted;
    for (const auto& entry : stored)
        posted[entry.first] = {};
    db::Statement lines =
        c.prepare("SELECT Cuenta, Fecha, coalesce(Debe, 0), coalesce(Haber, 0) FROM " +
                  yearTable("comd", year));
    while (lines.step()) {
        const std::string code = text(lines.column(0));
        const std::string date = text(lines.column(1));
        // Counts from 0, unlike substr in SQL: "2024-03-05" gives "03" and so index 2. A date too
        // short or without digits there makes the test throw.
        const std::size_t month = static_cast<std::size_t>(std::stoi(date.substr(5, 2)) - 1);
        // One line adds to its own account and to every account above it: a line on 1.01.001
        // counts for 1.01.001, 1.01 and 1. The "." in the prefix keeps 1.01 from taking the lines
        // of a code such as 1.010.
        for (auto& [account, sums] : posted)
            if (code == account || code.rfind(account + ".", 0) == 0) {
                sums[2 * month] += number(lines.column(2));
                sums[2 * month + 1] += number(lines.column(3));
            }
    }
    std::vector<std::string> faults;
    for (const auto& [code, sums] : posted)
        for (std::size_t m = 0; m < 24; ++m)
            if (std::fabs(stored[code][m] - sums[m]) > 0.5)
                faults.push_back("Cuenta " + code + " " + kMonths[m / 2] +
                                 (m % 2 == 0 ? "Debe " : "Haber ") +
                                 std::to_string(stored[code][m]) + " y sus líneas suman " +
                                 std::to_string(sums[m]));
    return faults;
}

namespace {

::testing::AssertionResult faultsToResult(const std::vector<std::string>& faults) {
    // An empty list is the only success; otherwise the failure carries each fault on its own line.
    if (faults.empty())
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    for (const std::string& fault : faults)
        failure << fault << "\n";
    return failure;
}

std::vector<std::string> bookFaults(TestBook& book) {
    const int year = book.state().process.year();
    std::vector<std::string> faults = unbalancedVouchers(book.session(), year);
    // The three lists are complete before the loop starts, so a fault in one check doesn't keep
    // the others from running. The roll-up check needs the level lengths from the settings of the
    // open data module.
    for (auto more : {unpairedAnalysis(book.session(), year),
                      centralizedDocumentsWithoutVoucher(book.session(), year),
                      totalsNotRolledUp(book.session(), year, book.bd().settings())})
        faults.insert(faults.end(), more.begin(), more.end());
    return faults;
}

} // namespace

::testing::AssertionResult bookInvariantsHold(TestBook& book) {
    return faultsToResult(bookFaults(book));
}

::testing::AssertionResult ledgerInvariantsHold(TestBook& book) {
    // The comparison with the lines is added here and not in the shared list, because posted lines
    // and stored totals may differ until the totals are recomputed.
    std::vector<std::string> faults = bookFaults(book);
    const auto more = totalsNotMatchingLines(book.session(), book.state().process.year());
    faults.insert(faults.end(), more.begin(), more.end());
    return faultsToResult(faults);
}

} // namespace tesela::store::testing
