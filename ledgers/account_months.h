#pragma once
// The page "Mayor" of "Totales": the twelve months of one account with their Debe and Haber,
// the month's own balance and the accumulated one, and its one-page print "M A Y O R ".

#include "common/export/string_grid_export.h"
#include "ledgers/month_totals.h"

#include <array>
#include <string>

namespace tesela::common {
class LinePrinter;
}
namespace tesela::store {
class AuditLog;
}

namespace tesela::ledgers {

inline constexpr const char* kAccountMonthsTitle = "M A Y O R ";

struct AccountMonth {
    std::string month; // "Enero" ... "Diciembre"
    double debe = 0;
    double haber = 0;
    double periodBalance = 0;
    double accumulatedBalance = 0;
};

std::array<AccountMonth, kMonths> accountMonths(const MonthColumns& columns);

// Titles and twelve rows, amounts as "#,###,###,###,###" (zero blank).
common::StringGrid accountMonthsGrid(const MonthColumns& columns);

// Audit entry "Imprime  " + title + two blanks + `processMonthName` when `audit` is given.
void printAccountMonths(common::LinePrinter& printer, const std::string& code,
                        const std::string& description, const MonthColumns& columns,
                        const std::string& processMonthName, store::AuditLog* audit);

} // namespace tesela::ledgers
