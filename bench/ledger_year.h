#pragma once
// A generated accounting year for the ledgers' benchmarks: a company folder with its tables,
// a chart of 5 first-level, 50 second-level and `accounts` imputable accounts, and `vouchers`
// balanced vouchers of `linesPerVoucher` lines spread over the year, written straight into
// comc2024 and comd2024 in one transaction. The data module is open on it, ready to post.

#include "common/config/program_state.h"
#include "platform/db/session.h"
#include "store/audit/audit_log.h"
#include "store/catalog/table_maintenance.h"
#include "store/datamodule/data_module.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace tesela::bench {

struct LedgerYearSize {
    std::int64_t vouchers = 10000;
    int linesPerVoucher = 4;
    int accounts = 500;
};

class LedgerYear {
public:
    static constexpr int kYear = 2024;

    LedgerYear(const std::filesystem::path& root, const LedgerYearSize& size);
    ~LedgerYear();
    LedgerYear(const LedgerYear&) = delete;
    LedgerYear& operator=(const LedgerYear&) = delete;

    db::Session& session() { return *session_; }
    store::TBD& bd() { return *bd_; }
    store::AuditLog& audit() { return *audit_; }
    const std::filesystem::path& companyFolder() const { return companyFolder_; }
    const LedgerYearSize& size() const { return size_; }
    std::int64_t lineCount() const { return size_.vouchers * size_.linesPerVoucher; }

    // The code of imputable account n (0-based): "3.07.004".
    std::string imputableCode(int n) const;

private:
    void openCompany();
    void writeChart();
    void writeVouchers();

    std::filesystem::path root_;
    std::filesystem::path companyFolder_;
    LedgerYearSize size_;
    std::unique_ptr<db::Session> session_;
    std::unique_ptr<common::ProgramState> state_;
    std::unique_ptr<store::AuditLog> audit_;
    std::unique_ptr<store::TableMaintenance> maintenance_;
    std::unique_ptr<store::TBD> bd_;
};

} // namespace tesela::bench
