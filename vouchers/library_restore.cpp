/*
 * Writes a voucher held in a library view back into the year tables, replacing what is stored
 * under the same date, folio and type. Amounts are rounded first, then the copy is checked for
 * balance and for rows of another key, so a refused copy touches no table. Deleting, appending
 * lines and analysis rows, building the header and writing the audit entry then share one
 * transaction. The module's own datasets are re-read only after that transaction has ended.
 */
#include "vouchers/library_restore.h"

#include "common/access/current_user.h"
#include "common/config/program_state.h"
#include "common/core/date_text.h"
#include "common/core/number_format.h"
#include "common/core/rounding.h"
#include "common/core/user_error.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/db/sql_text.h"
#include "store/audit/audit_log.h"
#include "store/datamodule/data_module.h"
#include "vouchers/voucher_modification.h"
#include "vouchers/voucher_view.h"

#include <cmath>
#include <stdexcept>

namespace tesela::vouchers {

using store::RowSet;
using store::TBD;
using store::databases::kContabAnual;
using store::databases::kContabilidad;

namespace {

// The placeholders stand in the same order as the values keyValues() returns: date, folio, type.
// Change both together.
constexpr const char* kByVoucher = " WHERE Fecha = :fecha AND Folio = :folio AND Tipo = :tipo";

std::string folioText(std::int64_t folio) {
    return std::to_string(folio);
}

// Whole pesos, rounded as posting rounds them before it totals and stores a voucher.
RowSet roundedAmounts(RowSet rows) {
    // The set is received by value, so the caller's view keeps its unrounded amounts. An absent
    // column is skipped and a null stays null. Halves go to the even neighbour: 2.5 becomes 2 and
    // 3.5 becomes 4.
    for (std::string_view field : {"Debe", "Haber"}) {
        const int column = rows.column(field);
        if (column < 0)
            continue;
        for (std::size_t r = 0; r < rows.rows.size(); ++r) {
            db::Value& value = rows.rows[r][static_cast<std::size_t>(column)];
            if (!db::isNull(value))
                value = db::Value{common::roundHalfEven(rows.number(r, column))};
        }
    }
    return rows;
}

// Expects rows already passed through roundedAmounts(): whole amounts add up exactly in a double,
// which is what lets the totals be compared without a tolerance. Rounding is per line, so debits
// of 100.4 and 100.4 against a credit of 200.8 become 200 against 201 and are refused. A set with
// no rows passes as 0 against 0.
void requireBalanced(const RowSet& lines) {
    const int debe = lines.column("Debe");
    const int haber = lines.column("Haber");
    double debit = 0;
    double credit = 0;
    for (std::size_t r = 0; r < lines.rows.size(); ++r) {
        debit += lines.number(r, debe);
        credit += lines.number(r, haber);
    }
    if (debit != credit)
        common::raiseUserError(
            "Comprobante descuadrado. Monto Total Debe - Total Haber deben ser iguales\n\r "
            "Diferencia " +
            common::formatAmount(debit - credit));
}

// A copy's row of another voucher would land among that voucher's lines.
void requireRowsOf(const RowSet& rows, const VoucherKey& key) {
    // Linea only serves the error text, so it is not among the columns demanded below.
    const int fecha = rows.column("Fecha");
    const int folio = rows.column("Folio");
    const int tipo = rows.column("Tipo");
    const int linea = rows.column("Linea");
    if (fecha < 0 || folio < 0 || tipo < 0)
        common::raiseUserError("Copia de biblioteca sin clave de comprobante");
    const std::string date = key.fecha.toIso();
    for (std::size_t r = 0; r < rows.rows.size(); ++r) {
        const auto& row = rows.rows[r];
        // Date and type must be held as text, the date in ISO form; a null or a value of another
        // kind gives a null pointer here and counts as a foreign row.
        const auto* rowDate = std::get_if<std::string>(&row[static_cast<std::size_t>(fecha)]);
        const auto* rowType = std::get_if<std::string>(&row[static_cast<std::size_t>(tipo)]);
        if (rowDate == nullptr || *rowDate != date || rowType == nullptr || *rowType != key.tipo ||
            rows.number(r, folio) != static_cast<double>(key.folio))
            common::raiseUserError("Línea " + folioText(std::llround(rows.number(r, linea))) +
                                   " no pertenece al comprobante " + key.tipo + " " +
                                   folioText(key.folio));
    }
}

std::vector<db::Value> keyValues(const VoucherKey& key) {
    return {db::Value{key.fecha.toIso()}, db::Value{static_cast<double>(key.folio)},
            db::Value{key.tipo}};
}

void deleteVoucher(db::Connection& company, const std::string& table, const VoucherKey& key) {
    company.execute("DELETE FROM " + db::quoteIdentifier(table) + kByVoucher, keyValues(key));
}

// Appends through a Table of its own on the same database and table, so the module's dataset is
// not the one being moved or put into insert state.
void appendAll(db::Session& session, const db::Table& view, const RowSet& rows) {
    db::Table target(session, view.databaseName(), view.tableName());
    target.open();
    store::appendRows(rows, target);
}

// The module's own views of the year tables read the new state once the transaction ends.
class RefreshAfter {
public:
    explicit RefreshAfter(std::initializer_list<db::Table*> tables) : tables_(tables) {}
    // Runs on success and on failure alike. Exceptions stay inside the loop because one leaving a
    // destructor would end the program, and one failing table must not keep the others from being
    // refreshed. A table being edited or inserted into is left alone.
    ~RefreshAfter() {
        for (db::Table* table : tables_) {
            try {
                if (table->active() && table->state() == db::DataSetState::Browse)
                    table->refresh();
            } catch (const std::exception&) {
                // A view that cannot re-read keeps its row; the next move reads again.
            }
        }
    }
    RefreshAfter(const RefreshAfter&) = delete;
    RefreshAfter& operator=(const RefreshAfter&) = delete;

private:
    std::vector<db::Table*> tables_;
};

} // namespace

// Judged by the header alone: lines left without a header count as not stored, yet
// restoreLibraryCopy() still deletes them.
bool voucherIsStored(TBD& bd, const VoucherKey& key) {
    return storedVoucherHeader(bd, key).has_value();
}

// `stored` affects only the wording. The restore looks the header up again for itself, so an
// answer that has become outdated does not change what is replaced.
std::string restoreQuestion(const VoucherKey& key, bool stored) {
    const std::string voucher = " tipo  : " + key.tipo + "\n Folio : " + folioText(key.folio) +
                                "\n Fecha : " + common::dateToText(key.fecha);
    if (stored)
        return " Comprobante \n\n" + voucher +
               "\n\n Ya Existe \n\n¿ Desea SobreEscribir comprobante ? ";
    return " Seguro desea recuperar Comprobante tipo \n\n" + voucher + "\n";
}

void restoreLibraryCopy(TBD& bd, const common::CurrentUser& user, const VoucherView& view,
                        const RestoreHooks& hooks) {
    if (view.source != VoucherView::Source::Library)
        throw std::logic_error("restoreLibraryCopy: only a library copy is written back");
    user.requireRight(common::Right::Modify);
    const VoucherKey& key = view.key;
    if (key.fecha.year != bd.state().process.year())
        common::raiseUserError("Comprobante de biblioteca corresponde a otro año de proceso " +
                               common::dateToText(key.fecha));
    // These rounded copies are both what is checked and what is appended later, so the stored
    // lines balance exactly as verified.
    const RowSet lines = roundedAmounts(view.lines);
    const RowSet analysis = roundedAmounts(view.analysis);
    requireBalanced(lines);
    requireRowsOf(lines, key);
    requireRowsOf(analysis, key);

    db::Session& session = bd.session();
    db::Database& year = session.database(kContabAnual);
    // The transaction is opened on the connection of kContabAnual alone; with the two databases in
    // different folders it could not cover both.
    if (year.folder() != session.database(kContabilidad).folder())
        throw db::EngineError(db::EngineError::Kind::State,
                              "Las tablas anuales y las de la empresa deben estar en la misma "
                              "carpeta para recuperar un comprobante");
    db::Table& yearLines = bd.ItContables();
    db::Table& yearAnalysis = bd.Analisis();
    db::Table& yearHeaders = bd.CContables();
    // Must be declared before the transaction guard: locals are destroyed in reverse order, so the
    // refresh comes after the commit or rollback and reads the final state.
    RefreshAfter refresh{&yearLines, &yearAnalysis, &yearHeaders, &bd.Bitacora()};
    db::Connection& company = year.connection();
    db::TransactionGuard transaction(company);
    // Read inside the transaction: the mark is what the header holds when it is replaced.
    const auto overwritten = storedVoucherHeader(bd, key);
    // Runs whether or not a header was found; with nothing under the key the deletes simply match
    // no rows. The header has to be read before this point, since its mark is needed for the new
    // one.
    deleteVoucher(company, yearLines.tableName(), key);
    deleteVoucher(company, yearAnalysis.tableName(), key);
    deleteVoucher(company, yearHeaders.tableName(), key);
    if (hooks.afterDelete)
        hooks.afterDelete();
    appendAll(session, yearLines, lines);
    appendAll(session, yearAnalysis, analysis);

    db::Table header(session, yearHeaders.databaseName(), yearHeaders.tableName());
    header.open();
    header.append();
    header.field("Tipo").setAsString(key.tipo);
    header.field("Folio").setAsFloat(static_cast<double>(key.folio));
    header.field("Fecha").setAsDate(key.fecha);
    header.field("Glosa").setAsString(view.glosa);
    header.field("Centralizacion").setAsBoolean(overwritten && overwritten->centralizacion);
    header.field("FechaIngreso").setAsDate(bd.today());
    header.post();
    bd.audit().grababitacora("Recupera Comprobante " + key.tipo + " " + folioText(key.folio) + " " +
                             common::dateToText(key.fecha));
    transaction.commit();
}

} // namespace tesela::vouchers
