/*
 * Logs one user at a time into the program and moves the working tables to that user's folder.
 * start() decides whether a dialog is needed and accept() checks a typed password; a login that
 * passes goes as a Candidate to complete(), which claims the folder, points the alias at it,
 * re-creates the tables and only then publishes the user in current_ and the shared ProgramState.
 * The close hook has to run before the alias moves and the open hook after the tables exist. lock_
 * carries the hold on the folder, which cancel() or another user's login releases.
 */
#include "users/login/login_service.h"

#include "common/config/folder_rules.h"
#include "common/config/program_state.h"
#include "common/core/user_error.h"
#include "platform/db/error.h"
#include "platform/db/session.h"
#include "users/login/login_name.h"
#include "users/login/new_password.h"
#include "users/login/password_hash.h"
#include "users/login/stored_password.h"
#include "users/login/user_directory.h"
#include "users/login/working_folder_lock.h"
#include "users/login/working_tables.h"

#include <algorithm>

namespace tesela::users {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kAllRightsText = "1111";

bool isSupervisorRow(const UserRecord& user) {
    return user.usuario == common::kSupervisor;
}

} // namespace

// A login whose password needs no further check. The typed password travels in clear because
// complete() compares it with the initial one and may have to hash it.
struct LoginService::Candidate {
    UserRecord user;
    std::string typedPassword;
    bool storeNewHash = false;
};

LoginService::LoginService(db::Session& session, common::ProgramState& state,
                           LoginSettings settings, WorkingTablesHooks hooks)
    : session_(session), state_(state), settings_(std::move(settings)), hooks_(std::move(hooks)) {}

// Defined here, where WorkingFolderLock is a complete type, since the unique_ptr member must be
// able to delete it.
LoginService::~LoginService() = default;

std::optional<LoginPrompt> LoginService::start() {
    clearUser();
    UserDirectory directory(session_, settings_.sharedUsers);
    const auto users = directory.tableExists() ? directory.readAll() : std::vector<UserRecord>{};
    if (users.empty()) {
        // No user recorded yet: the supervisor works until the user table is made.
        complete({UserRecord{std::string(common::kSupervisor), std::string(common::kSupervisor), "",
                             std::string(common::kSupervisor), "", ""},
                  "", false});
        return std::nullopt;
    }
    if (users.size() == 1 && isSupervisorRow(users.front())) {
        const auto check =
            checkStoredPassword(users.front().clave, settings_.initialSupervisorPassword);
        if (check.matches) {
            complete({users.front(), settings_.initialSupervisorPassword, check.storeNewHash});
            // Set after complete(), whose clearUser() resets the flag.
            withoutDialog_ = true;
            return std::nullopt;
        }
    }
    LoginPrompt prompt;
    for (const auto& user : users)
        prompt.userNames.push_back(user.usuario);
    const bool lastStillThere = std::find(prompt.userNames.begin(), prompt.userNames.end(),
                                          lastUser_) != prompt.userNames.end();
    // users is not empty here, so front() exists. With A and B recorded, a last login by B
    // proposes B; if B has since been removed, A is proposed.
    prompt.proposed = lastStillThere ? lastUser_ : prompt.userNames.front();
    return prompt;
}

// An unknown name and a wrong password raise the same text, both before complete() is reached.
void LoginService::accept(std::string_view userName, std::string_view password) {
    UserDirectory directory(session_, settings_.sharedUsers);
    const auto user = directory.find(userName);
    if (!user)
        common::raiseUserError(std::string(kWrongPassword));
    const auto check = checkStoredPassword(user->clave, password);
    if (!check.matches)
        common::raiseUserError(std::string(kWrongPassword));
    complete({*user, std::string(password), check.storeNewHash});
}

void LoginService::changePassword(std::string_view typed, std::string_view repeated) {
    if (!current_.loggedIn())
        common::raiseUserError(std::string(kWrongPassword));
    checkNewPassword(typed, repeated, settings_.initialSupervisorPassword);
    if (!UserDirectory(session_, settings_.sharedUsers)
             .storeHash(current_.name(), hashPassword(std::string(typed))))
        common::raiseUserError("No se pudo guardar la palabra clave de " + current_.name());
    // Cleared last, so a refused password or a failed write leaves the flag as it was.
    usesInitialPassword_ = false;
}

