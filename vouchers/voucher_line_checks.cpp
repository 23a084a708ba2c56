// The checks a working voucher passes before posting, one line after another in line order, so
// the message names the first line that fails.
#include "vouchers/voucher_line_checks.h"

#include "common/core/rounding.h"
#include "common/core/user_error.h"
#include "platform/db/connection.h"
#include "platform/db/sql_text.h"
#include "store/datamodule/data_module.h"
#include "store/datamodule/reference_lookup.h"
#include "store/datamodule/row_set.h"
#include "vouchers/analysis_completeness.h"
#include "vouchers/voucher_book.h"

#include <cmath>
#include <map>

namespace tesela::vouchers {

using store::RowSet;
using store::TBD;

namespace {

// What the line rules need to know of an account: the looked-up facts plus the enabled flag, which
// readEntryAccount fetches with a query of its own.
struct EntryAccount {
    store::AccountFacts facts;
    bool enabled = false;
};

// Gives nullopt for an unknown code, leaving the choice of message to requireUsable.
std::optional<EntryAccount> readEntryAccount(TBD& bd, std::string_view code) {
    auto facts = store::findAccount(bd.Cuentas(), code);
    if (!facts)
        return std::nullopt;
    const db::Value enabled = bd.Cuentas().connection().scalar(
        "SELECT Habilitada FROM " + db::quoteIdentifier(bd.Cuentas().tableName()) +
            " WHERE Cuenta = :cuenta LIMIT 1",
        {db::Value{std::string(code)}});
    // Only a non-zero integer enables the account; a null or a value of another kind counts as not
    // enabled.
    const auto* flag = std::get_if<std::int64_t>(&enabled);
    return EntryAccount{std::move(*facts), flag != nullptr && *flag != 0};
}

// The existence test has to come first, since the two tests after it dereference the account. An
// account that is neither imputable nor enabled is reported as not imputable.
void requireUsable(const std::optional<EntryAccount>& account, std::string_view code) {
    if (!account)
        common::raiseUserError("Cuenta Contable No Definida");
    if (!account->facts.imputable)
        common::raiseUserError("Cuenta " + std::string(code) + " no es imputable");
    if (!account->enabled)
        common::raiseUserError("Cuenta " + std::string(code) + " no está habilitada");
}

// Returns the field without leading and trailing blanks, "  110 " as "110". A missing column, a
// value that is not text and a text of blanks alone all give an empty string, so callers need a
// single empty() test for "not filled in".
std::string text(const RowSet& rows, std::size_t row, std::string_view field) {
    const int col = rows.column(field);
    if (col < 0)
        return {};
    const auto* value = std::get_if<std::string>(&rows.rows[row][static_cast<std::size_t>(col)]);
    if (value == nullptr)
        return {};
    const auto first = value->find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return value->substr(first, value->find_last_not_of(' ') - first + 1);
}

// Amounts are rounded before they are compared, so a line and its analysis row agree when they
// differ only by what the rounding removes.
double amount(const RowSet& rows, std::size_t row, std::string_view field) {
    return common::roundHalfEven(rows.number(row, rows.column(field)));
}

// Linea is read as a floating-point number; rounding it to an integer gives an exact key for the
// maps that pair lines with analysis rows.
std::int64_t lineNumber(const RowSet& rows, std::size_t row) {
    return std::llround(rows.number(row, rows.column("Linea")));
}

// Remembers each account, cost centre and item looked up: a long voucher uses few of them.
class Registers {
public:
    explicit Registers(TBD& bd) : bd_(bd) {}

    // The reference stays valid while other accounts are added, because std::map does not move its
    // elements. An unknown code is remembered as nullopt, so it is not queried again either.
    const std::optional<EntryAccount>& account(const std::string& code) {
        auto found = accounts_.find(code);
        if (found == accounts_.end())
            found = accounts_.emplace(code, readEntryAccount(bd_, code)).first;
        return found->second;
    }
    bool costCentre(const std::string& code) {
        return cached(costCentres_, code, bd_.CCostos(), "CentroCosto");
    }
    bool expenseItem(const std::string& code) {
        return cached(items_, code, bd_.ItemGastos(), "Item");
    }

private:
    // An empty code is recorded as missing without a query. Cost centres and items are passed in
    // separate maps, since the same code may exist in one register and not in the other.
    bool cached(std::map<std::string, bool>& seen, const std::string& code, db::Table& table,
                const char* field) {
        auto found = seen.find(code);
        if (found == seen.end())
            found = seen.emplace(code, !code.empty() &&
                                           store::rowExists(table, {field}, {db::Value{code}}))
                        .first;
        return found->second;
    }

