#pragma once
// The folder of a new company with its tables: the company tables and the tables of its first
// year, made through a session of its own so that the company in use stays open and nothing
// of the new one is reachable before it is recorded. A creation that is not kept (the company
// could not be recorded, or creating failed half way) takes away what it made: the engine's
// files in the folder and the folder itself, which it made and which holds nothing else.

#include "store/catalog/table_maintenance.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tesela::db {
class Session;
}

namespace tesela::store {

struct CompanyCreationPlace {
    std::filesystem::path companiesRoot;     // the company register and the shared users
    std::filesystem::path transactionFolder; // the working voucher tables in force
};

class CompanyFolderCreation {
public:
    // Makes `folder` (only its last level, and only when it does not exist) and its tables.
    // UserError "No puede crear directorio " + folder when the folder cannot be made; engine
    // errors of the tables pass through, after what was made is taken away.
    CompanyFolderCreation(const CompanyCreationPlace& place, MaintenanceSettings settings,
                          const std::filesystem::path& folder, int year);
    ~CompanyFolderCreation();
    CompanyFolderCreation(const CompanyFolderCreation&) = delete;
    CompanyFolderCreation& operator=(const CompanyFolderCreation&) = delete;

    // The company was recorded: the folder and its tables stay.
    void keep() { kept_ = true; }
    const std::filesystem::path& folder() const { return folder_; }
    // What the creation has to say in the new company's audit log ("Crea Banco de Datos "...).
    const std::vector<std::string>& auditTexts() const { return auditTexts_; }

private:
    void createTables(const CompanyCreationPlace& place, MaintenanceSettings settings, int year);
    void discard();

    std::filesystem::path folder_;
    std::vector<std::string> auditTexts_;
    bool kept_ = false;
};

} // namespace tesela::store
