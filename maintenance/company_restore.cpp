/*
 * Rebuilds a company's database from a backup and puts it in place of the present one.
 * restoreCompany first copies the company aside, then fills a new database in a staging folder,
 * table by table, from the backup or, for kept tables and years the backup lacks, from the company
 * itself. Until the new file has been counted and checked, the company's own file is only read, so
 * a failure up to then just discards the staging folder. Only after that is the company closed,
 * its file released and the new one renamed over it, followed by the settings. NewDatabase owns
 * the staging file, and the TableSource list built at the start drives creating, filling and error
 * reporting.
 */
#include "maintenance/company_restore.h"

#include "common/core/user_error.h"
#include "maintenance/company_backup.h"
#include "maintenance/database_file_backup.h"
#include "maintenance/file_storage_only.h"
#include "maintenance/foreign_database.h"
#include "maintenance/row_copy.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/exclusive_use.h"
#include "platform/db/session.h"
#include "platform/db/sql_text.h"
#include "platform/db/table.h"
#include "store/catalog/table_catalog.h"
#include "store/parameters/empresa_ini.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fmt/format.h>
#include <map>
#include <optional>
#include <set>
#include <sqlite3.h>

namespace tesela::maintenance {

namespace fs = std::filesystem;
using store::TableId;

namespace {

constexpr std::string_view kStagingAlias = "RRRECUPERA";
// Marks a copy that is still being written. The suffix goes away with the final rename, and
// listBackupFolders skips names that end with it.
constexpr std::string_view kNewSuffix = ".nuevo";

// The message promises that the company is unchanged, so this may be called only before the new
// database is renamed in.
[[noreturn]] void refuse(const std::string& why) {
    common::raiseUserError("No se recupera el respaldo: " + why +
                           ". La empresa queda como estaba.");
}

// A path that ends in a separator has an empty filename even after normalizing: "/data/Uno/" needs
// the step up to the parent to give "Uno", the same as "/data/Uno".
fs::path folderNameOf(const fs::path& folder) {
    fs::path normal = folder.lexically_normal();
    if (normal.filename().empty())
        normal = normal.parent_path();
    return normal.filename();
}

void say(const RestoreHooks& hooks, const std::string& line) {
    if (hooks.log)
        hooks.log(line);
}

void reach(const RestoreHooks& hooks, std::string_view checkpoint) {
    if (hooks.checkpoint)
        hooks.checkpoint(checkpoint);
}

// The company's present database and settings, in a folder of their own under its backups,
// written whole under a temporary name first.
fs::path copyBeforeRestore(const RestoreRequest& request) {
    const fs::path backups =
        request.companiesRoot / kBackupFolderName / folderNameOf(request.companyFolder);
    const fs::path target = backups / preRestoreFolderName();
    const fs::path fresh = target.string() + std::string(kNewSuffix);
    std::error_code ec;
    // An error here is not looked at, because create_directories sets ec again and its result is
    // the one that counts.
    fs::remove_all(fresh, ec);
    fs::create_directories(fresh, ec);
    if (ec)
        common::raiseUserError("No se pudo crear el directorio " + fresh.string());
    try {
        // The database goes through backupDatabaseFile and not a plain file copy, since the
        // company may still be open at this point. The settings are an ordinary file and may be
        // absent.
        backupDatabaseFile(request.companyFolder / db::Connection::kFileName,
                           fresh / db::Connection::kFileName);
        const fs::path settings = store::empresaIniOf(request.companyFolder);
        if (fs::exists(settings))
            fs::copy_file(settings, fresh / settings.filename(),
                          fs::copy_options::overwrite_existing);
        syncFolder(fresh);
        // A folder cannot be renamed over one that has content. The name goes down to the second,
        // so a target that already exists comes from a copy made within the same second.
        fs::remove_all(target, ec);
        fs::rename(fresh, target);
        syncFolder(backups);
    } catch (const std::exception& error) {
        // Uses the error code form so that a failed cleanup cannot replace the error being
        // reported.
        fs::remove_all(fresh, ec);
        refuse(std::string("no se pudo copiar la empresa antes de recuperar (") + error.what() +
               ")");
    }
    return target;
}

// What one table of the new database is filled from.
struct TableSource {
    // Entry and source are borrowed: the backup and the company connection must stay open for as
    // long as the list is used.
    const store::TableSpec* entry;
    // Empty for tables that exist once per company; otherwise the year that goes into the stored
    // name.
    std::optional<int> year;
    sqlite3* source; // the backup, or the company for its years the backup lacks
    // Decides which name the table is looked up under in its source, whether it is logged, and
    // whether request.failureOf words the error.
    bool fromBackup;
};

// The staging database. The order is create for every table, then fill, buildIndexes, commit by
// the caller, and finish; after finish the connection is gone and only the file remains. It keeps
// a reference to the request, which must outlive it.
class NewDatabase {
public:
    NewDatabase(const RestoreRequest& request, fs::path folder)
        : request_(request), folder_(std::move(folder)) {
        std::error_code ec;
        // The staging folder has a fixed name, so a restore that was cut short may have left one
        // behind. Its rows must not mix with the new ones.
        fs::remove_all(folder_, ec);
        fs::create_directories(folder_, ec);
        if (ec)
            common::raiseUserError("No se pudo crear el directorio " + folder_.string());
        session_ = std::make_unique<db::Session>();
        session_->addAlias(kStagingAlias, folder_);
        // Every database name leads to the same staging folder, so code that asks for a table by
        // its usual database name still writes into the one new file.
        for (std::string_view name : {store::databases::kEmpresas, store::databases::kContabilidad,
                                      store::databases::kContabAnual, store::databases::kVentas,
                                      store::databases::kCompras, store::databases::kAlias})
            session_->defineDatabase(name, kStagingAlias);
        connection_ = session_->connectionFor(folder_);
        // A crash or a failure leaves a staging file that is thrown away: no journal and no
        // waits for the disk while it is built, one fsync of the whole file before it is
        // renamed in.
        connection_->execute("PRAGMA journal_mode=OFF");
        // With the journal off SQLite cannot roll back, so after a failure this file is of no use
        // and has to be deleted, as restoreCompany does.
        connection_->execute("PRAGMA synchronous=OFF");
        // A negative size is in KiB: 65536 KiB is a page cache of 64 MiB.
        connection_->execute("PRAGMA cache_size=-65536");
    }

