#pragma once
// What the windows of the main menu's entries are made with: the engine session, the program
// state, the data module, the company's parameters, the login in force, the listing services,
// the modal runner and the windows kept for the run. The program fills it once its long-lived
// objects exist and hands it to each windows library's installMenuActions().

#include <QDialog>
#include <functional>

namespace tesela::db {
class Session;
}
namespace tesela::common {
class CurrentUser;
class ListingServices;
struct ProgramState;
} // namespace tesela::common
namespace tesela::store {
class TBD;
struct CompanyParameters;
} // namespace tesela::store

namespace tesela::forms {

class KeptWindows;

// The context itself lives only while the entries are installed: an entry that needs it later
// keeps a copy. Its members but `kept` refer to objects of the whole run; `kept` is read while
// installing only.
struct MenuContext {
    // Shows a modal window and gives its result; every modal entry goes through it, so a test
    // can drive the program with the modal windows faked.
    using ModalRunner = std::function<int(QDialog& window)>;

    db::Session& session;
    common::ProgramState& state;
    store::TBD& bd;
    // The selected company's parameters, read again each time a company is opened.
    store::CompanyParameters& parameters;
    // The login in force: the login service keeps it current, so a window that holds it reads
    // each change of user.
    const common::CurrentUser& user;
    common::ListingServices& listing;
    ModalRunner runModal;
    const KeptWindows& kept;
};

} // namespace tesela::forms
