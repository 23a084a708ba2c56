/*
 * Copies a company's database, its settings file and the company register into a staging folder
 * beside the dated one, then swaps that folder in by renames. writeCompanyBackup sets the order:
 * undo a half-done swap, clear old staging, write, swap, and last refresh the register's copy in
 * the backup root. A failure up to the swap drops the staging folder; a failure after it leaves
 * the new dated backup in place. One Progress object turns page counts and finished parts into a
 * single rising step number.
 */
#include "maintenance/company_backup.h"

#include "common/core/file_ops.h"
#include "common/core/month.h"
#include "common/core/user_error.h"
#include "maintenance/database_file_backup.h"
#include "maintenance/file_storage_only.h"
#include "platform/db/connection.h"
#include "store/parameters/empresa_ini.h"

#include <algorithm>
#include <fmt/format.h>
#include <sqlite3.h>
#include <system_error>

namespace tesela::maintenance {

namespace fs = std::filesystem;

namespace {

// Steps of the progress panel at which each part of the backup ends.
constexpr int kCompanyDatabaseDone = 40;
constexpr int kSettingsDone = 41;
constexpr int kRegisterDone = 45;
// kBackupSteps is 48, so the one step after this belongs to the register's copy in the backup
// root.
constexpr int kReplacedDone = 47;

// Both suffixes give siblings of the dated folder, so the swap needs renames within one parent
// folder and no copying.
constexpr std::string_view kStagingSuffix = ".nuevo";
constexpr std::string_view kAsideSuffix = ".anterior";

// A path with a trailing separator has an empty filename: "datos/acme/" is cut back to
// "datos/acme", so both spellings give "acme".
fs::path folderNameOf(const fs::path& folder) {
    fs::path normal = folder.lexically_normal();
    if (normal.filename().empty())
        normal = normal.parent_path();
    return normal.filename();
}

// Appends to the whole name, extension included ("datos.db" gives "datos.db.nuevo"). The path must
// not end in a separator, or the result would lie inside the folder instead of beside it.
fs::path withSuffix(const fs::path& folder, std::string_view suffix) {
    return folder.parent_path() / (folder.filename().string() + std::string(suffix));
}

// Keeps the caller's callback by reference and hands out callbacks that capture `this`, so the
// caller's function must outlive this object, and this object the copies that report to it.
class Progress {
public:
    explicit Progress(const BackupProgress& report) : report_(report) {}
    // Reports skipped steps one by one and never goes back: at 3, reach(6) reports 4, 5 and 6,
    // while reach(2) reports nothing.
    void reach(int step) {
        step = std::clamp(step, 0, kBackupSteps);
        while (reached_ < step) {
            ++reached_;
            if (report_)
                report_(reached_);
        }
    }
    // Pages of a database copied, spread over the steps from `from` to `to`.
    DatabaseBackupProgress pages(int from, int to) {
        // From 0 to 40 with 50 of 200 pages done gives 0 + 40 * 50 / 200 = step 10. A total of 0
        // is taken as 1 to avoid dividing by zero.
        return [this, from, to](int done, int total) {
            reach(from + (to - from) * done / std::max(total, 1));
        };
    }

private:
    const BackupProgress& report_;
    int reached_ = 0;
};

void makeFolder(const fs::path& folder) {
    std::error_code ec;
    if (fs::is_directory(folder, ec))
        return;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder))
        common::raiseUserError("No se pudo crear el directorio " + folder.string());
}

// A backup that was not made; the earlier one is untouched.
class BackupNotMade : public common::UserError {
public:
    using common::UserError::UserError;
};

// Has a type of its own so that writeCompanyBackup can tell a finished message from one it still
// has to wrap.
[[noreturn]] void notMade(const std::string& detail) {
    throw BackupNotMade("El respaldo no se pudo completar: " + detail +
                        ".\nSe conserva el respaldo anterior.");
}