    void create(const TableSource& table) {
        createTable(table);
        deferIndexes(store::storedTableName(*table.entry, table.year));
    }

    // The indexes built once the rows are in, which is many times faster than keeping them
    // up to date row by row; a repeated key then refuses the table.
    void buildIndexes(const std::function<void(const std::string& table)>& refuseTable) {
        for (const auto& [table, sql] : deferred_) {
            try {
                connection_->execute(sql);
            } catch (const db::EngineError& error) {
                // Only a repeated key is the table's own fault; a full disk, for example, goes up
                // as it is. The callback is expected to throw, because on a return the loop would
                // go on without this index.
                if (error.kind() != db::EngineError::Kind::KeyViolation)
                    throw;
                refuseTable(table);
            }
        }
    }

private:
    void createTable(const TableSource& table) {
        const store::TableSpec& entry = *table.entry;
        if (entry.id == TableId::Usuarios) {
            // Created with its seed supervisor, who stays while no saved user comes back.
            store::TableMaintenance(*session_, request_.settings, {})
                .createTickedTables({TableId::Usuarios}, 0);
            return;
        }
        db::Table(*session_, std::string(store::databases::kContabilidad),
                  store::storedTableName(entry, table.year))
            .createTable(entry.definition);
    }

    // Takes the indexes off the empty table and keeps their SQL for buildIndexes. Those without
    // SQL are the ones SQLite makes for PRIMARY KEY and UNIQUE constraints; they cannot be dropped
    // and go on checking keys while rows are copied.
    void deferIndexes(const std::string& table) {
        // The names are gathered first and the statement ends with its block, since SQLite refuses
        // to drop an index while a SELECT on the same connection is still running.
        std::vector<std::pair<std::string, std::string>> indexes;
        {
            db::Statement list = connection_->prepare(
                "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? AND "
                "sql IS NOT NULL");
            list.bind(0, db::Value{table});
            while (list.step())
                indexes.emplace_back(std::get<std::string>(list.column(0)),
                                     std::get<std::string>(list.column(1)));
        }
        for (const auto& [name, sql] : indexes) {
            connection_->execute("DROP INDEX " + db::quoteIdentifier(name));
            deferred_.emplace_back(table, sql);
        }
    }

public:
    std::int64_t fill(const TableSource& table, const std::string& sourceName) {
        const std::string name = store::storedTableName(*table.entry, table.year);
        // The seeded supervisor gives way to the saved users, whose rows could otherwise clash
        // with it or end up beside it.
        if (table.entry->id == TableId::Usuarios && hasRows(table.source, sourceName))
            connection_->execute("DELETE FROM " + db::quoteIdentifier(name));
        return copyRowsByName(table.source, sourceName, *connection_, name, table.entry->definition,
                              UnfitRows::Refuse)
            .copied;
    }

