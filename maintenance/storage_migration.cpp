/*
 * Carries the tables of an installation from one storage engine to the other and proves each copy
 * by reading it back. migrateStorage finds the folders that hold tables, makes its refusals before
 * anything is written, then gives each folder to migrateFolder, which replaces the destination's
 * tables inside one transaction. copyTable hashes the rows as it reads them, writes them in
 * batches through RowWriter and hashes the destination's rows; a difference raises an error before
 * the commit. folderDigest computes the same counts and checksums without copying, so two storages
 * can be compared later.
 */
#include "maintenance/storage_migration.h"

#include "common/core/user_error.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/db/error.h"
#include "platform/db/folder_storage.h"
#include "platform/db/session.h"
#include "platform/db/sql_text.h"
#include "platform/db/table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace tesela::maintenance {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSequences = "tesela_sequences";

// Rows in one INSERT: few round trips to a server, well under both engines' parameter limits.
constexpr std::size_t kRowsPerInsert = 200;
constexpr std::size_t kParametersPerInsert = 30000;

// A value as both engines give it back: numbers by their value (SQLite may keep a whole
// amount of a REAL column as an integer), texts byte for byte.
void addToChecksum(std::uint64_t& hash, const db::Value& value) {
    // The closing 0xff marks where a piece ends. It does not occur in UTF-8, so "ab" followed by
    // "c" hashes differently from "a" followed by "bc".
    auto mix = [&hash](std::string_view bytes) {
        for (unsigned char c : bytes) {
            hash ^= c;
            hash *= 1099511628211ULL;
        }
        hash ^= 0xff;
        hash *= 1099511628211ULL;
    };
    if (db::isNull(value)) {
        // The letter keeps the kinds apart: a null differs from an empty text, and the text "5"
        // from the number 5.
        mix("N");
    } else if (const auto* text = std::get_if<std::string>(&value)) {
        mix("T");
        mix(*text);
    } else {
        // Whole numbers go through double as well, so 5 and 5.0 both print as "5" and hash alike.
        // Seventeen significant digits are enough to tell any two doubles apart.
        const double number = std::holds_alternative<double>(value)
                                  ? std::get<double>(value)
                                  : static_cast<double>(std::get<std::int64_t>(value));
        char digits[40];
        std::snprintf(digits, sizeof digits, "%.17g", number);
        mix("F");
        mix(digits);
    }
}

// Both the SELECT and the INSERT take their columns from here, in definition order, which is why
// values can be bound by position.
std::string columnList(const db::TableDef& def) {
    std::string list;
    for (const auto& field : def.fields)
        list += (list.empty() ? "" : ", ") + db::quoteIdentifier(field.name);
    return list;
}

// The rows in the order they were written, so row ids (and the walks that break ties by them)
// keep their order on the destination.
std::string orderedSelect(const std::string& table, const db::TableDef& def) {
    return "SELECT " + columnList(def) + " FROM " + db::quoteIdentifier(table) + " ORDER BY rowid";
}

// Read and written sides start from the same value, so two empty tables compare equal. Each value
// is mixed into the running hash, so the order of rows and columns counts too.
struct Copied {
    std::int64_t rows = 0;
    std::uint64_t checksum = 1469598103934665603ULL;
};

Copied checksumOf(db::Connection& connection, const std::string& sql, std::size_t columns) {
    Copied seen;
    db::Statement rows = connection.prepare(sql);
    db::Value value;
    while (rows.step()) {
        ++seen.rows;
        for (std::size_t i = 0; i < columns; ++i) {
            rows.readColumn(static_cast<int>(i), value);
            addToChecksum(seen.checksum, value);
        }
    }
    return seen;
}

// Gathers rows in one flat list of values and writes them as multi-row INSERTs. setColumns must be
// called before the first flush. The destructor writes nothing, so the caller ends with flush: 450
// rows of ten columns go out as 200 and 200 from add, and the last 50 from that call.
class RowWriter {
public:
    RowWriter(db::Connection& to, const std::string& table, std::size_t columns)
        : to_(to), table_(table), columns_(columns),
          perInsert_(std::max<std::size_t>(
              1,
              std::min(kRowsPerInsert, kParametersPerInsert / std::max<std::size_t>(1, columns)))) {
    }

