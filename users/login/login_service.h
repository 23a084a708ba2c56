#pragma once
// The login of a company opening: who works, with which type and rights, and in which folder
// of working voucher tables. Every company opening logs a user in; only a first run (the sole
// user is the supervisor with the installation's initial password still in place, or there
// is no user at all) goes without the dialog.

#include "common/access/current_user.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesela::db {
class Session;
}
namespace tesela::common {
struct ProgramState;
}

namespace tesela::users {

class WorkingFolderLock;

inline constexpr std::string_view kWrongPassword = "Palabra Clave invalida";

struct LoginSettings {
    bool sharedUsers = true; // EMP-USUARIOS non-zero
    std::string initialSupervisorPassword;
};

// What the data module does with its datasets on the working tables while they move.
struct WorkingTablesHooks {
    std::function<void()> close; // before the alias moves and the tables are re-created
    std::function<void()> open;  // after the new, empty tables are in place
};

// What the login dialog offers.
struct LoginPrompt {
    std::vector<std::string> userNames; // every `Usuario`, in order
    std::string proposed;               // the user to select first
};

class LoginService {
public:
    LoginService(db::Session& session, common::ProgramState& state, LoginSettings settings,
                 WorkingTablesHooks hooks = {});
    ~LoginService();
    LoginService(const LoginService&) = delete;
    LoginService& operator=(const LoginService&) = delete;

    // Starts the login of a company opening; until it completes nobody is logged in. On a first
    // run the supervisor is logged in at once and nothing is returned; otherwise the dialog is
    // to be shown with what is returned.
    std::optional<LoginPrompt> start();
    // "OK" of the dialog: UserError "Palabra Clave invalida" for a wrong password or an
    // unknown user (nothing changes, the dialog stays open); other UserErrors when the
    // working folder cannot be made or used (the login is not completed).
    void accept(std::string_view userName, std::string_view password);
    // "Cancel": nobody is logged in, no type and no rights; the company is not opened for work.
    void cancel();

    // The login in force is the supervisor's with the installation's initial password, typed
    // or taken without the dialog on a first run: the password is to be changed.
    bool usesInitialPassword() const { return usesInitialPassword_; }
    // The login in force went without the dialog (first run).
    bool loggedInWithoutDialog() const { return withoutDialog_; }
    // Gives the logged-in user a new password (typed twice): UserError for a password the rules
    // of new_password.h refuse or when the user table cannot take it; nothing changes then.
    void changePassword(std::string_view typed, std::string_view repeated);

    const common::CurrentUser& currentUser() const { return current_; }
    // Some login has completed during this run (the backup question at exit depends on it).
    bool loginCompletedThisRun() const { return completedOnce_; }

private:
    struct Candidate;
    void complete(const Candidate& candidate);
    void clearUser();
    std::filesystem::path transactionRoot() const;
    std::unique_ptr<WorkingFolderLock> claimFolderOf(const std::string& userName);

    db::Session& session_;
    common::ProgramState& state_;
    LoginSettings settings_;
    WorkingTablesHooks hooks_;
    common::CurrentUser current_;
    std::unique_ptr<WorkingFolderLock> lock_;
    std::string lastUser_;
    bool completedOnce_ = false;
    bool usesInitialPassword_ = false;
    bool withoutDialog_ = false;
};

} // namespace tesela::users
