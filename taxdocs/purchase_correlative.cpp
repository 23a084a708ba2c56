/*
 * Gives purchase documents their running number within a process month, either the next free one
 * for a new document or a complete renumbering of the month. Both work on the `Correlativo` column
 * of the purchase headers. The next number is derived from the stored maximum, while the
 * renumbering walks the sorted documents with a counter.
 */
#include "taxdocs/purchase_correlative.h"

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

// MAX over no rows is NULL, which becomes 0 here and makes the first number of a month 1.
double numberOf(const db::Value& value) {
    if (const auto* d = std::get_if<double>(&value))
        return *d;
    if (const auto* i = std::get_if<std::int64_t>(&value))
        return static_cast<double>(*i);
    return 0;
}

} // namespace

double nextCorrelative(db::Connection& connection, const BookSql& sql, std::string_view type,
                       int year, int month) {
    // The maximum is used, not the count: with 1, 2 and 5 stored the next number is 6, and gaps
    // are not filled.
    const std::string monthQuery =
        "SELECT MAX(Correlativo) FROM " + sql.headers + " WHERE AnoProceso = ? AND MesProceso = ?";
    std::vector<db::Value> params = {db::Value{static_cast<double>(year)},
                                     db::Value{static_cast<double>(month)}};
    std::string condition;
    // The prefix test picks the documents that share a sequence, and the bound text must have the
    // length given to substr. If the "F" types together reach 7, a new document of any "F" type
    // gets 8.
    if (type.starts_with("F")) {
        condition = " AND substr(TipoDocumento, 1, 1) = ?";
        params.emplace_back(std::string("F"));
    } else if (type.starts_with("NC")) {
        condition = " AND substr(TipoDocumento, 1, 2) = ?";
        params.emplace_back(std::string("NC"));
    } else {
        condition = " AND TipoDocumento = ?";
        params.emplace_back(std::string(type));
    }
    return numberOf(connection.scalar(monthQuery + condition, params)) + 1;
}

double nextCorrelative(store::TBD& bd, std::string_view type, int year, int month) {
    return nextCorrelative(documentsConnection(bd, TaxBook::Purchases),
                           bookSql(bd, TaxBook::Purchases), type, year, month);
}

int reassignCorrelatives(store::TBD& bd, const common::CurrentUser& user, int year, int month) {
    user.requireRight(common::Right::Modify);
    user.require(common::TypeRule::ReassignSequence);
    db::Connection& c = documentsConnection(bd, TaxBook::Purchases);
    const BookSql sql = bookSql(bd, TaxBook::Purchases);
    int renumbered = 0;
    {
        db::TransactionGuard transaction(c);
        struct Key {
            db::Value rut, tipo, numero;
        };
        // The keys are gathered first, and the inner block ends the SELECT before the updates
        // begin, so rows are not changed under an open cursor on the same table.
        std::vector<Key> keys;
        {
            db::Statement st =
                c.prepare("SELECT Rut, TipoDocumento, Documento FROM " + sql.headers +
                          " WHERE MesProceso = ? AND AnoProceso = ? ORDER BY "
                          "TipoDocumento, Fecha, Rut, Documento");
            // The month is bound before the year here, following this query's text;
            // nextCorrelative has them the other way round.
            st.bindAll(
                {db::Value{static_cast<double>(month)}, db::Value{static_cast<double>(year)}});
            while (st.step())
                keys.push_back({st.column(0), st.column(1), st.column(2)});
        }
        double counter = 1;
        std::optional<db::Value> previousType;
        for (const Key& key : keys) {
            // The reset needs equal types next to each other, which the ORDER BY ensures. It
            // compares the whole type, not the "F" or "NC" prefix: three documents of one "F" type
            // and two of another get 1, 2, 3, 1, 2, after which nextCorrelative returns 4 for
            // either.
            if (previousType && *previousType != key.tipo)
                counter = 1;
            previousType = key.tipo;
            // Rut, type and number together identify a purchase document.
            c.execute(
                "UPDATE " + sql.headers +
                    " SET Correlativo = ? WHERE Rut = ? AND TipoDocumento = ? AND Documento = ?",
                {db::Value{counter}, key.rut, key.tipo, key.numero});
            counter += 1;
            ++renumbered;
        }
        bd.audit().grababitacora("Reasigna Correlativo Compras " +
                                 std::string(common::monthName(month)) + " " +
                                 std::to_string(year));
        transaction.commit();
    }
    refreshBookDatasets(bd, TaxBook::Purchases);
    return renumbered;
}

} // namespace tesela::taxdocs
