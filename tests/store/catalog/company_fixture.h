#pragma once
// A data root on disk with the companies root, one company folder and a transaction folder,
// and a session whose databases point at them as company selection leaves them.

#include "platform/db/session.h"
#include "store/catalog/table_catalog.h"
#include "store/catalog/table_maintenance.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace tesela::store::testing {

class CompanyFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        root_ = std::filesystem::temp_directory_path() /
                ("tesela-catalog-" + std::to_string(seed()) + "-" + std::to_string(seed()));
        companiesRoot_ = root_ / "empresas";
        companyFolder_ = companiesRoot_ / "empA";
        transactionFolder_ = root_ / "transacciones";
        for (const auto& folder : {companiesRoot_, companyFolder_, transactionFolder_})
            std::filesystem::create_directories(folder);
        openSession();
    }

    // A new session on the same folders, as the program has after a restart.
    void openSession() {
        session_ = std::make_unique<db::Session>();
        session_->addAlias("RREMPRESAS", companiesRoot_);
        session_->addAlias("RRALIAS", transactionFolder_);
        for (const char* alias : {"RRCONTAB", "RRCONTABANUAL", "RRVENTAS", "RRCOMPRAS"})
            session_->addAlias(alias, companyFolder_);
        session_->defineDatabase(databases::kEmpresas, "RREMPRESAS");
        session_->defineDatabase(databases::kAlias, "RRALIAS");
        session_->defineDatabase(databases::kContabilidad, "RRCONTAB");
        session_->defineDatabase(databases::kContabAnual, "RRCONTABANUAL");
        session_->defineDatabase(databases::kVentas, "RRVENTAS");
        session_->defineDatabase(databases::kCompras, "RRCOMPRAS");
    }

    void TearDown() override {
        session_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    // A stand-in for the password hash: recognisably not the clear password.
    static std::string fakeHash(std::string_view clear) {
        return "$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$" + std::string(clear.rbegin(), clear.rend());
    }

    MaintenanceSettings settings(bool sharedUsers) const {
        return {sharedUsers, "CANDELORIA", &fakeHash};
    }

    TableMaintenance maintenance(bool sharedUsers = true) {
        return TableMaintenance(*session_, settings(sharedUsers),
                                [this](std::string_view text) { audit_.emplace_back(text); });
    }

    db::Session& session() { return *session_; }

    std::filesystem::path root_, companiesRoot_, companyFolder_, transactionFolder_;
    std::unique_ptr<db::Session> session_;
    std::vector<std::string> audit_;
};

} // namespace tesela::store::testing
