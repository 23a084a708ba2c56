#pragma once
// The journal and the general ledger of a month range of the process year on the command
// line, printed as their windows print them (every account of the chart's last level for
// the ledger) or taken as their grids.

#include "cli/book_output.h"

namespace tesela::cli {

class HeadlessCompany;

enum class LedgerBook { Journal, GeneralLedger };

void writeLedgerBook(HeadlessCompany& company, LedgerBook book, int fromMonth, int toMonth,
                     const BookTarget& target);

} // namespace tesela::cli