    std::int64_t rowsOf(const std::string& table) {
        return std::get<std::int64_t>(
            connection_->scalar("SELECT count(*) FROM " + db::quoteIdentifier(table)));
    }

    db::Connection& connection() { return *connection_; }

    // Checked whole, then left as one self-contained file.
    void finish() {
        // Its indexes were just built from its rows, so the check of the file's structure is
        // the one that can still find something (a full integrity check would look every row
        // up in every index again).
        const db::Value verdict = connection_->scalar("PRAGMA quick_check");
        // The check returns the single text "ok" when it finds nothing; any other text, or a value
        // that is not text, refuses the database.
        if (!std::holds_alternative<std::string>(verdict) || std::get<std::string>(verdict) != "ok")
            refuse("la base de datos recuperada no pasó la verificación");
        connection_->execute("PRAGMA journal_mode=DELETE");
        // The connection must be closed before the side files are looked for and the file is
        // synced, so both this reference and the session that gave it are dropped.
        connection_.reset();
        session_.reset();
        // Only the main file is renamed into the company, so anything still sitting in a side file
        // would be lost.
        for (const char* log : {"-wal", "-shm", "-journal"})
            if (fs::exists(file().string() + log))
                refuse("la base de datos recuperada quedó con su registro abierto");
        syncFile(file());
        syncFolder(folder_);
    }

    fs::path file() const { return folder_ / db::Connection::kFileName; }

private:
    static bool hasRows(sqlite3* db, const std::string& table) {
        sqlite3_stmt* st = nullptr;
        bool rows = false;
        const std::string sql = "SELECT 1 FROM " + db::quoteIdentifier(table) + " LIMIT 1";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK)
            rows = sqlite3_step(st) == SQLITE_ROW;
        // Finalizing a null statement does nothing, so this also serves when the prepare failed.
        sqlite3_finalize(st);
        return rows;
    }

    const RestoreRequest& request_;
    fs::path folder_;
    std::unique_ptr<db::Session> session_;
    std::shared_ptr<db::Connection> connection_;
    std::vector<std::pair<std::string, std::string>> deferred_; // table, index SQL
};

// The company's own file let go of: no program holds it and its write-ahead log is folded in
// and removed, so nothing of the old file is ever read together with the new one.
void releaseCompanyFile(db::Session& session, const fs::path& companyFolder) {
    session.releaseConnection(companyFolder);
    if (session.openConnection(companyFolder))
        refuse("la base de datos de la empresa sigue abierta en este programa");
    // Alone on the file, its write-ahead log folded in and removed.
    if (!db::aloneOnDatabaseFile(companyFolder / db::Connection::kFileName,
                                 std::chrono::milliseconds(2000)))
        refuse("otro programa tiene abierta la base de datos de la empresa");
}

// The backup's settings take the place of the company's in one rename.
void replaceSettings(const fs::path& backupFolder, const fs::path& companyFolder) {
    // A backup without settings leaves the company's settings as they are.
    const fs::path saved = store::empresaIniOf(backupFolder);
    if (!fs::exists(saved))
        return;
    const fs::path target = store::empresaIniOf(companyFolder);
    // Copied into the company folder first, because a rename replaces the target in one step only
    // within the same file system.
    const fs::path fresh = target.string() + std::string(kNewSuffix);
    fs::copy_file(saved, fresh, fs::copy_options::overwrite_existing);
    fs::rename(fresh, target);
    syncFolder(companyFolder);
}

// The company is opened again however the swap ends.
class Reopen {
public:
    explicit Reopen(const RestoreHooks& hooks) : hooks_(hooks) {}
    // Runs during unwinding too, so reopenCompany must not throw: an exception leaving a
    // destructor ends the program.
    ~Reopen() {
        if (hooks_.reopenCompany)
            hooks_.reopenCompany();
    }
    Reopen(const Reopen&) = delete;
    Reopen& operator=(const Reopen&) = delete;

private:
    const RestoreHooks& hooks_;
};

// The years whose chart the backup holds, under the names the backup gives the tables.
template <class SavedName> std::set<int> savedYears(sqlite3* backup, const SavedName& savedName) {
    std::set<int> years;
    const store::TableSpec& chart = store::tableSpec(TableId::ctas);
    for (int year : ForeignDatabase::chartYearsIn(backup))
        if (ForeignDatabase::tableIn(backup, savedName(chart, year)))
            years.insert(year);
    return years;
}

} // namespace