// A missing folder is no error here, and other errors are dropped, so a cleanup cannot hide the
// failure that led to it.
void removeAll(const fs::path& folder) {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

// The settings file and the register are optional: an absent one is left out and the progress
// still moves to the end of its part.
void writeStaging(const BackupRequest& request, const fs::path& staging, Progress& progress) {
    const fs::path companyDatabase = request.companyFolder / db::Connection::kFileName;
    backupDatabaseFile(companyDatabase, staging / db::Connection::kFileName,
                       progress.pages(0, kCompanyDatabaseDone));
    progress.reach(kCompanyDatabaseDone);

    std::error_code ec;
    const fs::path settings = store::empresaIniOf(request.companyFolder);
    if (fs::exists(settings, ec))
        common::copyFileToFolder(settings, staging);
    progress.reach(kSettingsDone);

    const fs::path registerDatabase = request.companiesRoot / db::Connection::kFileName;
    if (fs::exists(registerDatabase, ec)) {
        // The register's database has the same file name as the company's, so it needs a subfolder
        // to avoid overwriting it.
        const fs::path registerFolder = staging / kRegisterBackupFolder;
        fs::create_directory(registerFolder, ec);
        if (ec)
            notMade("no se pudo crear la carpeta " + registerFolder.string());
        backupDatabaseFile(registerDatabase, registerFolder / db::Connection::kFileName,
                           progress.pages(kSettingsDone, kRegisterDone));
        syncFolder(registerFolder);
    }
    progress.reach(kRegisterDone);
    syncFolder(staging);
}

// The new backup takes the place of the dated folder; the earlier one goes only once the new
// one is in.
void replaceDatedFolder(const fs::path& staging, const fs::path& dated) {
    const fs::path aside = withSuffix(dated, kAsideSuffix);
    std::error_code ec;
    const bool hadEarlier = fs::exists(dated, ec);
    if (hadEarlier) {
        // An aside folder next to a dated one is what a previous run could not remove.
        removeAll(aside);
        // The aside name has to be free by now, since a folder cannot be renamed over one that has
        // content.
        fs::rename(dated, aside, ec);
        if (ec)
            notMade("no se pudo apartar " + dated.string() + " (" + ec.message() + ")");
    }
    fs::rename(staging, dated, ec);
    if (ec) {
        // A second error code, so the reason of the failed rename is still in `ec` for the message
        // below.
        std::error_code restore;
        if (hadEarlier && !fs::exists(dated, restore))
            fs::rename(aside, dated, restore);
        notMade("no se pudo reemplazar " + dated.string() + " (" + ec.message() + ")");
    }
    syncFolder(dated.parent_path());
    removeAll(aside);
}

// A run stopped between moving the earlier backup aside and renaming the new one in leaves the
// earlier one aside only: it goes back to its name before anything else happens.
void recoverInterruptedSwap(const fs::path& dated) {
    const fs::path aside = withSuffix(dated, kAsideSuffix);
    std::error_code ec;
    // An aside folder without a database file is not taken for a backup and keeps its name.
    if (!fs::exists(dated, ec) && fs::exists(aside / db::Connection::kFileName, ec)) {
        fs::rename(aside, dated, ec);
        syncFolder(dated.parent_path());
    }
}

// The register's copy beside the company folders, replaced in one rename.
void copyRegisterToBackupRoot(const BackupRequest& request, const fs::path& backupRoot) {
    const fs::path registerDatabase = request.companiesRoot / db::Connection::kFileName;
    std::error_code ec;
    if (!fs::exists(registerDatabase, ec))
        return;
    const fs::path target = backupRoot / db::Connection::kFileName;
    const fs::path fresh = withSuffix(target, kStagingSuffix);
    backupDatabaseFile(registerDatabase, fresh);
    // These belong to the database being replaced. Left behind, SQLite could take them for the new
    // file's own journal or log when it is next opened under this name.
    for (const char* log : {"-journal", "-wal", "-shm"})
        fs::remove(target.string() + log, ec);
    fs::rename(fresh, target, ec);
    if (ec) {
        removeAll(fresh);
        common::raiseUserError("No se pudo copiar el registro de empresas a " +
                               backupRoot.string() + " (" + ec.message() + ")");
    }
    syncFolder(backupRoot);
}

} // namespace

std::string datedBackupFolderName(const db::Date& date) {
    return fmt::format("{:4d}-{:02d}-{:02d} {}-{:2d}", date.year, date.month, date.day,
                       common::monthName(date.month), date.day);
}

// Only computes the paths; the folders are made by writeCompanyBackup.
BackupPaths backupPaths(const fs::path& companiesRoot, const fs::path& companyFolder,
                        const db::Date& date) {
    BackupPaths paths;
    paths.backupRoot = companiesRoot / kBackupFolderName;
    paths.companyBackups = paths.backupRoot / folderNameOf(companyFolder);
    paths.datedFolder = paths.companyBackups / datedBackupFolderName(date);
    return paths;
}

void writeCompanyBackup(const BackupRequest& request, const BackupProgress& report) {
    requireFileStorage("El respaldo");
    Progress progress(report);
    const BackupPaths paths =
        backupPaths(request.companiesRoot, request.companyFolder, request.date);
    makeFolder(paths.backupRoot);
    makeFolder(paths.companyBackups);
    recoverInterruptedSwap(paths.datedFolder);

    const fs::path staging = withSuffix(paths.datedFolder, kStagingSuffix);
    // Files left by a stopped run would otherwise end up in the new backup, for example a settings
    // file the company no longer has.
    removeAll(staging);
    makeFolder(staging);
    // The order of the handlers matters: BackupNotMade is also a UserError and already carries the
    // full text, so it is caught first; further down it would be wrapped in the same sentence
    // twice.
    try {
        writeStaging(request, staging, progress);
        replaceDatedFolder(staging, paths.datedFolder);
    } catch (const BackupNotMade&) {
        removeAll(staging);
        throw;
    } catch (const DatabaseBackupError& error) {
        removeAll(staging);
        notMade(error.what());
    } catch (const common::UserError& error) {
        removeAll(staging);
        notMade(error.what());
    } catch (...) {
        removeAll(staging);
        throw;
    }
    progress.reach(kReplacedDone);

    // The dated folder is already in place here, so the message must not say that the backup
    // failed. The UserError for a failed rename names the register itself and passes through as it
    // is.
    try {
        copyRegisterToBackupRoot(request, paths.backupRoot);
    } catch (const DatabaseBackupError& error) {
        common::raiseUserError(
            std::string("El respaldo de la empresa quedó hecho, pero no la copia del "
                        "registro de empresas: ") +
            error.what());
    }
    progress.reach(kBackupSteps);
}

} // namespace tesela::maintenance

namespace tesela::maintenance {

// A database that cannot be opened or queried gives an empty list, not an error. Opening it
// read-only keeps a missing file from being created.
std::vector<std::string> tablesInBackup(const std::filesystem::path& datedFolder) {
    std::vector<std::string> names;
    sqlite3* db = nullptr;
    const std::string file = (datedFolder / db::Connection::kFileName).string();
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db,
                               "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT "
                               "LIKE 'sqlite_%' AND name <> 'tesela_sequences' ORDER BY name "
                               "COLLATE NOCASE",
                               -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    // Needed after a failed open too, since SQLite usually hands back a handle even then; closing
    // a null one does nothing.
    sqlite3_close_v2(db);
    return names;
}

} // namespace tesela::maintenance
