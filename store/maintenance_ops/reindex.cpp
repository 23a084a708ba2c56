/*
 * Rebuilds the indexes of stored tables one at a time and turns what goes wrong into a reason
 * text. reindexTickedTables closes the company, then runs reindexTable for each ticked table,
 * which tells the listener its progress and returns a failure instead of passing on the exception
 * of the open or the rebuild. A failed table therefore does not stop the next ones. The listener's
 * callbacks may be left empty, so each is tested before its call.
 */
#include "store/maintenance_ops/reindex.h"

#include "common/config/program_state.h"
#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "store/catalog/table_catalog.h"
#include "store/catalog/table_maintenance.h"
#include "store/datamodule/data_module.h"
#include "store/maintenance_ops/maintenance_steps.h"

namespace tesela::store {

namespace {

void tell(const std::function<void(const std::string&)>& sink, const std::string& text) {
    if (sink)
        sink(text);
}

// Builds the failure once, so the listener and the caller get the same table name and reason.
ReindexFailure failure(const std::string& table, ReindexStep step, const std::exception& error,
                       const ReindexListener& listener) {
    ReindexFailure result{table, reindexFailureReason(step, error)};
    if (listener.failed)
        listener.failed(result);
    return result;
}

} // namespace

std::string reindexFailureReason(ReindexStep step, const std::exception& error) {
    // The step decides before the error type does: whatever stopped the opening, even a lock,
    // gives kNotOpened.
    if (step == ReindexStep::Open)
        return std::string(reindex_reason::kNotOpened);
    // From here on the table had opened. An exception that is not an EngineError, such as
    // std::bad_alloc, has no kind to look at and counts as unexpected.
    const auto* engine = dynamic_cast<const db::EngineError*>(&error);
    if (engine == nullptr)
        return std::string(reindex_reason::kUnexpected);
    switch (engine->kind()) {
    case db::EngineError::Kind::Locked:
        return std::string(reindex_reason::kSharedMode);
    case db::EngineError::Kind::NotFound:
        return std::string(reindex_reason::kNotOpened);
    case db::EngineError::Kind::State:
        return std::string(reindex_reason::kInvalidHandle);
    default:
        return std::string(reindex_reason::kUnexpected);
    }
}

std::string reindexFailureMessage(std::string_view table, std::string_view reason) {
    return "Incapaz de reconstruir índices para " + std::string(table) +
           "\n\nRazón: " + std::string(reason);
}

std::string openingStatus(std::string_view table) {
    return "Abriendo " + std::string(table) + "...";
}

std::string regeneratingStatus(std::string_view table, std::int64_t records) {
    return "Regenerando índices para " + std::string(table) + "...   " +
           "Número de Registros : " + std::to_string(records);
}

std::optional<ReindexFailure> reindexTable(db::Session& session, const std::string& databaseName,
                                           const std::string& tableName,
                                           const ReindexListener& listener) {
    tell(listener.status, openingStatus(tableName));
    db::Table table(session, databaseName, tableName);
    // Two try blocks keep the steps apart, because the same error reads differently in each:
    // Locked gives kNotOpened here and kSharedMode below.
    try {
        table.open();
    } catch (const std::exception& error) {
        return failure(tableName, ReindexStep::Open, error, listener);
    }
    try {
        // An error while counting the records or closing the table is reported as a Regenerate
        // failure too.
        tell(listener.status, regeneratingStatus(tableName, table.recordCount()));
        table.regenerateIndexes();
        table.close();
    } catch (const std::exception& error) {
        return failure(tableName, ReindexStep::Regenerate, error, listener);
    }
    return std::nullopt;
}

std::vector<ReindexFailure> reindexTickedTables(TBD& bd, TableMaintenance& maintenance,
                                                const std::set<TableId>& ticked,
                                                const ReindexListener& listener) {
    std::vector<ReindexFailure> failures;
    // Read before closeCompany, so the year does not depend on what closing does to the state.
    const int year = bd.state().process.year();
    bd.closeCompany();
    // Built after the close and alive until the function ends, so the company tables come back on
    // a normal return and on an exception alike.
    CompanyReopener reopener(bd, maintenance);
    // The fixed order drives the loop and the set only filters it, since a std::set would give the
    // tables in the order of their id values.
    for (TableId id : tickedCreationOrder()) {
        if (!ticked.contains(id))
            continue;
        const TableSpec& entry = tableSpec(id);
        const std::string name =
            storedTableName(entry, entry.perYear ? std::optional<int>(year) : std::nullopt);
        if (auto failed =
                reindexTable(bd.session(), maintenance.databaseNameOf(id), name, listener))
            failures.push_back(std::move(*failed));
        // Called after a failure as well, so progress advances once per ticked table handled.
        if (listener.tableDone)
            listener.tableDone();
    }
    return failures;
}

} // namespace tesela::store