    void setColumns(std::string list) { list_ = std::move(list); }

    void add(std::vector<db::Value> row) {
        for (auto& value : row)
            pending_.push_back(std::move(value));
        if (pending_.size() / columns_ >= perInsert_)
            flush();
    }

    void flush() {
        const std::size_t rows = pending_.size() / columns_;
        if (rows == 0)
            return;
        // Three rows of two columns give VALUES (?, ?), (?, ?), (?, ?), filled in order from the
        // flat list.
        std::string one = "(";
        for (std::size_t i = 0; i < columns_; ++i)
            one += i ? ", ?" : "?";
        one += ")";
        std::string sql = "INSERT INTO " + db::quoteIdentifier(table_) + " (" + list_ + ") VALUES ";
        for (std::size_t r = 0; r < rows; ++r)
            sql += (r ? ", " : "") + one;
        db::Statement insert = to_.prepare(sql);
        insert.bindAll(pending_);
        insert.step();
        pending_.clear();
    }

private:
    db::Connection& to_;
    std::string table_;
    std::size_t columns_;
    std::size_t perInsert_;
    std::string list_;
    std::vector<db::Value> pending_;
};

// The destination table is created from the definition read at the source, and one SELECT text
// serves both sides, so the two checksums cover the same columns in the same order. The caller
// must hold the transaction on the destination, because nothing is undone here when the comparison
// fails.
TableMigration copyTable(db::Session& from, db::Session& to, const fs::path& folder,
                         const std::string& name) {
    db::Table source(from, folder.string(), name);
    const db::TableDef def = source.definition();
    db::Table target(to, folder.string(), name);
    target.createTable(def);
    db::Connection& in = source.connection();
    db::Connection& out = target.connection();
    const std::string select = orderedSelect(name, def);
    const std::size_t columns = def.fields.size();
    RowWriter writer(out, name, columns);
    writer.setColumns(columnList(def));
    Copied read;
    {
        db::Statement rows = in.prepare(select);
        while (rows.step()) {
            std::vector<db::Value> row(columns);
            for (std::size_t i = 0; i < columns; ++i) {
                rows.readColumn(static_cast<int>(i), row[i]);
                // Hashed before the row is moved into the writer, so the checksum describes what
                // was read and not what was sent.
                addToChecksum(read.checksum, row[i]);
            }
            ++read.rows;
            writer.add(std::move(row));
        }
    }
    // Without this the last partial batch would be missing when the rows are counted.
    writer.flush();
    const Copied written = checksumOf(out, select, columns);
    if (written.rows != read.rows || written.checksum != read.checksum)
        common::raiseUserError("La tabla " + name + " de " + folder.string() +
                               " no quedó igual en el destino (" + std::to_string(read.rows) +
                               " registros leídos, " + std::to_string(written.rows) + " escritos)");
    return {name, read.rows, read.checksum};
}

// The counters of the automatic fields go with their tables.
void copySequences(db::Connection& in, db::Connection& out) {
    // Emptied first, so the destination ends with the source's counters and no others.
    out.execute(std::string("DELETE FROM ") + kSequences);
    db::Statement rows = in.prepare(std::string("SELECT tbl, fld, last FROM ") + kSequences);
    while (rows.step())
        out.execute(std::string("INSERT INTO ") + kSequences + " (tbl, fld, last) VALUES (?, ?, ?)",
                    {rows.column(0), rows.column(1), rows.column(2)});
}

