/*
 * Builds a complete data module on a company's folders without the fixture's own session, so a
 * test can act as another user or program. The constructor registers folder aliases, defines the
 * databases on them, fills in program state and audit log, and then creates the data module from
 * those parts. Rules and settings are installed before the company register, the company and the
 * working tables are opened, in that order.
 */
#include "tests/vouchers/voucher_entry_support.h"

#include "common/config/program_state.h"
#include "platform/db/session.h"
#include "registers/chart_book.h"
#include "vouchers/voucher_book.h"

#include <stdexcept>

namespace tesela::vouchers::testing {

using store::testing::TestBook;

common::CurrentUser userWithRights(const std::string& rights) {
    return common::CurrentUser("ANA", "CONTADOR", rights, std::filesystem::temp_directory_path());
}

store::testing::LineSpec withAnalysis(store::testing::LineSpec line, std::string auxiliary,
                                      double document, std::string documentType) {
    line.analysis =
        store::testing::AnalysisSpec{std::move(auxiliary), std::move(documentType), document};
    return line;
}

CompanySession::CompanySession(const CompanyFolders& folders, const std::string& userName,
                               bool libraryCopies) {
    std::filesystem::create_directories(folders.transactionFolder);
    namespace databases = store::databases;
    session_ = std::make_unique<db::Session>();
    session_->addAlias("RREMPRESAS", folders.companiesRoot);
    session_->addAlias("RRALIAS", folders.transactionFolder);
    for (const char* alias : {"RRCONTAB", "RRCONTABANUAL", "RRVENTAS", "RRCOMPRAS"})
        session_->addAlias(alias, folders.companyFolder);
    session_->defineDatabase(databases::kEmpresas, "RREMPRESAS");
    session_->defineDatabase(databases::kAlias, "RRALIAS");
    session_->defineDatabase(databases::kContabilidad, "RRCONTAB");
    session_->defineDatabase(databases::kContabAnual, "RRCONTABANUAL");
    session_->defineDatabase(databases::kVentas, "RRVENTAS");
    session_->defineDatabase(databases::kCompras, "RRCOMPRAS");

    state_ = std::make_unique<common::ProgramState>(TestBook::today());
    state_->setProcessPeriod(TestBook::kYear, TestBook::kMonth);
    state_->companiesRoot = folders.companiesRoot;
    state_->transactionFolder = folders.transactionFolder;
    state_->company.folder = folders.companyFolder;
    // The stamp pairs the book's today with a fixed 11:00:00, so audit times do not depend on the
    // clock.
    audit_ = std::make_unique<store::AuditLog>([] {
        return store::AuditStamp{TestBook::today(), db::Time{11, 0, 0}};
    });
    audit_->setSystem("CONTABILIDAD");
    audit_->setUser(userName);
    maintenance_ = std::make_unique<store::TableMaintenance>(
        *session_, store::MaintenanceSettings{true, "", {}}, store::AuditSink{});
    bd_ = std::make_unique<store::TBD>(*session_, *state_, *audit_, &TestBook::today);
    registers::installChartRules(*bd_);
    installVoucherRules(*bd_);
    store::DataModuleSettings settings = store::testing::bookSettings();
    settings.libraryBackup = libraryCopies;
    bd_->setSettings(settings);
    bd_->openCompanyRegister();
    // A non-empty result counts as failure; throwing here stops a test from running on a
    // half-opened company.
    if (!bd_->openCompany(*maintenance_).empty())
        throw std::runtime_error("the second session did not open the company");
    bd_->openWorkingTables();
}

// The working folder is named after the user, so two sessions on one book need different user
// names to keep their working tables apart.
CompanySession::CompanySession(TestBook& book, const std::string& userName)
    : CompanySession(CompanyFolders{book.companiesRoot(), book.companyFolder(),
                                    book.root() / "transacciones" / userName},
                     userName) {}

// The data module was built on the other objects, so it goes first and the engine session after
// it. The body sits here because the header only forward-declares ProgramState, which unique_ptr
// must see complete to delete.
CompanySession::~CompanySession() {
    bd_.reset();
    maintenance_.reset();
    session_.reset();
}

} // namespace tesela::vouchers::testing
