#pragma once
// The checks "verifica" runs on a company's year, report only: each names what it looks at
// and lists the faults it finds in words (none: it holds). The command takes the checks from
// one source, so the full verification of the program can take the place of the built-in
// ones without touching the command.

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace tesela::store {
class TBD;
enum class VoucherNumbering;
} // namespace tesela::store

namespace tesela::cli {

struct CheckResult {
    std::string check;               // "Comprobantes cuadrados"
    std::vector<std::string> faults; // empty: the check holds
};

using CompanyChecks = std::function<std::vector<CheckResult>(store::TBD& bd, int year)>;

// The checks built in: every voucher of the year balances, and no month of the year still has
// documents waiting for their centralization voucher.
std::vector<CheckResult> builtInChecks(store::TBD& bd, int year);

// The checks of the program's "Verifica la Información", run report only: every repair or
// deletion they would make is rolled back and reported as a fault, with each line they write.
std::vector<CheckResult> verificationChecks(store::TBD& bd, store::VoucherNumbering numbering);

// "OK   check" or "FALLA check" and each fault on its own indented line; true when all hold.
bool reportChecks(const std::vector<CheckResult>& results, std::ostream& out);

} // namespace tesela::cli
