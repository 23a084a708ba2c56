/*
 * Sets up a working company register in a temporary folder for the tests that derive from
 * SelectionTest. The constructor makes the folders, fills the program state, ties the session's
 * aliases to those folders, creates and opens the register, then builds the opening on top. The
 * session, data module, maintenance and opening are chained by reference, so they have to be built
 * in that order and torn down in reverse. Tests add companies through recordCompany and afterwards
 * read from RecordingHooks what the opening asked for. One ProgramState is shared by the data
 * module, the hooks and the tests, so a change made by one is seen by the others.
 */
#pragma once
// A data root on disk as start-up leaves it (companies root with the company register,
// transaction folder, session with EMPRESAS and ALIAS), the program state of 15 March 2024,
// the data module with the register open, and hooks for the opening that record what they
// were asked.

#include "common/access/current_user.h"
#include "common/config/program_state.h"
#include "common/core/user_error.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "store/audit/audit_log.h"
#include "store/catalog/table_maintenance.h"
#include "store/datamodule/data_module.h"
#include "store/parameters/company_parameters.h"
#include "store/parameters/company_parameters_load.h"
#include "store/selection/company_opening.h"
#include "store/selection/company_record.h"
#include "tests/support/temp_folder.h"
#include "tests/support/user_error_of.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tesela::store::testing {

// Handed by address to TBD and CompanyRecord and called directly for the state and the parameters,
// so they all work on the same day.
inline db::Date today() {
    return db::Date{2024, 3, 15};
}

// What the opening asked of the windows around it.
struct RecordingHooks : CompanyOpeningHooks {
    // Keeps a reference, not a copy: the state must outlive the hooks, and what logIn writes is
    // visible to the opening and the test at once.
    explicit RecordingHooks(common::ProgramState& state) : state(state) {}

    void loadParameters() override {
        // Noted before loading, so the call is on the list even when the load throws.
        calls.push_back("parameters");
        leeempresa(state, parameters, today());
    }
    void inform(const std::string& text) override { calls.push_back("inform " + text); }
    bool logIn() override {
        // The entry holds the user name as it stood before this login; a successful login
        // overwrites it just below.
        calls.push_back("login as " + state.userName);
        // A refused login returns before the assignments, leaving the previous user name and type
        // in the state.
        if (!loginAccepted)
            return false;
        state.userName = user;
        state.userType = userType;
        return true;
    }
    void showTableMaintenance(const std::set<TableId>& tables) override {
        calls.push_back("table maintenance");
        missing = tables;
    }
    // The name is read at the moment of the call, so the entry shows which company the state held
    // by then.
    void companyOpened() override { calls.push_back("opened " + state.company.Nombre); }

    common::ProgramState& state;
    CompanyParameters parameters;
    std::vector<std::string> calls;
    bool loginAccepted = true;
    std::string user = "ANA";
    std::string userType = "CONTADOR";
    std::set<TableId> missing;
};

// Puts the text backwards after a fixed prefix, so "abc" gives the prefix followed by "cba". The
// same input gives the same output, which lets a test compare stored values.
inline std::string fakeHash(std::string_view clear) {
    return "$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$" + std::string(clear.rbegin(), clear.rend());
}

// The type also serves as the user's name, so tests that care about the type and rights need not
// invent one.
inline common::CurrentUser userOf(const std::string& type, const std::string& rights) {
    return common::CurrentUser(type, type, rights, {});
}

inline common::CurrentUser supervisor() {
    return userOf("SUPERVISOR", "1111");
}

inline MaintenanceSettings creationSettings() {
    return {true, "CANDELORIA", &fakeHash};
}

// The message of the UserError the call raises, or "(sin error)".
using test_support::userErrorOf;

