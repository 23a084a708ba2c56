#pragma once
// A data root and one of its companies opened without any window: the folders and aliases of
// the program's start-up, the company register, the selection of a company (by RUT, short
// name or folder) with its parameters and tables, the login through the users' logic with
// the given credentials, and the process year chosen for the command. Entry and failed
// logins go to the company's audit log as they do from the windows.

#include "cli/credentials.h"
#include "store/selection/company_opening.h"
#include "store/selection/company_search.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tesela::common {
class CurrentUser;
struct ProgramState;
} // namespace tesela::common
namespace tesela::db {
class Session;
}
namespace tesela::store {
class AuditLog;
class ScopedProcessPeriod;
class TableMaintenance;
class TBD;
struct CompanyParameters;
} // namespace tesela::store
namespace tesela::users {
class LoginService;
}

namespace tesela::cli {

class HeadlessCompany : private store::CompanyOpeningHooks {
public:
    // Data failure when the data root or its company register cannot be used.
    explicit HeadlessCompany(const std::filesystem::path& dataRoot);
    ~HeadlessCompany() override;
    HeadlessCompany(const HeadlessCompany&) = delete;
    HeadlessCompany& operator=(const HeadlessCompany&) = delete;

    std::vector<store::CompanyListing> companies();

    // Opens the company whose RUT, short name (without regard to case) or folder name is
    // `company`, and logs the user in. Data failure "Palabra Clave invalida" for a wrong
    // password or unknown user (the failed login is in the audit log), and for a missing
    // company or year. `year`/`month`: the process period of the command, for this run only
    // (the company's settings keep theirs). `yearNeeded`: data failure when the process
    // year has no chart of accounts.
    void open(const std::string& company, const Credentials& credentials, bool yearNeeded,
              std::optional<int> year = std::nullopt, std::optional<int> month = std::nullopt);

    db::Session& session() { return *session_; }
    common::ProgramState& state() { return *state_; }
    store::TBD& bd() { return *bd_; }
    store::AuditLog& audit() { return *audit_; }
    store::CompanyParameters& parameters() { return *parameters_; }
    store::TableMaintenance& maintenance() { return *maintenance_; }
    const common::CurrentUser& user() const;
    const std::filesystem::path& dataRoot() const { return dataRoot_; }

private:
    void loadParameters() override;
    void inform(const std::string& text) override;
    bool logIn() override;
    void showTableMaintenance(const std::set<store::TableId>& missing) override;
    void companyOpened() override {}

    void prepareFolders();
    void registerAliases();
    std::string rutOf(const std::string& company);
    void usePeriod(bool yearNeeded, std::optional<int> year, std::optional<int> month);

    std::filesystem::path dataRoot_;
    std::unique_ptr<db::Session> session_;
    std::unique_ptr<common::ProgramState> state_;
    std::unique_ptr<store::AuditLog> audit_;
    std::unique_ptr<store::TBD> bd_;
    std::unique_ptr<store::TableMaintenance> maintenance_;
    std::unique_ptr<users::LoginService> login_;
    std::unique_ptr<store::CompanyOpening> opening_;
    std::unique_ptr<store::CompanyParameters> parameters_;
    std::unique_ptr<store::ScopedProcessPeriod> period_;
    Credentials credentials_;
    std::string loginFailure_;
};

} // namespace tesela::cli
