/*
 * Reads the analysis lines of a bank account, sets or clears their reconciled mark, and works out
 * the figures that tie the ledger to the bank. The readers differ only in their condition: each
 * hands it with its parameters to readLines(), which turns rows into BankLine values. A line read
 * this way carries the four key fields that writeMark() later uses to find the same row again. The
 * summary touches no table, so the caller first gets the ledger balance and the outstanding lines
 * and passes them in.
 */
#include "payments/bank_reconciliation.h"

#include "common/access/current_user.h"
#include "common/core/user_error.h"
#include "ledgers/month_totals.h"
#include "ledgers/year_tables.h"
#include "platform/db/connection.h"
#include "platform/db/sql_text.h"
#include "platform/db/table.h"
#include "store/datamodule/data_module.h"

#include <stdexcept>

namespace tesela::payments {

namespace {

using db::dateOf;
using db::numberOf;
using db::textOf;

// lineOf() reads these fields by position, from 0 for Fecha to 14 for Haber. A field added or
// moved here must be added or moved there too.
constexpr const char* kLineFields =
    "Fecha, Folio, Tipo, Linea, Cuenta, Descripcion, Auxiliar, TipoReferencia, Referencia, "
    "FechaReferencia, FechaVencimiento, TipoMoneda, Valor, Debe, Haber";
// The same four fields form the key in writeMark().
constexpr const char* kPrimaryOrder = " ORDER BY Fecha, Folio, Tipo, Linea";

// A missing voucher date becomes a default Date, since `fecha` is not optional; the reference and
// due dates stay empty instead, which lets the listings tell a missing date from a real one.
BankLine lineOf(const db::Statement& st) {
    BankLine line;
    line.fecha = dateOf(st.column(0)).value_or(db::Date{});
    line.folio = numberOf(st.column(1));
    line.tipo = textOf(st.column(2));
    line.linea = numberOf(st.column(3));
    line.cuenta = textOf(st.column(4));
    line.descripcion = textOf(st.column(5));
    line.banco = textOf(st.column(6));
    line.tipoReferencia = textOf(st.column(7));
    line.referencia = numberOf(st.column(8));
    line.fechaReferencia = dateOf(st.column(9));
    line.fechaVencimiento = dateOf(st.column(10));
    line.tipoMoneda = textOf(st.column(11));
    line.valor = numberOf(st.column(12));
    line.debe = numberOf(st.column(13));
    line.haber = numberOf(st.column(14));
    return line;
}

// `where` goes into the SQL as it is, so it must be fixed text with a ? for each value, and
// `params` must follow the order of those marks.
std::vector<BankLine> readLines(store::TBD& bd, const std::string& where,
                                const std::vector<db::Value>& params) {
    db::Table& analysis = bd.Analisis();
    db::Statement st = analysis.connection().prepare(
        std::string("SELECT ") + kLineFields + " FROM " +
        db::quoteIdentifier(analysis.tableName()) + " WHERE " + where + kPrimaryOrder);
    st.bindAll(params);
    std::vector<BankLine> lines;
    while (st.step())
        lines.push_back(lineOf(st));
    return lines;
}

// Writes the mark and the statement number together, so that one never changes without the other.
// The row is counted first because an UPDATE that matches no row would end without an error, and
// the user would believe the line was marked.
void writeMark(store::TBD& bd, const BankLine& line, const std::string& mark, double valor) {
    db::Table& analysis = bd.Analisis();
    db::Connection& connection = analysis.connection();
    const std::string table = db::quoteIdentifier(analysis.tableName());
    const std::vector<db::Value> key = {db::Value{line.fecha.toIso()}, db::Value{line.folio},
                                        db::Value{line.tipo}, db::Value{line.linea}};
    db::Statement exists =
        connection.prepare("SELECT COUNT(*) FROM " + table +
                           " WHERE Fecha = ? AND Folio = ? AND Tipo = ? AND Linea = ?");
    exists.bindAll(key);
    if (!exists.step() || numberOf(exists.column(0)) == 0)
        common::raiseUserError("La línea ya no existe: no se marca");
    // An empty mark is stored as an empty Value, not as empty text; the readers' COALESCE treats
    // both alike.
    std::vector<db::Value> params = {mark.empty() ? db::Value{} : db::Value{mark},
                                     db::Value{valor}};
    // The key values follow the two new ones, in the order of the placeholders: SET first, then
    // WHERE.
    params.insert(params.end(), key.begin(), key.end());
    connection.execute("UPDATE " + table +
                           " SET TipoMoneda = ?, Valor = ?"
                           " WHERE Fecha = ? AND Folio = ? AND Tipo = ? AND Linea = ?",
                       params);
    // The UPDATE goes past the open table, which would otherwise keep showing the old mark.
    if (analysis.active())
        analysis.refresh();
}

} // namespace

std::vector<ListingAccount> bankAccounts(store::TBD& bd) {
    db::Table& chart = bd.Cuentas();
    db::Statement st = chart.connection().prepare("SELECT Cuenta, Descripcion FROM " +
                                                  db::quoteIdentifier(chart.tableName()) +
                                                  " WHERE TipoAuxiliar = ? ORDER BY Cuenta");
    st.bindAll({db::Value{std::string("BANCO")}});
    std::vector<ListingAccount> accounts;
    while (st.step())
        accounts.push_back({textOf(st.column(0)), textOf(st.column(1))});
    return accounts;
}

std::string accountDescription(store::TBD& bd, const std::string& cuenta) {
    db::Table& chart = bd.Cuentas();
    db::Statement st = chart.connection().prepare(
        "SELECT Descripcion FROM " + db::quoteIdentifier(chart.tableName()) + " WHERE Cuenta = ?");
    st.bindAll({db::Value{cuenta}});
    return st.step() ? textOf(st.column(0)) : std::string();
}

std::vector<BankLine> readBankLines(store::TBD& bd, const std::string& cuenta, const db::Date& from,
                                    const db::Date& to, ReconciliationView view, int statement) {
    // Both ends of the range are included. Dates are compared in ISO form, where the year comes
    // first and text order is also date order.
    std::string where = "Cuenta = ? AND Fecha >= ? AND Fecha <= ?";
    std::vector<db::Value> params = {db::Value{cuenta}, db::Value{from.toIso()},
                                     db::Value{to.toIso()}};
    switch (view) {
    case ReconciliationView::Reconciled:
        where += " AND TipoMoneda = ?";
        params.emplace_back(std::string(kReconciledMark));
        break;
    case ReconciliationView::NotReconciled:
        // An empty mark is not reconciled either: compare as text that is never null.
        where += " AND COALESCE(TipoMoneda, '') <> ?";
        params.emplace_back(std::string(kReconciledMark));
        break;
    case ReconciliationView::All:
        break;
    // This view selects by Valor alone and does not look at the mark. With the default statement
    // of 0 it returns the lines whose Valor is zero or null.
    case ReconciliationView::Statement:
        where += " AND COALESCE(Valor, 0) = ?";
        params.emplace_back(static_cast<double>(statement));
        break;
    }
    return readLines(bd, where, params);
}

std::vector<BankLine> unreconciledByDueDate(store::TBD& bd, const std::string& cuenta,
                                            const std::string& movement, const db::Date& from,
                                            const db::Date& to) {
    // A line without a due date never satisfies the two date comparisons, so it is left out.
    return readLines(bd,
                     "Cuenta = ? AND TipoReferencia = ? AND COALESCE(TipoMoneda, '') <> ?"
                     " AND FechaVencimiento >= ? AND FechaVencimiento <= ?",
                     {db::Value{cuenta}, db::Value{movement},
                      db::Value{std::string(kReconciledMark)}, db::Value{from.toIso()},
                      db::Value{to.toIso()}});
}

void markReconciled(store::TBD& bd, const common::CurrentUser& user, const BankLine& line,
                    int statement) {
    // The right is checked before anything else, so a user without it learns nothing about the
    // number or the line.
    user.requireRight(common::Right::Process);
    if (statement == 0)
        common::raiseUserError("Ingrese número de cartola");
    writeMark(bd, line, kReconciledMark, statement);
}

void markNotReconciled(store::TBD& bd, const common::CurrentUser& user, const BankLine& line) {
    user.requireRight(common::Right::Process);
    // Valor goes back to 0 with the mark, so the line no longer shows up under its former
    // statement.
    writeMark(bd, line, {}, 0);
}

double ledgerBalance(db::Session& session, int year, const std::string& cuenta, int fromMonth,
                     int toMonth) {
    // A range that is out of bounds or reversed gives 0. Without this test a reversed range would
    // leave `sum` empty and the SELECT malformed.
    if (fromMonth < 1 || toMonth > ledgers::kMonths || fromMonth > toMonth)
        return 0;
    const ledgers::YearTables tables = ledgers::yearTables(session, year);
    std::string sum;
    // Months 1 to 2 give debit 1 - credit 1 + debit 2 - credit 2. Each column has its own
    // COALESCE, because a single null month would make the whole sum null.
    for (int month = fromMonth; month <= toMonth; ++month) {
        if (!sum.empty())
            sum += " + ";
        sum += "COALESCE(" + ledgers::debeColumn(month) + ", 0) - COALESCE(" +
               ledgers::haberColumn(month) + ", 0)";
    }
    db::Statement st =
        tables.connection.prepare("SELECT " + sum + " FROM " + tables.chart + " WHERE Cuenta = ?");
    st.bindAll({db::Value{cuenta}});
    // An account that is not in that year's chart has a balance of 0.
    return st.step() ? numberOf(st.column(0)) : 0;
}

std::vector<BankLine> outstandingUpTo(store::TBD& bd, const std::string& cuenta,
                                      const db::Date& to) {
    return readLines(
        bd, "Cuenta = ? AND Fecha <= ? AND COALESCE(TipoMoneda, '') <> ?",
        {db::Value{cuenta}, db::Value{to.toIso()}, db::Value{std::string(kReconciledMark)}});
}

ReconciliationSummary reconciliationSummary(double ledger,
                                            const std::vector<BankLine>& outstanding) {
    ReconciliationSummary summary;
    summary.ledger = ledger;
    // Credit minus debit gives each movement the sign that bank() needs. With a ledger of 1000, an
    // uncashed cheque of 100 in credit adds 100 and a pending deposit of 50 in debit adds -50, so
    // the bank shows 1050. Movements of other types count in neither figure.
    for (const BankLine& line : outstanding) {
        // Lets a caller pass a list that still holds reconciled lines without changing the result.
        if (line.reconciled())
            continue;
        if (line.tipoReferencia == "CHEQUES")
            summary.chequesNotCashed += line.haber - line.debe;
        else if (line.tipoReferencia == "DEPOSITOS")
            summary.depositsPending += line.haber - line.debe;
    }
    return summary;
}

} // namespace tesela::payments
