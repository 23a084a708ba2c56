/*
 * Copies, moves and appends tables between folders, each folder being a database addressed by its
 * normalized path. The three operations check their source first through requireSource, and
 * copyTable and appendTable then compare folders with sameFolder before any row is written. The
 * rows themselves go through db::batchAppend. moveTable is copyTable followed by a drop of the
 * source.
 */
#include "output/query/table_transfer.h"

#include "common/core/user_error.h"
#include "output/query/query_messages.h"
#include "platform/db/batch_move.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/db/session.h"
#include "platform/db/table.h"

#include <system_error>

namespace tesela::output::query {

namespace fs = std::filesystem;

namespace {

// weakly_canonical also takes a path whose last parts do not exist. On an error the path is tidied
// as text alone: "/a/./b/../c" gives "/a/c".
fs::path normalFolder(const fs::path& folder) {
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(folder, ec);
    return ec ? folder.lexically_normal() : canonical;
}

void requireFolder(const fs::path& folder) {
    std::error_code ec;
    // With an error code, is_directory answers false instead of throwing, so an unreachable folder
    // gets this same message.
    if (folder.empty() || !folder.is_absolute() || !fs::is_directory(folder, ec))
        common::raiseUserError("No existe la carpeta " + folder.string());
}

void requireSource(db::Session& session, const TableLocation& from) {
    requireFolder(from.folder);
    if (!tableExistsAt(session, from))
        common::raiseUserError("No existe la tabla " + from.table + " en " + from.folder.string());
}

std::string databaseOf(const TableLocation& where) {
    return normalFolder(where.folder).string();
}

} // namespace

bool sameFolder(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    // equivalent reports an error when a path does not exist. The normalized paths then decide.
    if (fs::equivalent(a, b, ec))
        return true;
    return normalFolder(a) == normalFolder(b);
}

bool tableExistsAt(db::Session& session, const TableLocation& where) {
    if (where.table.empty())
        return false;
    db::Table table(session, databaseOf(where), where.table);
    return table.exists();
}

long long copyTable(db::Session& session, const TableLocation& from, const TableLocation& to) {
    if (to.table.empty())
        common::raiseUserError("Indique el nombre de la tabla de destino");
    requireSource(session, from);
    requireFolder(to.folder);
    if (sameFolder(from.folder, to.folder))
        common::raiseUserError(std::string(kCopyOntoCompanyRefused));

    db::Table source(session, databaseOf(from), from.table);
    db::TableDef definition = source.definition();
    db::Table target(session, databaseOf(to), to.table);
    // One transaction on the destination: its old table stays until every row is copied.
    auto destination = session.connectionFor(normalFolder(to.folder));
    // Leaving before commit(), by an exception from createTable or batchAppend, rolls the
    // destination back.
    db::TransactionGuard transaction(*destination);
    target.createTable(definition);
    long long rows = db::batchAppend(source, target);
    transaction.commit();
    return rows;
}

long long moveTable(db::Session& session, const TableLocation& from, const TableLocation& to) {
    long long rows = copyTable(session, from, to);
    db::Table source(session, databaseOf(from), from.table);
    // Reached only when copyTable returned, hence after its commit; a refused or failed copy
    // throws and the source stays.
    source.dropTable();
    return rows;
}

long long appendTable(db::Session& session, const TableLocation& from, db::Table& target) {
    requireSource(session, from);
    const fs::path targetFolder = target.connection().folder();
    // Both must match: another table of the same folder is a valid source.
    if (sameFolder(from.folder, targetFolder) && db::sameName(from.table, target.tableName()))
        common::raiseUserError(std::string(kImportFromItselfRefused));
    db::Table source(session, databaseOf(from), from.table);
    return db::batchAppend(source, target);
}

} // namespace tesela::output::query
