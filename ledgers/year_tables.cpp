/*
 * Turns a year into the table names and the connection the ledger SQL works with, and binds values
 * to that SQL by parameter name.
 */
#include "ledgers/year_tables.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "store/catalog/table_catalog.h"

#include <stdexcept>

namespace tesela::ledgers {

namespace {

std::string quoted(store::TableId id, int year) {
    return "\"" + store::storedTableName(store::tableSpec(id), year) + "\"";
}

} // namespace

YearTables yearTables(db::Session& session, int year) {
    const store::TableSpec& chart = store::tableSpec(store::TableId::ctas);
    // All three tables are reached through the connection of the chart's database. The result
    // holds a reference to it, so it must not outlive that connection.
    return YearTables{session.database(chart.databaseName).connection(), year,
                      quoted(store::TableId::ctas, year), quoted(store::TableId::comd, year),
                      quoted(store::TableId::comc, year)};
}

bool chartExists(db::Session& session, int year) {
    const store::TableSpec& chart = store::tableSpec(store::TableId::ctas);
    db::Table table(session, chart.databaseName, store::storedTableName(chart, year));
    return table.exists();
}

void bindNamed(db::Statement& statement, std::string_view name, const db::Value& value) {
    const int index = statement.bindParameterIndex(name);
    // A misspelt name stops here with the SQL in the message, instead of running the statement
    // with a parameter left unbound.
    if (index < 0)
        throw std::logic_error("no parameter :" + std::string(name) + " in " + statement.sql());
    statement.bind(index, value);
}

} // namespace tesela::ledgers
