/*
 * Runs one SELECT over the company register and copies the rows into plain structs, so the result
 * outlives the query.
 */
#include "store/selection/company_search.h"

#include "platform/db/dialect.h"
#include "platform/db/filter_case_fold.h"
#include "platform/db/query.h"
#include "store/catalog/table_catalog.h"

namespace tesela::store {

std::vector<CompanyListing> searchCompanies(db::Session& session, std::string_view filter) {
    db::Query query(session, std::string(databases::kEmpresas));
    const std::string typed = db::filter::foldCaseSql(":filtro");
    // Takes column names from the literals below only, since the name is pasted into the SQL text.
    // Both sides are folded alike; "sur" is found in "Comercial Sur" at position 11, so the row
    // passes.
    auto holdsTyped = [&](const char* column) {
        return db::positionSql(db::filter::foldCaseSql("\"" + std::string(column) + "\""), typed) +
               " > 0";
    };
    // The short name is what the list shows, so it is searched as well as the legal name.
    query.setSql("SELECT \"Rut\", \"Empresa\", \"Nombre\", \"Alias\" FROM \"Empresas\" "
                 "WHERE :filtro = '' OR " +
                 holdsTyped("Empresa") + " OR " + holdsTyped("Nombre") +
                 " ORDER BY \"Nombre\", \"Rut\"");
    // One binding by name serves all three uses of :filtro, the test for an empty filter included.
    query.setParam("filtro", db::Value{std::string(filter)});
    query.open();
    std::vector<CompanyListing> companies;
    for (query.first(); !query.eof(); query.next())
        companies.push_back({query.field("Rut").asString(), query.field("Empresa").asString(),
                             query.field("Nombre").asString(), query.field("Alias").asString()});
    query.close();
    return companies;
}

} // namespace tesela::store
