#pragma once
// The backup of the company offered when the program ends. It goes to the company's dated
// folder under the companies root ("respaldo\<company folder>\2024-03-15 Marzo-15"): a
// consistent copy of the company's database file, its empresa.ini and a copy of the company
// register's database (which also holds a shared user table), plus a copy of the register in
// "respaldo" itself.
//
// The earlier backup of the day is never destroyed first: the new one is written whole into a
// folder beside it and only then takes its place (the old one is renamed aside, the new one
// renamed in, the old one removed). A failure at any point leaves the earlier backup as it was.

#include "platform/db/value.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tesela::maintenance {

inline constexpr int kBackupSteps = 48;
inline constexpr std::string_view kBackupFolderName = "respaldo";
// The register's database inside a dated folder.
inline constexpr std::string_view kRegisterBackupFolder = "empresas";

// "%4d-%2.2d-%2.2d %s-%2d": year, month, day, month name, day ("2024-03-05 Marzo- 5").
std::string datedBackupFolderName(const db::Date& date);

struct BackupPaths {
    std::filesystem::path backupRoot;     // companies root \ respaldo
    std::filesystem::path companyBackups; // backupRoot \ company folder name
    std::filesystem::path datedFolder;    // companyBackups \ dated name
};

BackupPaths backupPaths(const std::filesystem::path& companiesRoot,
                        const std::filesystem::path& companyFolder, const db::Date& date);

struct BackupRequest {
    std::filesystem::path companiesRoot;
    std::filesystem::path companyFolder;
    db::Date date; // the day the program started
};

// Told the step reached, 1 to kBackupSteps.
using BackupProgress = std::function<void(int step)>;

// Writes the backup. Throws UserError: "No se pudo crear el directorio " + folder when the
// backup folders cannot be made (nothing was written), otherwise a message that says the
// backup was not made and the earlier one is kept.
void writeCompanyBackup(const BackupRequest& request, const BackupProgress& progress = {});

} // namespace tesela::maintenance

namespace tesela::maintenance {

// The tables a backup folder's database holds, in its order of names (for the log).
std::vector<std::string> tablesInBackup(const std::filesystem::path& datedFolder);

} // namespace tesela::maintenance
