#pragma once
// The demo company made and opened the way the program does it: the data root with its company
// register, the company recorded through the company data window's rules (its folder and
// tables), its empresa.Ini written by the parameters' save functions, then opened through the
// company opening with the supervisor at work. The calendar is the generator's own: the day
// set with setToday() is what the data module and the audit log take for today.

#include "common/access/current_user.h"
#include "common/config/program_state.h"
#include "platform/db/session.h"
#include "platform/db/value.h"
#include "store/audit/audit_log.h"
#include "store/catalog/table_maintenance.h"
#include "store/datamodule/data_module.h"
#include "store/parameters/company_parameters.h"
#include "store/selection/company_opening.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tesela::demo {

class DemoBook : private store::CompanyOpeningHooks {
public:
    // Makes the data root's register and records the company; `today` is the recording day,
    // whose year is the company's first year.
    DemoBook(const std::filesystem::path& dataRoot, const db::Date& today);
    ~DemoBook() override;
    DemoBook(const DemoBook&) = delete;
    DemoBook& operator=(const DemoBook&) = delete;

    store::TBD& bd() { return *bd_; }
    db::Session& session() { return session_; }
    common::ProgramState& state() { return state_; }
    store::CompanyParameters& parameters() { return parameters_; }
    store::TableMaintenance& maintenance() { return *maintenance_; }
    const common::CurrentUser& user() const { return user_; }
    const std::filesystem::path& companyFolder() const { return companyFolder_; }

    void setToday(const db::Date& day) { today_ = day; }
    const db::Date& today() const { return today_; }
    // The process month of the program state and of empresa.Ini.
    void setProcessMonth(int year, int month);

private:
    void recordCompany();
    void writeParameters();
    void openCompany();

    void loadParameters() override;
    void inform(const std::string&) override {}
    bool logIn() override;
    void showTableMaintenance(const std::set<store::TableId>& missing) override;
    void companyOpened() override {}

    std::filesystem::path dataRoot_;
    std::filesystem::path companyFolder_;
    std::vector<std::string> creationAudit_;
    db::Date today_;
    db::Session session_;
    common::ProgramState state_;
    store::CompanyParameters parameters_;
    common::CurrentUser user_;
    std::unique_ptr<store::AuditLog> audit_;
    std::unique_ptr<store::TableMaintenance> maintenance_;
    std::unique_ptr<store::TBD> bd_;
    std::unique_ptr<store::CompanyOpening> opening_;
};

} // namespace tesela::demo
