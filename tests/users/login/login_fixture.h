#pragma once
// A data root on disk with its companies root, one company folder and the common transaction
// folder; a session pointed at them as start-up leaves it; the program state; and a user table
// made by the catalogue with the real password hash.

#include "common/config/program_state.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "store/catalog/table_catalog.h"
#include "store/catalog/table_maintenance.h"
#include "users/login/login_service.h"
#include "users/login/password_hash.h"
#include "users/login/password_settings.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <random>
#include <string>

namespace tesela::users::testing {

inline constexpr const char* kInitialPassword = "CANDELORIA";

// One running program: its engine session, its state and its login.
struct Program {
    Program(const std::filesystem::path& dataRoot, const std::filesystem::path& companiesRoot,
            const std::filesystem::path& companyFolder)
        : state(db::Date{2024, 3, 1}) {
        state.dataRoot = dataRoot;
        state.companiesRoot = companiesRoot;
        state.transactionFolder = dataRoot / "transacciones";
        session.addAlias("RREMPRESAS", companiesRoot);
        session.addAlias("RRALIAS", state.transactionFolder);
        for (const char* alias : {"RRCONTAB", "RRCONTABANUAL", "RRVENTAS", "RRCOMPRAS"})
            session.addAlias(alias, companyFolder);
        session.defineDatabase(store::databases::kEmpresas, "RREMPRESAS");
        session.defineDatabase(store::databases::kAlias, "RRALIAS");
        session.defineDatabase(store::databases::kContabilidad, "RRCONTAB");
        session.defineDatabase(store::databases::kContabAnual, "RRCONTABANUAL");
        session.defineDatabase(store::databases::kVentas, "RRVENTAS");
        session.defineDatabase(store::databases::kCompras, "RRCOMPRAS");
        login = std::make_unique<LoginService>(session, state,
                                               LoginSettings{true, kInitialPassword}, hooks());
    }

    WorkingTablesHooks hooks() {
        return {[this] { events.push_back("close"); },
                [this] {
                    events.push_back("open");
                }};
    }

    // Logs in through the dialog path; the first run needs no dialog.
    void logIn(std::string_view user, std::string_view password) {
        if (login->start())
            login->accept(user, password);
    }

    db::Session session;
    common::ProgramState state;
    std::vector<std::string> events;
    std::unique_ptr<LoginService> login;
};

class LoginFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        root_ = std::filesystem::temp_directory_path() /
                ("tesela-login-" + std::to_string(seed()) + "-" + std::to_string(seed()));
        companiesRoot_ = root_ / "empresas";
        companyFolder_ = companiesRoot_ / "empA";
        for (const auto& folder : {companiesRoot_, companyFolder_, root_ / "transacciones"})
            std::filesystem::create_directories(folder);
        program_ = startProgram();
    }

    void TearDown() override {
        program_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    std::unique_ptr<Program> startProgram() {
        return std::make_unique<Program>(root_, companiesRoot_, companyFolder_);
    }

    Program& program() { return *program_; }
    LoginService& login() { return *program_->login; }
    const common::CurrentUser& user() { return program_->login->currentUser(); }

    // The user table as a new installation makes it: the supervisor with the initial password.
    void createUserTable() {
        store::TableMaintenance maintenance(program().session,
                                            maintenanceSettings(true, kInitialPassword), {});
        maintenance.createTickedTables({store::TableId::Usuarios}, 2024);
    }

    std::unique_ptr<db::Table> openUsers() {
        auto table = std::make_unique<db::Table>(
            program().session, std::string(store::databases::kEmpresas), "Usuarios");
        table->open();
        return table;
    }

    // Adds a user row as an older program or a person would have left it.
    void addUser(const std::string& name, const std::string& type, const std::string& clave,
                 const std::string& rights = "") {
        auto users = openUsers();
        users->append();
        users->field("Usuario").setAsString(name);
        users->field("Nombre").setAsString(name);
        users->field("TipoUsuario").setAsString(type);
        users->field("Clave").setAsString(clave);
        users->field("Provilegios").setAsString(rights);
        users->post();
    }

    std::string storedClave(const std::string& name) {
        auto users = openUsers();
        EXPECT_TRUE(users->findKey({name})) << name;
        return users->field("Clave").asString();
    }

    void setClave(const std::string& name, const std::string& clave) {
        auto users = openUsers();
        ASSERT_TRUE(users->findKey({name})) << name;
        users->edit();
        users->field("Clave").setAsString(clave);
        users->post();
    }

    // Hashing is slow on purpose; tests reuse one hash per password.
    static const std::string& hashed(const std::string& password) {
        static std::map<std::string, std::string> hashes;
        auto it = hashes.find(password);
        if (it == hashes.end())
            it = hashes.emplace(password, hashPassword(password)).first;
        return it->second;
    }

    std::filesystem::path transactions() const { return root_ / "transacciones"; }

    std::filesystem::path root_, companiesRoot_, companyFolder_;
    std::unique_ptr<Program> program_;
};

} // namespace tesela::users::testing
