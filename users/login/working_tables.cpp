/*
 * Points a login's database at its own folder and fills that folder with empty working tables. The
 * alias must be moved first, because recreateWorkingTables creates through the database and so
 * writes wherever it points.
 */
#include "users/login/working_tables.h"

#include "common/core/user_error.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/db/table.h"

#include <exception>

namespace tesela::users {

void pointWorkingAlias(db::Session& session, const std::filesystem::path& folder) {
    try {
        auto& database = session.database(store::databases::kAlias);
        // The database is disconnected while its alias is replaced, and connects last so that it
        // opens on the new folder.
        database.disconnect();
        session.deleteAlias(kWorkingAlias);
        session.addAlias(kWorkingAlias, folder);
        session.defineDatabase(store::databases::kAlias, kWorkingAlias);
        database.connect();
    } catch (const std::exception&) {
        common::raiseUserError("Error en la asignación de ALIAS ");
    }
}

void recreateWorkingTables(db::Session& session) {
    for (store::TableId id : kWorkingTables) {
        const store::TableSpec& entry = store::tableSpec(id);
        db::Table table(session, std::string(store::databases::kAlias), entry.name);
        table.createTable(entry.definition);
    }
}

} // namespace tesela::users
