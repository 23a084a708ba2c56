/*
 * Moves a session's aliases to one folder and connects the databases bound to them.
 * pointCompanyAliases has to run before connectCompanyDatabases, which goes by database name and
 * relies on the bindings made there.
 */
#include "store/selection/company_aliases.h"

#include "platform/db/database.h"
#include "platform/db/session.h"
#include "store/catalog/table_catalog.h"

#include <utility>

namespace tesela::store {

namespace {

// RRINVENTARIO has an alias but no row here, so no database is bound to it.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kCompanyDatabases = {{
    {databases::kVentas, "RRVENTAS"},
    {databases::kCompras, "RRCOMPRAS"},
    {databases::kContabAnual, "RRCONTABANUAL"},
    {databases::kContabilidad, "RRCONTAB"},
}};

} // namespace

void pointCompanyAliases(db::Session& session, const std::filesystem::path& companyFolder) {
    for (std::string_view alias : kCompanyAliases) {
        session.deleteAlias(alias);
        session.addAlias(alias, companyFolder);
    }
    for (const auto& [database, alias] : kCompanyDatabases)
        session.defineDatabase(database, alias);
}

void connectCompanyDatabases(db::Session& session) {
    for (const auto& [database, alias] : kCompanyDatabases)
        session.database(database).connect();
}

} // namespace tesela::store