class SelectionTest : public ::testing::Test {
protected:
    // root_ and state_ are initialised here from folder_ and today(); members are built in
    // declaration order, so folder_ has to stay declared before root_.
    SelectionTest() : root_(folder_.path()), state_(today()) {
        companiesRoot_ = root_ / "empresas";
        std::filesystem::create_directories(companiesRoot_);
        std::filesystem::create_directories(root_ / "transacciones");
        state_.dataRoot = root_;
        state_.companiesRoot = companiesRoot_;
        state_.transactionFolder = root_ / "transacciones";
        state_.systemName = common::kSystemName;
        state_.startupSucceeded = true;

        session_ = std::make_unique<db::Session>();
        // Aliases come before the databases that are defined by their names.
        session_->addAlias("RREMPRESAS", companiesRoot_);
        session_->addAlias("RRALIAS", state_.transactionFolder);
        session_->defineDatabase(databases::kEmpresas, "RREMPRESAS");
        session_->defineDatabase(databases::kAlias, "RRALIAS");
        audit_ = std::make_unique<store::AuditLog>();
        audit_->setSystem(state_.systemName);
        bd_ = std::make_unique<TBD>(*session_, state_, *audit_, &today);
        // The lambda reaches the log through this and audit_ when it is called, so audit_ must
        // stay alive as long as maintenance_ can write an entry.
        maintenance_ = std::make_unique<TableMaintenance>(
            *session_, creationSettings(),
            [this](std::string_view text) { audit_->grababitacora(text); });
        // On a new disk there is no register yet: it has to be created before the data module can
        // open it.
        maintenance_->createCompanyRegister();
        bd_->openCompanyRegister();
        hooks_ = std::make_unique<RecordingHooks>(state_);
        opening_ = std::make_unique<CompanyOpening>(*bd_, *maintenance_, *hooks_);
    }

    // Releases the users before what they refer to: the opening first, the session last. hooks_
    // and audit_ go afterwards with the other members, and folder_ after them, so the directory is
    // removed once the session is gone.
    ~SelectionTest() override {
        opening_.reset();
        bd_.reset();
        maintenance_.reset();
        session_.reset();
    }

    // The rules as the supervisor works them.
    CompanyRecord record(bool confirmAnswer = true) {
        // The question arrives as a view, so it is copied into questions_. The answer is fixed
        // when the rules are made; a test that needs a refusal asks for record(false).
        CompanyRecord rules(
            *bd_, creationSettings(),
            [this, confirmAnswer](std::string_view q) {
                questions_.emplace_back(q);
                return confirmAnswer;
            },
            &today);
        rules.setActingUser(supervisor());
        return rules;
    }

    // Records a company through the data window's rules, as a user would. The short name
    // (`Empresa`, what lists show) is the legal name unless given.
    std::filesystem::path recordCompany(const std::string& rut, const std::string& name,
                                        const std::string& shortName = {}) {
        // startNew comes first because the fields are set on the row it begins. accept reports
        // RestartRequired for a recorded company, and the folder returned is the one the rules
        // made for it.
        auto rules = record();
        rules.startNew();
        bd_->Empresas().field("Rut").setAsString(rut);
        bd_->Empresas().field("Empresa").setAsString(shortName.empty() ? name : shortName);
        bd_->Empresas().field("Nombre").setAsString(name);
        EXPECT_EQ(rules.accept(), RecordOutcome::RestartRequired);
        return rules.newFolder();
    }

    // Overwrites an existing file. The stream is a temporary that closes at the end of the
    // statement, so the text is on disk on return; the folder must already be there.
    void writeEmpresaIni(const std::filesystem::path& folder, int year, int month) {
        std::ofstream(folder / "empresa.Ini")
            << "[Fecha Proceso Contabilidad]\nAño Proceso=" << year << "\nMes Proceso=" << month
            << "\n";
    }

    std::vector<std::string> entriesOf(const std::filesystem::path& folder) {
        return test_support::namesIn(folder);
    }

    // The data module's own table, not a second view: windows under test move this same cursor and
    // change this same state.
    db::Table& companies() { return bd_->Empresas(); }

    test_support::TempFolder folder_; // first made, last removed
    std::filesystem::path root_, companiesRoot_;
    common::ProgramState state_;
    std::unique_ptr<db::Session> session_;
    std::unique_ptr<store::AuditLog> audit_;
    std::unique_ptr<TBD> bd_;
    std::unique_ptr<TableMaintenance> maintenance_;
    std::unique_ptr<RecordingHooks> hooks_;
    std::unique_ptr<CompanyOpening> opening_;
    std::vector<std::string> questions_;
};

} // namespace tesela::store::testing
