/*
 * Counts and deletes the documents of a process month that are not centralized, in either book. A
 * single set of SQL fragments selects the headers for the count, the items to delete and the
 * headers to delete, so the three agree on what belongs to the month. The question and the report
 * are built from the counts, one taken beforehand and the other inside the deletion.
 */
#include "taxdocs/month_deletion.h"

#include "common/access/current_user.h"
#include "common/core/month.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "store/audit/audit_log.h"
#include "store/datamodule/data_module.h"
#include "taxdocs/document_sql.h"
#include "taxdocs/document_store.h"

#include <vector>

namespace tesela::taxdocs {

namespace {

// `values` follows the order of the question marks in `condition`; the two must grow together.
struct ScopeSql {
    std::string condition; // on the header table's columns, each led by " AND "
    std::vector<db::Value> values;
};

// The month (and branch) of the headers, their columns named through `table` ("h.").
ScopeSql scopeSql(TaxBook book, const MonthScope& scope, const std::string& table = {}) {
    // The prefix changes only the column names, not the order of the parameters, so values built
    // without it also serve a condition built with "h.".
    ScopeSql s{
        " AND " + table + "AnoProceso = ? AND " + table + "MesProceso = ?",
        {db::Value{static_cast<double>(scope.year)}, db::Value{static_cast<double>(scope.month)}}};
    // A branch given for the purchase book is ignored in the selection.
    if (book == TaxBook::Sales && scope.branch) {
        s.condition += " AND " + table + "Vendedor = ?";
        s.values.emplace_back(*scope.branch);
    }
    return s;
}

// A NULL or zero mark both mean not centralized, the exact complement of the "Procesado > 0"
// counted as kept. The parentheses are essential: without them the OR would escape the month
// condition and match documents of other months.
std::string notCentralized(const std::string& table = {}) {
    return " AND (" + table + "Procesado IS NULL OR " + table + "Procesado <= 0)";
}

int countWhere(db::Connection& c, const std::string& headers, const ScopeSql& scope,
               const std::string& more) {
    // "WHERE 1 = 1" lets every fragment start with " AND ".
    const db::Value v = c.scalar(
        "SELECT COUNT(*) FROM " + headers + " WHERE 1 = 1" + scope.condition + more, scope.values);
    if (const auto* i = std::get_if<std::int64_t>(&v))
        return static_cast<int>(*i);
    return 0;
}

MonthDeletion counted(db::Connection& c, const BookSql& sql, const ScopeSql& scope) {
    // With 12 unmarked headers and 3 marked ones this gives {12, 3}.
    return {countWhere(c, sql.headers, scope, notCentralized()),
            countWhere(c, sql.headers, scope, " AND Procesado > 0")};
}

// The item rows of the headers the deletion takes.
std::string itemsOfDeletedHeaders(TaxBook book, const BookSql& sql, const ScopeSql& scope) {
    std::string match = "h.TipoDocumento = " + sql.items +
                        ".TipoDocumento AND h.Documento = " + sql.items + ".Documento";
    // Purchase numbers are unique only per supplier. Without the Rut, deleting one supplier's
    // invoice would take the items of another's with the same type and number.
    if (book == TaxBook::Purchases)
        match += " AND h.Rut = " + sql.items + ".Rut";
    return "DELETE FROM " + sql.items + " WHERE EXISTS (SELECT 1 FROM " + sql.headers +
           " AS h WHERE " + match + scope.condition + notCentralized("h.") + ")";
}

} // namespace

MonthDeletion countMonthDeletion(store::TBD& bd, TaxBook book, const MonthScope& scope) {
    return counted(documentsConnection(bd, book), bookSql(bd, book), scopeSql(book, scope));
}

MonthDeletion deleteWholeMonth(store::TBD& bd, const common::CurrentUser& user, TaxBook book,
                               const MonthScope& scope) {
    // Both permissions are checked before the database is touched.
    user.requireRight(common::Right::Delete);
    user.require(common::TypeRule::DeleteWholeMonth);
    db::Connection& c = documentsConnection(bd, book);
    const BookSql sql = bookSql(bd, book);
    const ScopeSql where = scopeSql(book, scope);
    MonthDeletion done;
    {
        db::TransactionGuard transaction(c);
        // Counted inside the transaction and before the deletes, so the result describes what this
        // call removes, even if documents changed after the question was shown.
        done = counted(c, sql, where);
        // Items go first: they are found through their headers, and once those are gone the EXISTS
        // would match nothing.
        c.execute(itemsOfDeletedHeaders(book, sql, scopeSql(book, scope, "h.")), where.values);
        c.execute("DELETE FROM " + sql.headers + " WHERE 1 = 1" + where.condition +
                      notCentralized(),
                  where.values);
        std::string text = std::string(book == TaxBook::Sales ? "Elimina Mes Completo VENTAS "
                                                              : "Elimina Mes Completo COMPRAS ") +
                           std::string(common::monthName(scope.month)) + " " +
                           std::to_string(scope.year);
        if (scope.branch)
            text += " Sucursal " + *scope.branch;
        bd.audit().grababitacora(text);
        transaction.commit();
    }
    // Runs after the commit, so the open datasets reload the final state.
    refreshBookDatasets(bd, book);
    return done;
}

std::string monthDeletionQuestion(const MonthDeletion& planned) {
    std::string question =
        "Desea Eliminar los " + std::to_string(planned.deleted) + " documentos del mes ?";
    // With no centralized documents the question stays on one line.
    if (planned.keptCentralized > 0)
        question += "\n(" + std::to_string(planned.keptCentralized) +
                    " documentos centralizados no se eliminan)";
    return question;
}

std::string monthDeletionReport(const MonthDeletion& done) {
    std::string report = "Documentos eliminados : " + std::to_string(done.deleted);
    if (done.keptCentralized > 0)
        report +=
            "\nSe mantienen " + std::to_string(done.keptCentralized) + " documentos centralizados";
    return report;
}

} // namespace tesela::taxdocs
