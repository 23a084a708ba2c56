#pragma once
// Bringing a company back from one of its backup folders. The company is never destroyed
// before the restored copy is complete and verified:
//   1. the backup's database is opened read only, with its schema untrusted, and checked;
//   2. the company's present database goes to a pre-restore folder of its own;
//   3. a new database is built beside the company folder: every catalogued table created
//      empty, the backup's rows appended by field name (only catalogued tables are read; a
//      table the backup lacks stays empty and is logged " NO existe "), the years of the
//      backup, and the company's other years copied over as they are;
//   4. the new database is checked (integrity, row counts);
//   5. the company is closed, the new file renamed over the old one (no log files left), and
//      empresa.ini replaced by the backup's in one rename;
//   6. the company is opened again and the audit entry written.
// A shared user table is left alone (and the log says so); a company user table without saved
// rows keeps its seed supervisor.

#include "store/catalog/table_maintenance.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tesela::db {
class Session;
}

namespace tesela::maintenance {

inline constexpr const char* kNoBackupToRestore = "No existe respaldo para recuperar";
inline constexpr const char* kRestoreQuestion =
    "Si recupera respaldo perderá datos actuales. Está seguro ?";
inline constexpr const char* kRestoreDeclined = "Respaldo no será recuperado ";

// Named steps of a restore, reported as they are reached (a test kills the program there).
namespace restore_checkpoint {
inline constexpr std::string_view kPreRestoreCopy = "copia-previa";
inline constexpr std::string_view kNewDatabaseBuilt = "base-nueva";
inline constexpr std::string_view kCompanyClosed = "empresa-cerrada";
inline constexpr std::string_view kDatabaseSwapped = "base-reemplazada";
inline constexpr std::string_view kSettingsSwapped = "ini-reemplazado";
} // namespace restore_checkpoint

struct RestoreRequest {
    std::filesystem::path companiesRoot;
    std::filesystem::path companyFolder;
    std::filesystem::path backupFolder; // a dated folder of the company's backups
    store::MaintenanceSettings settings;
    // The name a catalogued table has in the backup's database; empty: its stored name.
    std::function<std::string(const store::TableSpec& entry, std::optional<int> year)> savedName;
    // Tables the restore leaves as the company has them.
    std::set<store::TableId> kept;
    // The message of a backup table that cannot be restored whole; empty: a general one.
    std::function<std::string(store::TableId id)> failureOf;
};

struct RestoreHooks {
    std::function<void()> closeCompany;  // the data module lets go of the company's tables
    std::function<void()> reopenCompany; // and opens them again (called on every path)
    std::function<void(const std::string& line)> log;
    std::function<void(std::string_view checkpoint)> checkpoint;
};

struct RestoredTable {
    std::string name;
    std::int64_t rows = 0;
    bool inBackup = true;
};

struct RestoreReport {
    std::vector<RestoredTable> tables;
    std::vector<int> years; // of the backup
    std::filesystem::path preRestoreFolder;
};

// The company's backup folders (those holding a database), newest name first.
std::vector<std::string> listBackupFolders(const std::filesystem::path& companiesRoot,
                                           const std::filesystem::path& companyFolder);

// Throws UserError with kNoBackupToRestore when the folder holds no backup and with a Spanish
// reason when the backup is damaged or cannot be restored whole; the company is then as it was.
RestoreReport restoreCompany(db::Session& session, const RestoreRequest& request,
                             const RestoreHooks& hooks);

// "Antes de recuperar 2024-03-15 10-22-05": where the company's database goes before a restore.
std::string preRestoreFolderName();

} // namespace tesela::maintenance