// Local time with every part padded with zeros, so that sorting by name is sorting by time. With
// tm_year 124 and tm_mon 2 it gives, for example, "Antes de recuperar 2024-03-05 09-07-02".
std::string preRestoreFolderName() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    return fmt::format("Antes de recuperar {:04d}-{:02d}-{:02d} {:02d}-{:02d}-{:02d}",
                       local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                       local.tm_min, local.tm_sec);
}

std::vector<std::string> listBackupFolders(const fs::path& companiesRoot,
                                           const fs::path& companyFolder) {
    std::vector<std::string> names;
    const fs::path backups = companiesRoot / kBackupFolderName / folderNameOf(companyFolder);
    std::error_code ec;
    // With the error code, a company that has no backups folder yet gives an empty list and not an
    // exception.
    for (const auto& entry : fs::directory_iterator(backups, ec)) {
        const std::string name = entry.path().filename().string();
        // Hidden folders are the private staging of an operation under way (or cut short).
        if (!entry.is_directory() || name.starts_with('.') || name.ends_with(kNewSuffix) ||
            name.ends_with(".anterior"))
            continue;
        if (fs::is_regular_file(entry.path() / db::Connection::kFileName, ec))
            names.push_back(name);
    }
    // Sorting through reverse iterators leaves the names in descending order, so among names of
    // the same dated form the latest comes first.
    std::sort(names.rbegin(), names.rend());
    return names;
}