    TBD& bd_;
    std::map<std::string, std::optional<EntryAccount>> accounts_;
    std::map<std::string, bool> costCentres_, items_;
};

// Expects the analysis row already matched to the line by number. Completeness is tested first,
// with a Referencia of 0 counting as not filled in. Then account and amounts must agree: a line
// with Debe 1000 and an analysis row with Debe 900 is refused.
void checkAnalysis(const RowSet& analysis, std::size_t row, const RowSet& lines, std::size_t line) {
    if (text(analysis, row, "Auxiliar").empty() || text(analysis, row, "TipoReferencia").empty() ||
        analysis.number(row, analysis.column("Referencia")) == 0)
        common::raiseUserError("Análisis incompleto");
    if (text(analysis, row, "Cuenta") != text(lines, line, "Cuenta") ||
        amount(analysis, row, "Debe") != amount(lines, line, "Debe") ||
        amount(analysis, row, "Haber") != amount(lines, line, "Haber"))
        common::raiseUserError("Análisis no coincide con la línea (cuenta, debe y haber)");
}

// Applies the rules to one line and raises the first failure without naming the line, which
// checkWorkingLines adds. It changes no table: analysis rows to be removed are only noted in
// plainLinesWithAnalysis.
void checkLine(Registers& registers, const RowSet& lines, std::size_t line, const RowSet& analysis,
               const std::map<std::int64_t, std::size_t>& analysisOf,
               std::vector<std::int64_t>& plainLinesWithAnalysis) {
    const std::string code = text(lines, line, "Cuenta");
    const auto& account = registers.account(code);
    requireUsable(account, code);
    if (account->facts.costCentre && !registers.costCentre(text(lines, line, "CentroCosto")))
        common::raiseUserError("Centro Costo No Definido");
    // For an account that requires an expense item, the line's Glosa holds the item code, so it is
    // looked up as a code and not taken as free text.
    if (account->facts.expenseItem && !registers.expenseItem(text(lines, line, "Glosa")))
        common::raiseUserError("Item Gasto No Definido");
    // Only two non-zero amounts are refused: 500 and 0 passes, and so does 0 and 0.
    if (amount(lines, line, "Debe") != 0 && amount(lines, line, "Haber") != 0)
        common::raiseUserError("Debe y Haber no pueden ser ambos distintos de cero");
    const auto found = analysisOf.find(lineNumber(lines, line));
    // An account without auxiliaries ends here, so its analysis row is not compared with the line,
    // only noted for deletion.
    if (!account->facts.auxiliar) {
        if (found != analysisOf.end())
            plainLinesWithAnalysis.push_back(found->first);
        return;
    }
    // An analysis row that is present gets checked even if the account does not require one; a
    // missing row is an error only when analysisRequired says so.
    if (found != analysisOf.end())
        checkAnalysis(analysis, found->second, lines, line);
    else if (analysisRequired(account->facts))
        common::raiseUserError("Análisis incompleto");
}

// As the line rules do when such a line is posted: an account without auxiliaries keeps no
// analysis row.
void dropAnalysisOfPlainLines(TBD& bd, const std::vector<std::int64_t>& lines) {
    if (lines.empty())
        return;
    db::Table& analysis = bd.TRAnalisis();
    // The working analysis rows are addressed by the key of the current voucher plus the line
    // number, so the book must still describe the voucher being checked.
    const CurrentVoucher& voucher = voucherBook(bd).currentVoucher();
    for (std::int64_t linea : lines)
        analysis.connection().execute(
            "DELETE FROM " + db::quoteIdentifier(analysis.tableName()) +
                " WHERE Fecha = :fecha AND Folio = :folio AND Tipo = :tipo AND Linea = :linea",
            {db::Value{voucher.fecha ? voucher.fecha->toIso() : std::string()},
             db::Value{static_cast<double>(voucher.folio)}, db::Value{voucher.tipo},
             db::Value{static_cast<double>(linea)}});
    // The rows were deleted by direct SQL behind the open table, which has to be refreshed to show
    // the change.
    if (analysis.active())
        analysis.refresh();
}

} // namespace

// Reads the account afresh on each call, without the memory that Registers keeps during a full
// check.
void checkEntryAccount(TBD& bd, std::string_view code) {
    requireUsable(readEntryAccount(bd, code), code);
}

// Reads both working tables into memory, pairs them by line number and checks the lines. Deletion
// comes last, so a refused voucher keeps its analysis rows as they were.
void checkWorkingLines(TBD& bd) {
    if (voucherBook(bd).centralizationMode())
        return;
    const RowSet lines = store::readRows(bd.session(), bd.TRContables());
    const RowSet analysis = store::readRows(bd.session(), bd.TRAnalisis());
    std::map<std::int64_t, std::size_t> analysisOf;
    for (std::size_t row = 0; row < analysis.rows.size(); ++row)
        analysisOf.emplace(lineNumber(analysis, row), row);
    // The map sorts by line number: rows stored as 3, 1, 2 are checked as 1, 2, 3, which makes the
    // reported failure the lowest-numbered one.
    std::map<std::int64_t, std::size_t> lineOf;
    for (std::size_t line = 0; line < lines.rows.size(); ++line)
        lineOf.emplace(lineNumber(lines, line), line);

    // Lives for this one check, so register changes made between two checks are seen by the next.
    Registers registers(bd);
    std::vector<std::int64_t> plainLinesWithAnalysis;
    for (const auto& [linea, line] : lineOf) {
        try {
            checkLine(registers, lines, line, analysis, analysisOf, plainLinesWithAnalysis);
        } catch (const common::UserError& error) {
            // Only user errors get the line prefix; other exceptions, such as a database failure,
            // pass through unchanged.
            common::raiseUserError("Línea " + std::to_string(linea) + ": " + error.what());
        }
    }
    // Looks for analysis rows whose line number has no line. It runs after the line loop, so a
    // faulty line is reported before a stray analysis row.
    for (const auto& [linea, row] : analysisOf)
        if (!lineOf.contains(linea))
            common::raiseUserError("Análisis de la línea " + std::to_string(linea) +
                                   " sin línea de comprobante");
    dropAnalysisOfPlainLines(bd, plainLinesWithAnalysis);
}

} // namespace tesela::vouchers
