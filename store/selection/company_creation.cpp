#include "store/selection/company_creation.h"

#include "common/core/user_error.h"
#include "platform/db/connection.h"
#include "platform/db/folder_storage.h"
#include "platform/db/session.h"
#include "store/selection/company_aliases.h"
#include "store/selection/selection_messages.h"

#include <system_error>

namespace tesela::store {

namespace fs = std::filesystem;

namespace {

void makeFolder(const fs::path& folder) {
    std::error_code error;
    if (fs::exists(folder, error) || !fs::create_directory(folder, error) || error)
        common::raiseUserError(std::string(selection_messages::kCannotCreateFolder) +
                               folder.string());
}

} // namespace

CompanyFolderCreation::CompanyFolderCreation(const CompanyCreationPlace& place,
                                             MaintenanceSettings settings, const fs::path& folder,
                                             int year)
    : folder_(folder) {
    // Outside the try: when this throws, the folder may be one that was there before, and
    // discard() must not touch it.
    makeFolder(folder_);
    try {
        createTables(place, std::move(settings), year);
    } catch (...) {
        // No destructor runs for an object whose constructor throws, so the clean-up is called by
        // hand.
        discard();
        throw;
    }
}

CompanyFolderCreation::~CompanyFolderCreation() {
    if (!kept_)
        discard();
}

void CompanyFolderCreation::createTables(const CompanyCreationPlace& place,
                                         MaintenanceSettings settings, int year) {
    db::Session session;
    session.addAlias("RREMPRESAS", place.companiesRoot);
    session.addAlias("RRALIAS", place.transactionFolder);
    session.defineDatabase(databases::kEmpresas, "RREMPRESAS");
    session.defineDatabase(databases::kAlias, "RRALIAS");
    pointCompanyAliases(session, folder_);
    connectCompanyDatabases(session);
    TableMaintenance maintenance(session, std::move(settings),
                                 [this](std::string_view text) { auditTexts_.emplace_back(text); });
    maintenance.createYearTables(year);
    maintenance.createCompanyTables();
} // the session goes here: the new company's files are let go before anyone else opens them

// Only what the engine put there goes, and then the folder, which is removed only when empty.
void CompanyFolderCreation::discard() {
    std::error_code ignored;
    try {
        db::dropFolderStorage(folder_);
    } catch (const std::exception&) {
        // The folder stays out of the register whatever is left in it.
    }
    fs::remove(folder_, ignored);
}

} // namespace tesela::store
