/*
 * Reads the stored month columns of a year's chart, or recomputes them from the voucher lines and
 * writes them back. The recomputation loads the chart codes first, then runs one grouped query and
 * hands each sum to RolledUpTotals, which spreads it over the ancestor accounts. Writing is a
 * separate step that takes finished totals, so a caller can compute without storing.
 */
#include "ledgers/chart_totals.h"

#include "ledgers/stored_values.h"
#include "ledgers/year_tables.h"
#include "platform/db/connection.h"

namespace tesela::ledgers {

namespace {

// Starts with a comma because it is appended to a fixed column list. readChartTotals counts on the
// order debit, then credit, month by month.
std::string monthColumnList() {
    std::string columns;
    for (int m = 1; m <= kMonths; ++m)
        columns += ", " + debeColumn(m) + ", " + haberColumn(m);
    return columns;
}

// "2024-03-05" -> 3; 0 for anything else.
int monthOfIsoDate(const std::string& iso) {
    if (iso.size() < 7 || iso[4] != '-')
        return 0;
    const int tens = iso[5] - '0';
    const int units = iso[6] - '0';
    // Only the range of each digit is tested, so "2024-13-01" gives 13; RolledUpTotals::add drops
    // such a month just as it drops 0.
    if (tens < 0 || tens > 1 || units < 0 || units > 9)
        return 0;
    return tens * 10 + units;
}

} // namespace

std::vector<ChartAccountTotals> readChartTotals(db::Session& session, int year) {
    const YearTables tables = yearTables(session, year);
    db::Statement st = tables.connection.prepare(
        "SELECT Cuenta, Descripcion, Nivel, Imputable, Habilitada, Equivalencia" +
        monthColumnList() + " FROM " + tables.chart + " ORDER BY Cuenta");
    std::vector<ChartAccountTotals> accounts;
    while (st.step()) {
        ChartAccountTotals account;
        account.code = textOf(st.column(0));
        account.description = textOf(st.column(1));
        account.level = static_cast<int>(wholeOf(st.column(2)));
        account.imputable = flagOf(st.column(3));
        account.enabled = flagOf(st.column(4));
        account.equivalence = textOf(st.column(5));
        // The six fixed columns take 0 to 5, so month 1 is read from 6 and 7 and month 12 from 28
        // and 29. Another column ahead of the months would shift both formulas.
        for (int m = 1; m <= kMonths; ++m)
            account.columns.add(m, amountOf(st.column(4 + 2 * m)), amountOf(st.column(5 + 2 * m)));
        accounts.push_back(std::move(account));
    }
    return accounts;
}

std::vector<std::string> readChartCodes(const YearTables& tables) {
    db::Statement st =
        tables.connection.prepare("SELECT Cuenta FROM " + tables.chart + " ORDER BY Cuenta");
    std::vector<std::string> codes;
    while (st.step())
        codes.push_back(textOf(st.column(0)));
    return codes;
}

namespace {

// Grouped by day, which both dialects can do on the stored date, and folded into months as
// read; the (Fecha, Cuenta, Debe, Haber) index answers it without touching the rows.
template <class Visit>
void visitLineSums(const YearTables& tables, const db::Date& from, const db::Date& to,
                   const std::optional<std::string>& costCentre, Visit&& visit) {
    // ISO dates sort as text in date order, so the range test works on the stored strings. One row
    // comes per day and account: lines on 5 and 9 March reach visit as two sums for month 3, so
    // the visitor has to accumulate.
    std::string sql = "SELECT Fecha, Cuenta, sum(Debe), sum(Haber) FROM " + tables.lines +
                      " WHERE Fecha >= :desde AND Fecha <= :hasta";
    if (costCentre)
        sql += " AND CentroCosto = :centro";
    sql += " GROUP BY Fecha, Cuenta";
    db::Statement st = tables.connection.prepare(sql);
    bindNamed(st, "desde", db::Value{from.toIso()});
    bindNamed(st, "hasta", db::Value{to.toIso()});
    if (costCentre)
        bindNamed(st, "centro", db::Value{*costCentre});
    db::Value date;
    db::Value account;
    db::Value debe;
    db::Value haber;
    static const std::string kNone;
    while (st.step()) {
        st.readColumn(0, date);
        st.readColumn(1, account);
        st.readColumn(2, debe);
        st.readColumn(3, haber);
        const auto* dateText = std::get_if<std::string>(&date);
        const auto* code = std::get_if<std::string>(&account);
        // A code that is not text is passed as empty, which rolls up to no account, and a date
        // that is not text as month 0; RolledUpTotals ignores both.
        visit(code != nullptr ? *code : kNone, dateText != nullptr ? monthOfIsoDate(*dateText) : 0,
              amountOf(debe), amountOf(haber));
    }
}

} // namespace

std::vector<LineAggregate> sumLinesByMonth(const YearTables& tables, const db::Date& from,
                                           const db::Date& to,
                                           const std::optional<std::string>& costCentre) {
    std::vector<LineAggregate> sums;
    visitLineSums(tables, from, to, costCentre,
                  [&](const std::string& account, int month, double debe, double haber) {
                      sums.push_back({account, month, debe, haber});
                  });
    return sums;
}

void addLineSums(const YearTables& tables, const db::Date& from, const db::Date& to,
                 const std::optional<std::string>& costCentre, RolledUpTotals& totals) {
    visitLineSums(tables, from, to, costCentre,
                  [&](const std::string& account, int month, double debe, double haber) {
                      totals.add(account, month, debe, haber);
                  });
}

RolledUpTotals totalsBetween(db::Session& session, int year, const db::Date& from,
                             const db::Date& to, const std::optional<std::string>& costCentre) {
    const YearTables tables = yearTables(session, year);
    // The chart codes and the line sums come from two queries; the read transaction spans both so
    // that they describe the same state.
    db::ReadTransaction snapshot(tables.connection);
    RolledUpTotals totals(readChartCodes(tables));
    addLineSums(tables, from, to, costCentre, totals);
    return totals;
}

void writeMonthColumns(const YearTables& tables, const RolledUpTotals& totals, int firstMonth,
                       int lastMonth) {
    // The range must hold at least one month, or the SET list would be empty. Placeholders carry
    // the month number, such as :d3 and :h3.
    std::string assignments;
    for (int m = firstMonth; m <= lastMonth; ++m) {
        if (!assignments.empty())
            assignments += ", ";
        assignments += debeColumn(m) + " = :d" + std::to_string(m) + ", " + haberColumn(m) +
                       " = :h" + std::to_string(m);
    }
    db::Statement st = tables.connection.prepare("UPDATE " + tables.chart + " SET " + assignments +
                                                 " WHERE Cuenta = :cuenta");
    // Parameter positions are looked up once, not again for each account. For months 3 to 5 the
    // lists hold three entries, and month 5 uses index 2.
    std::vector<int> debeAt, haberAt;
    for (int m = firstMonth; m <= lastMonth; ++m) {
        debeAt.push_back(st.bindParameterIndex("d" + std::to_string(m)));
        haberAt.push_back(st.bindParameterIndex("h" + std::to_string(m)));
    }
    const int accountAt = st.bindParameterIndex("cuenta");
    // all() includes the accounts whose columns are zero, so one that no longer has lines gets its
    // old figures overwritten with 0.
    for (const auto& [code, columns] : totals.all()) {
        st.reset();
        for (int m = firstMonth; m <= lastMonth; ++m) {
            const auto i = static_cast<std::size_t>(m - firstMonth);
            st.bind(debeAt[i], db::Value{columns.debeOf(m)});
            st.bind(haberAt[i], db::Value{columns.haberOf(m)});
        }
        st.bind(accountAt, db::Value{code});
        st.step();
    }
    tables.connection.noteChange();
}

} // namespace tesela::ledgers
