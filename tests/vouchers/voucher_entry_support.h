#pragma once
// What the voucher entry tests share: users with given rights, lines with analysis, and a
// second session on the book's company (its own engine session, login and working folder), as
// another machine working on the same company would have.

#include "common/access/current_user.h"
#include "tests/support/book_fixture.h"

#include <filesystem>
#include <memory>
#include <string>

namespace tesela::common {
struct ProgramState;
}

namespace tesela::vouchers::testing {

// Rights text as stored: process, delete, insert, modify.
common::CurrentUser userWithRights(const std::string& rights = "1111");

store::testing::LineSpec withAnalysis(store::testing::LineSpec line, std::string auxiliary,
                                      double document, std::string documentType = "FACTURA");

// A second session writes its working voucher as the book does.
using store::testing::writeWorkingVoucher;

// The folders of a company on disk.
struct CompanyFolders {
    std::filesystem::path companiesRoot;
    std::filesystem::path companyFolder;
    std::filesystem::path transactionFolder;
};

class CompanySession {
public:
    // Opens the company (process month March 2024) with the book's settings; the working
    // tables live in `folders.transactionFolder`, created when missing.
    CompanySession(const CompanyFolders& folders, const std::string& userName,
                   bool libraryCopies = true);
    // A second user on the book's own company.
    CompanySession(store::testing::TestBook& book, const std::string& userName);
    ~CompanySession();
    CompanySession(const CompanySession&) = delete;
    CompanySession& operator=(const CompanySession&) = delete;

    store::TBD& bd() { return *bd_; }

private:
    std::unique_ptr<db::Session> session_;
    std::unique_ptr<common::ProgramState> state_;
    std::unique_ptr<store::AuditLog> audit_;
    std::unique_ptr<store::TableMaintenance> maintenance_;
    std::unique_ptr<store::TBD> bd_;
};

} // namespace tesela::vouchers::testing