void LoginService::cancel() {
    clearUser();
    if (hooks_.close)
        hooks_.close();
    lock_.reset();
    // Back to the common transaction folder of start-up, which no login holds.
    state_.transactionFolder = transactionRoot();
    pointWorkingAlias(session_, state_.transactionFolder);
}

void LoginService::complete(const Candidate& candidate) {
    // From here until current_ is assigned nobody is logged in, so a step that throws in between
    // leaves no user in force.
    clearUser();
    const std::string name =
        candidate.user.usuario.empty() ? std::string(common::kSupervisor) : candidate.user.usuario;
    const std::string type = candidate.user.tipoUsuario;
    const std::string rightsText = candidate.user.provilegios.empty() ? std::string(kAllRightsText)
                                                                      : candidate.user.provilegios;

    auto lock = claimFolderOf(name);
    if (hooks_.close)
        hooks_.close();
    pointWorkingAlias(session_, lock->folder());
    recreateWorkingTables(session_);
    if (hooks_.open)
        hooks_.open();

    lock_ = std::move(lock);
    state_.userName = name;
    state_.userType = type;
    state_.transactionFolder = lock_->folder();
    current_ = common::CurrentUser(name, type, rightsText, lock_->folder());
    // Tests the record's own name, not the supervisor default put in name. When no user is
    // recorded typedPassword is empty, so the flag stays false whatever the initial password is.
    usesInitialPassword_ = isSupervisorRow(candidate.user) &&
                           !settings_.initialSupervisorPassword.empty() &&
                           candidate.typedPassword == settings_.initialSupervisorPassword;
    lastUser_ = name;
    completedOnce_ = true;
    if (!session_.networkDirectory().empty())
        session_.announce(name);

    // Comes last, when the login already stands. A false result from storeHash(), as for a Clave
    // column too narrow, is ignored and the stored value stays.
    if (candidate.storeNewHash) {
        try {
            UserDirectory(session_, settings_.sharedUsers)
                .storeHash(candidate.user.usuario, hashPassword(candidate.typedPassword));
        } catch (const db::EngineError&) {
            // The user table could not be written now (another program holds it): the clear
            // password stays and is replaced at a later login.
        }
    }
}

// Leaves lock_ and lastUser_ alone: claimFolderOf() needs the first to recognise the same user's
// hold, start() the second for its proposal.
void LoginService::clearUser() {
    current_ = common::CurrentUser();
    usesInitialPassword_ = false;
    withoutDialog_ = false;
    state_.userName.clear();
    state_.userType.clear();
}

fs::path LoginService::transactionRoot() const {
    return common::transactionFolderOf(state_.dataRoot);
}

// The user's folder under the transaction folder, made when missing, and this program's hold
// on it (or on a private folder inside it). A re-login of the same user keeps its hold.
std::unique_ptr<WorkingFolderLock> LoginService::claimFolderOf(const std::string& userName) {
    const fs::path root = transactionRoot();
    common::ensureFolderExists(root);
    const fs::path userFolder = userFolderOf(root, userName);
    std::error_code ec;
    // The second is_directory() covers another program making the folder between the first test
    // and create_directory().
    if (!fs::is_directory(userFolder, ec) && !fs::create_directory(userFolder, ec) &&
        !fs::is_directory(userFolder, ec))
        common::raiseUserError("No puede crear directorio " + root.string() + "/" + userName);
    // The hold may be on root/A itself or on root/A/x inside it, hence the parent test. Moving
    // empties lock_ until complete() puts the hold back.
    if (lock_ && (lock_->folder() == userFolder || lock_->folder().parent_path() == userFolder))
        return std::move(lock_);
    lock_.reset();
    return claimWorkingFolder(userFolder);
}

} // namespace tesela::users
