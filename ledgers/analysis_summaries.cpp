/*
 * Sums the analysis lines by auxiliary, by document and by account, compares the account sums with
 * the chart's month columns, and turns rows into text grids. Each reader prepares one grouped
 * query, binds its values by name and copies the result columns, by position, into plain row
 * structs. Summaries within one account use the company connection, while whatever needs a chart
 * goes through the tables of the given year. The grid functions take those structs without
 * touching the database, and each has a list of column kinds that must stay in step with it.
 */
#include "ledgers/analysis_summaries.h"

#include "common/core/date_text.h"
#include "common/core/number_format.h"
#include "common/core/user_error.h"
#include "ledgers/month_totals.h"
#include "ledgers/stored_values.h"
#include "ledgers/year_tables.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/db/sql_text.h"
#include "store/catalog/table_catalog.h"

namespace tesela::ledgers {

namespace {

db::Connection& companyConnection(db::Session& session) {
    return session.database(store::databases::kContabilidad).connection();
}

// The two company tables, quoted as the chart's name is.
const std::string& analysisTable() {
    // Built on the first call and kept, so the returned reference stays valid and the catalog is
    // asked only once.
    static const std::string name =
        db::quoteIdentifier(store::storedTableName(store::tableSpec(store::TableId::Analisis)));
    return name;
}

const std::string& auxiliariesTable() {
    static const std::string name = db::quoteIdentifier(
        store::storedTableName(store::tableSpec(store::TableId::TabAuxiliares)));
    return name;
}

// A value that is not text, or text that is not an ISO date, gives a default Date instead of an
// error. That is why documentBalancesGrid tests valid() before it writes a date.
db::Date dateOf(const db::Value& value) {
    if (const auto* iso = std::get_if<std::string>(&value))
        return db::Date::fromIso(*iso).value_or(db::Date{});
    return {};
}

// The statement must name both :fechadesde and :fechahasta. ISO text sorts in date order, so >=
// and <= select the right days, both ends included.
void bindRange(db::Statement& st, const AnalysisRange& range) {
    bindNamed(st, "fechadesde", db::Value{range.from.toIso()});
    bindNamed(st, "fechahasta", db::Value{range.to.toIso()});
}

// The displayed format of the summaries' amounts: zero stays blank.
constexpr std::string_view kSummaryFormat = "####,###,###,###";

std::string summaryAmount(double amount) {
    return common::formatNumber(amount, kSummaryFormat);
}

// A side without a value becomes an empty cell, the same look a zero has in these summaries.
std::string optionalAmount(const std::optional<double>& amount) {
    return amount ? summaryAmount(*amount) : std::string{};
}

} // namespace

// 500 against 200 gives debtor 300 and no creditor; 200 against 500 gives creditor 300 and no
// debtor. Equal amounts leave both sides empty, so a side that is set is above zero.
DebtorCreditor debtorCreditorOf(double debits, double credits) {
    DebtorCreditor sides;
    if (debits > credits)
        sides.debtor = debits - credits;
    else if (credits > debits)
        sides.creditor = credits - debits;
    return sides;
}

std::vector<AuxiliarySummaryRow>
readAuxiliarySummary(db::Session& session, const std::string& account, const AnalysisRange& range) {
    // Nombre is part of the grouping because it is selected without an aggregate. The join needs
    // Tipo as well as Rut, since the register tells auxiliaries apart by both here.
    db::Statement st = companyConnection(session).prepare(
        "SELECT a.Cuenta, a.Auxiliar, x.Nombre, sum(a.Debe) AS deb, sum(a.Haber) AS hab"
        " FROM " +
        analysisTable() + " a LEFT JOIN " + auxiliariesTable() +
        " x"
        " ON x.Rut = a.Auxiliar AND x.Tipo = a.TipoAuxiliar"
        " WHERE a.Cuenta = :cuenta AND a.Fecha >= :fechadesde AND a.Fecha <= :fechahasta"
        " GROUP BY a.Cuenta, a.Auxiliar, x.Nombre ORDER BY a.Cuenta, a.Auxiliar, x.Nombre");
    bindNamed(st, "cuenta", db::Value{account});
    bindRange(st, range);
    std::vector<AuxiliarySummaryRow> rows;
    // The braces fill AuxiliarySummaryRow by position, so the SELECT list, these column numbers
    // and the struct's field order must change together.
    while (st.step())
        rows.push_back({textOf(st.column(0)), textOf(st.column(1)), textOf(st.column(2)),
                        amountOf(st.column(3)), amountOf(st.column(4))});
    return rows;
}

// Takes one row per document, settled ones included; shownDocuments drops those later. With March
// as the range, a document with 1000 haber referenced on 5 March and 1000 debe referenced on 20
// April gives one row of 1000 and 1000, balance 0. Testing the dates in WHERE would lose the April
// line and show the document as open. min(x.Nombre) keeps the name out of the grouping, and a
// document whose lines all lack a FechaReferencia fails the HAVING test.
std::vector<DocumentBalanceRow>
readDocumentBalances(db::Session& session, const std::string& account, const AnalysisRange& range) {
    // Every line of the document counts toward its balance; the range looks at its first
    // reference date only. Grouped in the order of the account's analysis index.
    db::Statement st = companyConnection(session).prepare(
        "SELECT a.Cuenta, a.TipoAuxiliar, a.Auxiliar, min(x.Nombre) AS nombre,"
        " a.TipoReferencia, a.Referencia, min(a.FechaReferencia) AS fecha,"
        " sum(a.Debe) AS deb, sum(a.Haber) AS hab"
        " FROM " +
        analysisTable() + " a LEFT JOIN " + auxiliariesTable() +
        " x"
        " ON x.Rut = a.Auxiliar AND x.Tipo = a.TipoAuxiliar"
        " WHERE a.Cuenta = :cuenta"
        " GROUP BY a.Cuenta, a.TipoAuxiliar, a.Auxiliar, a.TipoReferencia, a.Referencia"
        " HAVING min(a.FechaReferencia) >= :fechadesde AND min(a.FechaReferencia) <= :fechahasta"
        " ORDER BY a.Cuenta, a.TipoAuxiliar, a.Auxiliar, a.TipoReferencia, a.Referencia");
    bindNamed(st, "cuenta", db::Value{account});
    bindRange(st, range);
    std::vector<DocumentBalanceRow> rows;
    while (st.step()) {
        DocumentBalanceRow row;
        row.cuenta = textOf(st.column(0));
        row.tipoAuxiliar = textOf(st.column(1));
        row.auxiliar = textOf(st.column(2));
        row.nombre = textOf(st.column(3));
        row.tipoReferencia = textOf(st.column(4));
        row.referencia = amountOf(st.column(5));
        row.fecha = dateOf(st.column(6));
        row.deb = amountOf(st.column(7));
        row.hab = amountOf(st.column(8));
        rows.push_back(std::move(row));
    }
    return rows;
}

// Works on a copy and leaves `rows` whole, so the caller can switch the zero balances on and off
// without another read. The test is exact: 1000 against 1000 is dropped, 1000 against 999 stays.
std::vector<DocumentBalanceRow> shownDocuments(const std::vector<DocumentBalanceRow>& rows,
                                               bool showZeroBalance) {
    if (showZeroBalance)
        return rows;
    std::vector<DocumentBalanceRow> shown;
    for (const DocumentBalanceRow& row : rows)
        if (row.saldo() != 0)
            shown.push_back(row);
    return shown;
}

// Finds the document by the same five fields readDocumentBalances groups by. No date range
// applies, so the voucher may be dated outside the range that listed the document. Tipo, Folio and
// Linea settle ties within a day, which makes the choice repeatable; nullopt means that no line
// matches.
std::optional<AnalysisVoucherKey> firstVoucherOf(db::Session& session,
                                                 const DocumentBalanceRow& document) {
    db::Statement st = companyConnection(session).prepare(
        "SELECT Fecha, Folio, Tipo FROM " + analysisTable() +
        " WHERE Cuenta = :cuenta AND TipoAuxiliar = :tipoauxiliar AND Auxiliar = :auxiliar"
        " AND TipoReferencia = :tipo AND Referencia = :referencia"
        " ORDER BY Fecha, Tipo, Folio, Linea LIMIT 1");
    bindNamed(st, "cuenta", db::Value{document.cuenta});
    bindNamed(st, "tipoauxiliar", db::Value{document.tipoAuxiliar});
    bindNamed(st, "auxiliar", db::Value{document.auxiliar});
    bindNamed(st, "tipo", db::Value{document.tipoReferencia});
    bindNamed(st, "referencia", db::Value{document.referencia});
    if (!st.step())
        return std::nullopt;
    return AnalysisVoucherKey{dateOf(st.column(0)), wholeOf(st.column(1)), textOf(st.column(2))};
}

// `year` chooses only the chart, while the range chooses the lines. The inner join drops accounts
// that chart does not have, and both tables are read over the year's connection because one query
// joins them.
std::vector<AccountAnalysisRow> readAccountAnalysisTotals(db::Session& session, int year,
                                                          const AnalysisRange& range) {
    const YearTables tables = yearTables(session, year);
    db::Statement st = tables.connection.prepare(
        "SELECT a.Cuenta, c.Descripcion, sum(a.Debe) AS deb, sum(a.Haber) AS hab"
        " FROM " +
        analysisTable() + " a JOIN " + tables.chart +
        " c ON c.Cuenta = a.Cuenta"
        " WHERE a.Fecha >= :fechadesde AND a.Fecha <= :fechahasta"
        " GROUP BY a.Cuenta, c.Descripcion ORDER BY a.Cuenta");
    bindRange(st, range);
    std::vector<AccountAnalysisRow> rows;
    while (st.step())
        rows.push_back({textOf(st.column(0)), textOf(st.column(1)), amountOf(st.column(2)),
                        amountOf(st.column(3))});
    return rows;
}

std::vector<BalanceComparisonRow> compareWithBalance(db::Session& session, int year,
                                                     const std::vector<AccountAnalysisRow>& rows,
                                                     const AnalysisRange& range) {
    const int fromMonth = range.from.month;
    const int toMonth = range.to.month;
    // With one year and `to` not before `from`, the months are in order too, so these tests leave
    // 1 <= fromMonth <= toMonth <= kMonths. The column names and offsets below rely on that.
    if (range.from.year != range.to.year || fromMonth < 1 || toMonth > kMonths ||
        range.to < range.from)
        common::raiseUserError("Las fechas deben ser de un mismo año, Desde antes de Hasta");

    const YearTables tables = yearTables(session, year);
    // Column names cannot be bound as parameters, so they are written into the SQL; they come from
    // the checked month numbers alone. Days play no part: 15 March to 10 May takes the full
    // columns of March, April and May.
    std::string columns;
    for (int month = fromMonth; month <= toMonth; ++month)
        columns += ", " + debeColumn(month) + ", " + haberColumn(month);
    db::Statement st = tables.connection.prepare("SELECT Cuenta" + columns + " FROM " +
                                                 tables.chart + " WHERE Cuenta = :cuenta");
    std::vector<BalanceComparisonRow> compared;
    for (const AccountAnalysisRow& row : rows) {
        // One prepared statement serves all the accounts, and it has to be reset before it is
        // bound and stepped for the next one.
        st.reset();
        bindNamed(st, "cuenta", db::Value{row.cuenta});
        if (!st.step())
            continue;
        BalanceComparisonRow line{row.cuenta, row.descripcion, row.deb, row.hab, 0, 0, 0};
        // Column 0 is Cuenta, then each month has a debe and haber pair. For March to May, k = 0
        // reads columns 1 and 2 (March) and k = 2 reads 5 and 6 (May).
        for (int k = 0; k <= toMonth - fromMonth; ++k) {
            line.balanceDebe += amountOf(st.column(1 + 2 * k));
            line.balanceHaber += amountOf(st.column(2 + 2 * k));
        }
        // Positive when the analysis has the larger net debit: 1000 less 400 against a balance of
        // 900 less 400 gives 600 - 500 = 100.
        line.diferencia = (line.deb - line.hab) - (line.balanceDebe - line.balanceHaber);
        compared.push_back(std::move(line));
    }
    return compared;
}

namespace {

// `where` is joined straight to the table name, so it must start with a blank. It goes into the
// SQL as it is; both callers pass constant text.
std::vector<ChartChoice> chartChoices(db::Session& session, int year, const std::string& where) {
    const YearTables tables = yearTables(session, year);
    db::Statement st = tables.connection.prepare("SELECT Cuenta, Descripcion, TipoAuxiliar FROM " +
                                                 tables.chart + where + " ORDER BY Cuenta");
    std::vector<ChartChoice> choices;
    while (st.step())
        choices.push_back({textOf(st.column(0)), textOf(st.column(1)), textOf(st.column(2))});
    return choices;
}

} // namespace

std::vector<ChartChoice> analysedAccounts(db::Session& session, int year) {
    // Without coalesce, a null TipoAuxiliar compared with 'BANCO' would give null and the account
    // would drop out of the list.
    return chartChoices(session, year,
                        " WHERE Auxiliar = 1 AND coalesce(TipoAuxiliar, '') <> 'BANCO'");
}

std::vector<ChartChoice> imputableAccounts(db::Session& session, int year) {
    return chartChoices(session, year, " WHERE Imputable = 1");
}

// The first grid row holds the titles, so no rows still gives a grid of one line. Debe and Haber
// are the plain sums; Deudor and Acreedor hold their net, on one side at most.
common::StringGrid auxiliarySummaryGrid(const std::vector<AuxiliarySummaryRow>& rows) {
    common::StringGrid grid{
        {"Cuenta", "Auxiliar", "Nombre", "Debe", "Haber", "Deudor", "Acreedor"}};
    for (const AuxiliarySummaryRow& row : rows) {
        const DebtorCreditor sides = debtorCreditorOf(row.deb, row.hab);
        grid.push_back({row.cuenta, row.auxiliar, row.nombre, summaryAmount(row.deb),
                        summaryAmount(row.hab), optionalAmount(sides.debtor),
                        optionalAmount(sides.creditor)});
    }
    return grid;
}

// One kind per column of auxiliarySummaryGrid, in the same order: three texts, then four amounts.
std::vector<std::string> auxiliarySummaryKinds() {
    return {"ftString", "ftString", "ftString", "ftFloat", "ftFloat", "ftFloat", "ftFloat"};
}

// The auxiliary's type is not among the columns, so firstVoucherOf needs the DocumentBalanceRow
// itself and not a grid line. Amounts go through formatAmount here, not through the summary format
// of the other two grids.
common::StringGrid documentBalancesGrid(const std::vector<DocumentBalanceRow>& rows) {
    common::StringGrid grid{
        {"Cuenta", "Auxiliar", "Nombre", "Documento", "Número", "Fecha", "Debe", "Haber", "Saldo"}};
    for (const DocumentBalanceRow& row : rows)
        grid.push_back({row.cuenta, row.auxiliar, row.nombre, row.tipoReferencia,
                        common::formatNumber(row.referencia, "0"),
                        row.fecha.valid() ? common::dateToText(row.fecha) : std::string{},
                        common::formatAmount(row.deb), common::formatAmount(row.hab),
                        common::formatAmount(row.saldo())});
    return grid;
}

// Nine kinds for the nine columns. The document number counts as a number although the grid holds
// it as text.
std::vector<std::string> documentBalancesKinds() {
    return {"ftString", "ftString", "ftString", "ftString", "ftFloat",
            "ftDate",   "ftFloat",  "ftFloat",  "ftFloat"};
}

// Same treatment of amounts as auxiliarySummaryGrid, with the account's description in place of
// the auxiliary and its name.
common::StringGrid accountAnalysisGrid(const std::vector<AccountAnalysisRow>& rows) {
    common::StringGrid grid{{"Cuenta", "Descripcion", "Debe", "Haber", "Deudor", "Acreedor"}};
    for (const AccountAnalysisRow& row : rows) {
        const DebtorCreditor sides = debtorCreditorOf(row.deb, row.hab);
        grid.push_back({row.cuenta, row.descripcion, summaryAmount(row.deb), summaryAmount(row.hab),
                        optionalAmount(sides.debtor), optionalAmount(sides.creditor)});
    }
    return grid;
}

std::vector<std::string> accountAnalysisKinds() {
    return {"ftString", "ftString", "ftFloat", "ftFloat", "ftFloat", "ftFloat"};
}

} // namespace tesela::ledgers
