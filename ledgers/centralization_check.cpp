/*
 * Answers whether one of four document tables holds an unprocessed row for a year and month,
 * asking one table at a time and stopping at the first that does.
 */
#include "ledgers/centralization_check.h"

#include "ledgers/year_tables.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "store/catalog/table_catalog.h"

namespace tesela::ledgers {

namespace {

bool pendingIn(db::Session& session, store::TableId id, int year, int month) {
    const store::TableSpec& entry = store::tableSpec(id);
    const std::string name = store::storedTableName(entry);
    // Checked before the query is prepared, because a SELECT on a table that does not exist would
    // fail instead of giving no rows.
    if (!db::Table(session, entry.databaseName, name).exists())
        return false;
    // NULL needs its own test, since Procesado = 0 is not true for a NULL mark. One row settles
    // the answer, hence LIMIT 1.
    db::Statement st = session.database(entry.databaseName)
                           .connection()
                           .prepare("SELECT 1 FROM \"" + name +
                                    "\" WHERE AnoProceso = :ano AND MesProceso = :mes AND "
                                    "(Procesado = 0 OR Procesado IS NULL) LIMIT 1");
    bindNamed(st, "ano", db::Value{static_cast<double>(year)});
    bindNamed(st, "mes", db::Value{static_cast<double>(month)});
    return st.step();
}

} // namespace

bool documentsAwaitingCentralization(db::Session& session, int year, int month) {
    for (store::TableId id : {store::TableId::FacVentas, store::TableId::facCompras,
                              store::TableId::bolhonorarios, store::TableId::BolVentas})
        if (pendingIn(session, id, year, month))
            return true;
    return false;
}

} // namespace tesela::ledgers
