/*
 * Stops a file-based tool when the data lives on the PostgreSQL server: the given tool name opens
 * the Spanish message, and with SQLite storage the call simply returns.
 */
#include "maintenance/file_storage_only.h"

#include "common/core/user_error.h"
#include "platform/db/storage.h"

#include <string>

namespace tesela::maintenance {

void requireFileStorage(std::string_view tool) {
    if (!db::onPostgres())
        return;
    common::raiseUserError(std::string(tool) +
                           " trabaja sobre los archivos SQLite de la instalación. Con los datos "
                           "en el servidor PostgreSQL, respalde el servidor (pg_dump) o lleve la "
                           "instalación a SQLite con tesela-cli migra --a sqlite.");
}

} // namespace tesela::maintenance