// One folder is the unit of work: dropping, copying, checking and the counters share a
// transaction, and the commit comes last, so an error on the way leaves it uncommitted.
FolderMigration migrateFolder(const StorageMigrationRequest& request, const fs::path& folder) {
    db::Session from;
    from.useStorage(request.from);
    db::Session to;
    to.useStorage(request.to);
    auto in = from.connectionFor(folder);
    auto out = to.connectionFor(folder);
    FolderMigration moved{folder, {}};
    db::TransactionGuard transaction(*out);
    // Tables the destination has beyond the source's go too: the folder ends as the source.
    for (const auto& stale : db::storedTableNames(*out))
        out->execute("DROP TABLE " + db::quoteIdentifier(stale));
    // Held from the first table to the counters, so they are read as one state of the source even
    // if someone is working in it.
    db::ReadTransaction snapshot(*in);
    for (const auto& name : db::storedTableNames(*in)) {
        try {
            moved.tables.push_back(copyTable(from, to, folder, name));
        } catch (const db::EngineError& error) {
            // Adds the table and folder, which the engine's own message may not name.
            common::raiseUserError("No se pudo copiar la tabla " + name + " de " + folder.string() +
                                   ": " + error.what());
        }
    }
    copySequences(*in, *out);
    transaction.commit();
    return moved;
}

void walk(const fs::path& root, const db::StorageSettings& settings, std::set<fs::path>& found) {
    std::error_code error;
    if (!fs::is_directory(root, error))
        return;
    // The iterator below visits only what lies inside the root, so the root itself is tested here.
    if (db::folderHasStorage(root, settings))
        found.insert(root.lexically_normal());
    for (fs::recursive_directory_iterator it(root, fs::directory_options::none, error), end;
         !error && it != end; it.increment(error)) {
        std::error_code ignored;
        // is_directory follows links, so without this test a linked folder would be recorded under
        // a second path.
        if (it->is_symlink(ignored)) {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_directory(ignored) && db::folderHasStorage(it->path(), settings))
            found.insert(it->path().lexically_normal());
    }
}

} // namespace

// Uses the SELECT and hash of the migration, so an unchanged table gives the same count and
// checksum on either engine. The read transaction keeps the tables of the digest to one moment.
std::vector<TableMigration> folderDigest(const fs::path& folder,
                                         const db::StorageSettings& settings) {
    db::Session session;
    session.useStorage(settings);
    auto connection = session.connectionFor(folder);
    db::ReadTransaction snapshot(*connection);
    std::vector<TableMigration> digest;
    for (const auto& name : db::storedTableNames(*connection)) {
        db::Table table(session, folder.string(), name);
        const db::TableDef def = table.definition();
        const Copied seen = checksumOf(*connection, orderedSelect(name, def), def.fields.size());
        digest.push_back({name, seen.rows, seen.checksum});
    }
    return digest;
}

std::vector<fs::path> foldersWithTables(const fs::path& dataRoot, const fs::path& companiesRoot,
                                        const db::StorageSettings& settings) {
    // A set, because the companies' root may lie inside the data root: a folder met twice is kept
    // once, and the result comes out sorted by path.
    std::set<fs::path> found;
    walk(dataRoot, settings, found);
    if (!companiesRoot.empty())
        walk(companiesRoot, settings, found);
    return {found.begin(), found.end()};
}

std::vector<FolderMigration> migrateStorage(const StorageMigrationRequest& request) {
    if (request.from.engine == request.to.engine)
        common::raiseUserError("La instalación ya está en ese motor de datos");
    const auto folders = foldersWithTables(request.dataRoot, request.companiesRoot, request.from);
    if (folders.empty())
        common::raiseUserError("No hay tablas que copiar en " + request.dataRoot.string());
    // All folders are tested before the first is copied, so a refusal over the last one leaves the
    // destination untouched.
    if (!request.replace)
        for (const auto& folder : folders)
            if (db::folderHasStorage(folder, request.to))
                common::raiseUserError("El destino ya tiene tablas de " + folder.string() +
                                       ": confirme que se reemplazan");
    std::vector<FolderMigration> moved;
    // Each folder commits by itself. If the third fails, the first two stay migrated and the error
    // goes to the caller in place of the list.
    for (const auto& folder : folders) {
        if (request.progress)
            request.progress(folder);
        moved.push_back(migrateFolder(request, folder));
    }
    return moved;
}

} // namespace tesela::maintenance
