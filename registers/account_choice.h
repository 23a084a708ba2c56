#pragma once
// Choosing an account of the chart: the restriction to the accounts that take voucher lines
// (imputable and enabled), the list a chooser shows, and leaving the chart on the chosen one so
// that its caller reads it there.

#include <string>
#include <string_view>
#include <vector>

namespace tesela::db {
class DataSet;
}

namespace tesela::registers {

inline constexpr const char* kImputableEnabledFilter = "Imputable = True and Habilitada = True";

// The chart shows only imputable, enabled accounts for the life of the object; then the filter
// it had before is back.
class ImputableAccountsOnly {
public:
    explicit ImputableAccountsOnly(db::DataSet& chart);
    ~ImputableAccountsOnly();
    ImputableAccountsOnly(const ImputableAccountsOnly&) = delete;
    ImputableAccountsOnly& operator=(const ImputableAccountsOnly&) = delete;

private:
    db::DataSet& chart_;
    std::string previousText_;
    bool previousFiltered_ = false;
};

struct AccountOption {
    std::string code;
    std::string description;
    bool operator==(const AccountOption&) const = default;
};

// The accounts the chart shows now (its filter in force), in its order, read without moving it.
std::vector<AccountOption> listedAccounts(db::DataSet& chart);

// Leaves the chart on the account with that code; false (and the chart where it was) when the
// chart does not show it.
bool moveToAccount(db::DataSet& chart, std::string_view code);

} // namespace tesela::registers
