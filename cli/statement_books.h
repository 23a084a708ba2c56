#pragma once
// The statements of "Balances" on the command line: the eight-column balance, the classified
// balance sheet and the income statement of a month range of the process year, printed as the
// window prints them (same subtitle, signatures and audit entry) or taken as its grid.

#include "cli/book_output.h"

#include <string>

namespace tesela::cli {

class HeadlessCompany;

enum class StatementBook { EightColumn, Classified, Income };

struct StatementRequest {
    StatementBook book = StatementBook::EightColumn;
    int fromMonth = 1;
    int toMonth = 12;
    int level = 0; // 0: the company's deepest level
    // No month range asked for: January to the process month under the subtitle
    // "Al mes de : Marzo de 2024", the balance the window prints before a range is chosen.
    bool toProcessMonth = false;
};

// The window's subtitle of a month range: "Rango  : Enero a Mayo de 2024".
std::string rangeSubtitle(int fromMonth, int toMonth, int year);
// The window's subtitle before a range is chosen: "Al mes de : Marzo de 2024".
std::string processMonthSubtitle(int month, int year);

void writeStatement(HeadlessCompany& company, const StatementRequest& request,
                    const BookTarget& target);

} // namespace tesela::cli
