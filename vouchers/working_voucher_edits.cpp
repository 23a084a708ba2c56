// "Reversa" and "Trae Comrprobante": whole-voucher changes on the working tables, each in one
// transaction so that a failure half way leaves the working voucher as it was.
#include "vouchers/working_voucher_edits.h"

#include "common/access/current_user.h"
#include "common/core/user_error.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/db/session.h"
#include "platform/db/sql_text.h"
#include "store/catalog/table_catalog.h"
#include "store/datamodule/data_module.h"
#include "store/datamodule/row_set.h"
#include "vouchers/voucher_book.h"
#include "vouchers/voucher_modification.h"

namespace tesela::vouchers {

using store::TBD;

namespace {

// Takes both working tables out of edit state before a whole-voucher change. It runs with bulk
// mode still off, so a pending line that gets posted here goes through the ordinary line checks,
// and a check that throws stops the operation before anything is changed.
void settleEdits(TBD& bd) {
    bd.TRContables().checkBrowseMode();
    if (bd.TRAnalisis().active())
        bd.TRAnalisis().checkBrowseMode();
}

// Both callers run this once their transaction and bulk mode have ended. The swap in particular is
// done in SQL on the tables themselves, so the open datasets would go on showing the old amounts
// without it. A closed table is skipped.
void refreshWorking(TBD& bd) {
    for (db::Table* table : {&bd.TRContables(), &bd.TRAnalisis()})
        if (table->active())
            table->refresh();
}

db::Connection& companyConnection(TBD& bd) {
    return bd.session().database(store::databases::kContabAnual).connection();
}

// Gives empty text for a null, and also for a number, since the value is not converted.
std::string textAt(const db::Statement& st, int col) {
    const db::Value value = st.column(col);
    const auto* text = std::get_if<std::string>(&value);
    return text ? *text : std::string();
}

// A column the source rows lack reads as null, so copying goes on with an empty field instead of
// failing. The result is a reference into `rows`, or to the static null, and is valid only while
// `rows` lives.
const db::Value& valueOf(const store::RowSet& rows, std::size_t row, std::string_view field) {
    static const db::Value none;
    const int col = rows.column(field);
    return col < 0 ? none : rows.rows[row][static_cast<std::size_t>(col)];
}

// Tipo, Folio, Fecha and Linea are left out on purpose: the new-line rule fills them from the
// current voucher, and copying them would carry over the source's identity. Descripcion replaces
// the default that rule puts in.
constexpr const char* kLineFields[] = {"Documento", "Descripcion", "Cuenta", "CentroCosto",
                                       "Glosa",     "Debe",        "Haber"};
// The four key fields are missing here too; they are taken from the working line just posted.
constexpr const char* kAnalysisFields[] = {"Cuenta",
                                           "Descripcion",
                                           "TipoAuxiliar",
                                           "Auxiliar",
                                           "TipoReferencia",
                                           "Referencia",
                                           "FechaReferencia",
                                           "FechaVencimiento",
                                           "TipoMoneda",
                                           "Valor",
                                           "Debe",
                                           "Haber"};

} // namespace

// The right is checked before pending edits are settled, so a refused user leaves the voucher
// untouched.
void reverseWorkingVoucher(TBD& bd, const common::CurrentUser& user, common::Right right) {
    user.requireRight(right);
    settleEdits(bd);
    db::Table& lines = bd.TRContables();
    db::Connection& working = lines.connection();
    {
        store::BulkMode linesBulk(lines);
        store::BulkMode analysisBulk(bd.TRAnalisis());
        db::TransactionGuard transaction(working);
        // SQL reads both right-hand sides from the row as it was, so the swap needs no temporary:
        // Debe 500 and Haber 0 become 0 and 500. There is no WHERE because the whole working table
        // is one voucher. Both updates share the transaction, so lines and analysis cannot end up
        // on opposite sides.
        for (db::Table* table : {&lines, &bd.TRAnalisis()})
            working.execute("UPDATE " + db::quoteIdentifier(table->tableName()) +
                            " SET Debe = Haber, Haber = Debe");
        transaction.commit();
    }
    refreshWorking(bd);
}

bool voucherYearDefined(TBD& bd, int year) {
    // Keeps years outside four digits from ever reaching the table names.
    if (year < 1 || year > 9999)
        return false;
    const auto names = bd.session().tableNames(store::databases::kContabAnual);
    auto has = [&names](const std::string& wanted) {
        for (const auto& name : names)
            if (db::sameName(name, wanted))
                return true;
        return false;
    };
    // A year with only one of the two tables counts as not defined, because the callers read
    // headers from one and lines from the other.
    return has(store::yearTableName("comc", year)) && has(store::yearTableName("comd", year));
}

std::vector<StoredVoucherHeader> voucherHeadersOfYear(TBD& bd, int year) {
    if (!voucherYearDefined(bd, year))
        common::raiseUserError(kYearNotDefined);
    db::Statement st = companyConnection(bd).prepare(
        "SELECT Fecha, Tipo, Folio, Glosa, Centralizacion FROM " +
        db::quoteIdentifier(store::yearTableName("comc", year)) + " ORDER BY Fecha, Tipo, Folio");
    std::vector<StoredVoucherHeader> headers;
    while (st.step()) {
        StoredVoucherHeader header;
        const db::Value fecha = st.column(0);
        // A date that cannot be read becomes a default Date; the voucher still appears in the
        // list.
        if (const auto* iso = std::get_if<std::string>(&fecha))
            header.key.fecha = db::Date::fromIso(*iso).value_or(db::Date{});
        header.key.tipo = textAt(st, 1);
        const db::Value folio = st.column(2);
        // The folio may arrive as a real or as an integer, so 125.0 and 125 both give 125.
        if (const auto* d = std::get_if<double>(&folio))
            header.key.folio = static_cast<std::int64_t>(*d);
        else if (const auto* i = std::get_if<std::int64_t>(&folio))
            header.key.folio = *i;
        header.glosa = textAt(st, 3);
        const db::Value flag = st.column(4);
        // Only a non-zero integer counts as centralized; null or any other type gives false.
        header.centralizacion =
            std::holds_alternative<std::int64_t>(flag) && std::get<std::int64_t>(flag) != 0;
        headers.push_back(std::move(header));
    }
    return headers;
}

CopiedVoucher copyVoucherIntoWorking(TBD& bd, const common::CurrentUser& user, int year,
                                     const VoucherKey& source) {
    user.requireRight(common::Right::Insert);
    if (!voucherYearDefined(bd, year))
        common::raiseUserError(kYearNotDefined);
    db::Connection& company = companyConnection(bd);
    store::RowSet sourceLines, sourceAnalysis;
    CopiedVoucher copied;
    {
        // One read transaction covers the three reads, so lines, analysis and description belong
        // to the same state of the voucher. Everything is in memory before the working tables are
        // touched.
        db::ReadTransaction snapshot(company);
        db::Table yearLines(bd.session(), std::string(store::databases::kContabAnual),
                            store::yearTableName("comd", year));
        sourceLines = readVoucherRows(company, yearLines, source);
        sourceAnalysis = readVoucherRows(company, bd.Analisis(), source);
        db::Statement st = company.prepare(
            "SELECT Glosa FROM " + db::quoteIdentifier(store::yearTableName("comc", year)) +
            " WHERE Fecha = :fecha AND Folio = :folio AND Tipo = :tipo");
        st.bindAll({db::Value{source.fecha.toIso()}, db::Value{static_cast<double>(source.folio)},
                    db::Value{source.tipo}});
        // A voucher without a header row is still copied, with an empty description.
        if (st.step())
            copied.glosa = textAt(st, 0);
    }

    settleEdits(bd);
    CurrentVoucher& current = voucherBook(bd).currentVoucher();
    const int counterBefore = current.lineCounter;
    db::Table& lines = bd.TRContables();
    db::Table& analysis = bd.TRAnalisis();
    try {
        // Bulk mode keeps the account check, the clearing of the opposite amount and the window's
        // analysis prompt from interrupting the copy. The new-line defaults still apply, and the
        // default description stays as the user left it.
        store::BulkMode linesBulk(lines);
        store::BulkMode analysisBulk(analysis);
        db::TransactionGuard transaction(lines.connection());
        for (std::size_t row = 0; row < sourceLines.rows.size(); ++row) {
            // Appending runs the new-line rule, which advances the line counter and fills the key:
            // with the counter at 4, three source lines become 5, 6 and 7.
            lines.append();
            for (const char* field : kLineFields)
                lines.field(field).setValue(valueOf(sourceLines, row, field));
            lines.post();
            ++copied.lines;
            const db::Value& sourceLine = valueOf(sourceLines, row, "Linea");
            for (std::size_t a = 0; a < sourceAnalysis.rows.size(); ++a) {
                // Matching uses the source's own line number, not the new one. An analysis row
                // whose number fits no source line is not copied.
                if (db::compareValues(valueOf(sourceAnalysis, a, "Linea"), sourceLine) != 0)
                    continue;
                analysis.append();
                for (const char* key : {"Fecha", "Folio", "Tipo", "Linea"})
                    analysis.field(key).setValue(lines.field(key).value());
                for (const char* field : kAnalysisFields)
                    analysis.field(field).setValue(valueOf(sourceAnalysis, a, field));
                analysis.post();
            }
        }
        transaction.commit();
    } catch (...) {
        // The guards have already been destroyed when this handler runs. What remains is to drop a
        // half-filled record and to restore the counter, which lives in memory and is not undone
        // by the database; otherwise the next line would skip numbers.
        lines.cancel();
        analysis.cancel();
        current.lineCounter = counterBefore;
        lines.first(); // the rows appended before the failure are gone
        analysis.first();
        throw;
    }
    refreshWorking(bd);
    return copied;
}

} // namespace tesela::vouchers