RestoreReport restoreCompany(db::Session& session, const RestoreRequest& request,
                             const RestoreHooks& hooks) {
    requireFileStorage("La recuperación de respaldos");
    const fs::path backupFile = request.backupFolder / db::Connection::kFileName;
    std::error_code ec;
    // An empty folder is tested apart because joining it with the file name would give a relative
    // path, which would look in the working directory.
    if (request.backupFolder.empty() || !fs::is_regular_file(backupFile, ec))
        common::raiseUserError(kNoBackupToRestore);
    // Optional so that only the opening is inside the try, while the backup stays open for all the
    // reading below.
    std::optional<ForeignDatabase> opened;
    try {
        opened.emplace(backupFile);
    } catch (const ForeignDatabaseError& error) {
        refuse(error.what());
    }
    const ForeignDatabase& backup = *opened;

    RestoreReport report;
    report.preRestoreFolder = copyBeforeRestore(request);
    say(hooks, "Copia previa en " + report.preRestoreFolder.string());
    reach(hooks, restore_checkpoint::kPreRestoreCopy);

    // Built beside the company folder, on the same disk, so that it can be renamed in.
    const fs::path companyFolder = request.companyFolder.lexically_normal();
    // For "/data/Uno" this is "/data/.Uno.recuperando"; the leading dot marks it as hidden.
    const fs::path stagingFolder =
        companyFolder.parent_path() / ("." + folderNameOf(companyFolder).string() + ".recuperando");
    try {
        std::shared_ptr<db::Connection> company = session.connectionFor(request.companyFolder);
        NewDatabase fresh(request, stagingFolder);
        std::vector<TableSource> tables;
        const auto savedName = [&request](const store::TableSpec& entry, std::optional<int> year) {
            return request.savedName ? request.savedName(entry, year)
                                     : store::storedTableName(entry, year);
        };
        for (const store::TableSpec& entry : store::tableCatalog())
            if (!entry.perYear && store::homeOf(entry, request.settings.sharedUsers) ==
                                      store::TableHome::CompanyFolder) {
                // Tables the request asks to keep are filled from the company's present data, so
                // they come through the swap unchanged.
                const bool kept = request.kept.contains(entry.id);
                tables.push_back(
                    {&entry, std::nullopt, kept ? company->handle() : backup.handle(), !kept});
            }
        const std::set<int> backupYears = savedYears(backup.handle(), savedName);
        // A year is taken whole from one side. With 2022 and 2023 in the backup and 2023 and 2024
        // in the company, 2022 and 2023 come from the backup and 2024 from the company.
        std::set<int> years = backupYears;
        years.merge(ForeignDatabase::chartYearsIn(company->handle()));
        for (int year : years)
            for (TableId id : store::yearCreationOrder()) {
                const bool saved = backupYears.contains(year);
                tables.push_back({&store::tableSpec(id), year,
                                  saved ? backup.handle() : company->handle(), saved});
            }
        report.years.assign(backupYears.begin(), backupYears.end());
        if (request.settings.sharedUsers)
            say(hooks, "Usuarios: tabla compartida por las empresas, no se recupera");

        for (const TableSource& table : tables)
            fresh.create(table);
        // Declared after the new database so that on an exception the guard goes first, while its
        // connection is still open.
        db::TransactionGuard transaction(fresh.connection());
        for (const TableSource& table : tables) {
            const std::string name = store::storedTableName(*table.entry, table.year);
            // The backup may use other table names, the company uses the present ones. A table its
            // source lacks stays as it was created, with 0 rows in the report.
            const std::optional<std::string> stored = ForeignDatabase::tableIn(
                table.source, table.fromBackup ? savedName(*table.entry, table.year) : name);
            RestoredTable restored{name, 0, stored.has_value()};
            if (stored) {
                try {
                    restored.rows = fresh.fill(table, *stored);
                } catch (const RowCopyRefused& error) {
                    // The request's own message for the table applies only when the rows came from
                    // the backup; trouble in the company's own tables gets the general refusal.
                    if (request.failureOf && table.fromBackup)
                        common::raiseUserError(request.failureOf(table.entry->id));
                    refuse(error.what());
                } catch (const db::EngineError& error) {
                    if (request.failureOf && table.fromBackup)
                        common::raiseUserError(request.failureOf(table.entry->id));
                    refuse("la tabla " + name + " no se pudo leer (" + error.what() + ")");
                }
            }
            if (table.fromBackup)
                say(hooks, stored ? name : name + " NO existe ");
            report.tables.push_back(restored);
        }
        fresh.buildIndexes([&](const std::string& table) {
            // The index step knows only the stored name, so the list is searched to learn where
            // the rows came from.
            const auto entry =
                std::find_if(tables.begin(), tables.end(), [&](const TableSource& t) {
                    return store::storedTableName(*t.entry, t.year) == table;
                });
            if (request.failureOf && entry != tables.end() && entry->fromBackup)
                common::raiseUserError(request.failureOf(entry->entry->id));
            refuse("la tabla " + table + " repite llaves");
        });
        transaction.commit();
        // Compares what was copied with what the new table holds: 120 rows copied and 119 found
        // refuses the restore. Tables missing from their source are left out, since Usuarios then
        // holds its seed row against a count of 0.
        for (const RestoredTable& table : report.tables)
            if (table.inBackup && fresh.rowsOf(table.name) != table.rows)
                refuse("la tabla " + table.name + " no quedó completa");
        // From here the company handles kept in the table list must not be used.
        company.reset();
        fresh.finish();
    } catch (...) {
        // By now unwinding has destroyed the new database and closed its file, so the folder can
        // be removed. The cleanup reports through ec and the original error goes on.
        fs::remove_all(stagingFolder, ec);
        throw;
    }
    reach(hooks, restore_checkpoint::kNewDatabaseBuilt);

    {
        if (hooks.closeCompany)
            hooks.closeCompany();
        // Created after the close, so it reopens a company that was really closed, and does so at
        // the end of this block, before the final message.
        Reopen reopen(hooks);
        try {
            releaseCompanyFile(session, request.companyFolder);
        } catch (...) {
            // Nothing has been swapped yet: the staging folder goes, and the company is reopened
            // on its old file.
            fs::remove_all(stagingFolder, ec);
            throw;
        }
        reach(hooks, restore_checkpoint::kCompanyClosed);
        // The point of no return: the rename replaces the old file in one step, and from then on
        // the earlier database exists only in the copy made before the restore.
        fs::rename(stagingFolder / db::Connection::kFileName,
                   request.companyFolder / db::Connection::kFileName);
        syncFolder(request.companyFolder);
        reach(hooks, restore_checkpoint::kDatabaseSwapped);
        replaceSettings(request.backupFolder, request.companyFolder);
        reach(hooks, restore_checkpoint::kSettingsSwapped);
        fs::remove_all(stagingFolder, ec);
    }
    say(hooks, "LISTO");
    return report;
}

} // namespace tesela::maintenance
