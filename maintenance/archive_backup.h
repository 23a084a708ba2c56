#pragma once
// The older backup to one ZIP archive: the company's tables copied into one database of
// staging tables under their short names ("itemgast", "FacVenit"), with empresa.ini beside it,
// packed in-process. Archives are hostile input when read back: only the two expected entries,
// plain names, bounded sizes counted while inflating, CRC checked; a damaged archive changes
// nothing. Both directions work in staging folders of their own.

#include "maintenance/company_restore.h"
#include "platform/db/value.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tesela::db {
class Session;
}

namespace tesela::maintenance {

inline constexpr const char* kArchiveDatabaseEntry = "tesela.db";
inline constexpr const char* kArchiveSettingsEntry = "empresa.ini";

// A backup name must be a plain file name: UserError "Nombre de respaldo inválido: " + name.
void checkBackupName(const std::string& name);
// The archive of a backup name in the archive folder ("20240315" -> ".../20240315.zip").
std::filesystem::path archivePathOf(const std::filesystem::path& archiveFolder,
                                    const std::string& name);

// The short name of a table in the archive's database; nullopt for tables it does not hold.
std::optional<std::string> archiveNameOf(store::TableId id, std::optional<int> year);

// One line of the result grid: the table, its year (0 when none) and its rows.
struct ArchiveLine {
    std::string table;
    int year = 0;
    std::int64_t rows = 0;
};

struct ArchiveRequest {
    std::filesystem::path companiesRoot;
    std::filesystem::path companyFolder;
    std::string name;       // the backup name, "yyyymmdd" by default
    bool stockMode = false; // customers, suppliers, sales and purchases left out
    bool sharedUsers = true;
};

struct ArchiveResult {
    std::filesystem::path archive;
    std::vector<ArchiveLine> lines;
};

// Writes the archive (under a temporary name, checked, then renamed). Raises UserError when
// the name is not plain or a step fails; an earlier archive of that name stays until the new
// one is whole.
ArchiveResult writeArchive(db::Session& session, const ArchiveRequest& request);

struct ArchiveLimits {
    std::int64_t maxEntries = 16;
    std::int64_t maxEntryBytes = std::int64_t{8} << 30; // 8 GiB
    std::int64_t maxRatio = 200;                        // inflated bytes per stored byte
};

// Unpacks the archive's two entries into `folder` (which must be empty and private). Raises
// UserError "Respaldo dañado o no válido: ..." for anything but a sound archive of ours.
void unpackArchive(const std::filesystem::path& archive, const std::filesystem::path& folder,
                   const ArchiveLimits& limits = {});

// The lines of the result grid for an unpacked or packed archive's database.
std::vector<ArchiveLine> archiveLines(const std::filesystem::path& database);

struct ArchiveRestoreRequest {
    std::filesystem::path companiesRoot;
    std::filesystem::path companyFolder;
    std::filesystem::path archive;
    bool stockMode = false;
    store::MaintenanceSettings settings;
    ArchiveLimits limits;
};

// "Re&cupera Respaldo": unpacked into a private staging folder, then restored whole through the
// same checks and swap as a dated backup. The tables the archive does not hold (and in stock
// mode the customers, suppliers, sales and purchases) stay as they are; a table that fails
// refuses the whole restore with its message ("Problemas al importar Bitacora"...).
RestoreReport restoreArchive(db::Session& session, const ArchiveRestoreRequest& request,
                             const RestoreHooks& hooks);

} // namespace tesela::maintenance
