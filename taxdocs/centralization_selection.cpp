/*
 * Writes the `Considerar` mark straight to the header table, for one document by key or for a
 * whole month at once. No state is kept between calls: a selective run or verification started
 * later reads the marks back from the table.
 */
#include "taxdocs/centralization_selection.h"

#include "platform/db/connection.h"
#include "store/datamodule/data_module.h"
#include "taxdocs/document_store.h"

namespace tesela::taxdocs {

namespace {

db::Value markValue(bool considered) {
    return considered ? db::Value{std::string("S")} : db::Value{std::string()};
}

} // namespace

void setConsidered(store::TBD& bd, CentralizedBook book, const std::vector<db::Value>& key,
                   bool considered) {
    std::string where;
    for (const std::string& field : keyFieldsOf(book))
        where += (where.empty() ? " WHERE " : " AND ") + field + " = ?";
    // The mark goes first because the SET placeholder precedes those of the key, which must come
    // in keyFieldsOf order.
    std::vector<db::Value> values = {markValue(considered)};
    values.insert(values.end(), key.begin(), key.end());
    db::Connection& c = documentsConnection(bd, TaxBook::Sales);
    c.execute("UPDATE " + headerTableOf(bd, book) + " SET Considerar = ?" + where, values);
}

int setAllConsidered(store::TBD& bd, CentralizedBook book, int year, int month, bool considered) {
    std::string types;
    std::vector<db::Value> values = {markValue(considered), db::Value{static_cast<double>(year)},
                                     db::Value{static_cast<double>(month)}};
    for (std::string_view type : selectiveTypes(book)) {
        types += types.empty() ? "?" : ", ?";
        values.emplace_back(std::string(type));
    }
    db::Connection& c = documentsConnection(bd, TaxBook::Sales);
    // Documents already centralized keep their mark, since only pending ones are updated.
    c.execute("UPDATE " + headerTableOf(bd, book) +
                  " SET Considerar = ? WHERE AnoProceso = ? AND MesProceso = ? AND "
                  "coalesce(Procesado, 0) <= 0 AND TipoDocumento IN (" +
                  types + ")",
              values);
    return static_cast<int>(c.changesOfLastStatement());
}

} // namespace tesela::taxdocs
