#pragma once
// The journal, the general ledger and the inventory book of a month range of the process year on
// the command line, printed as their windows print them (every account of the chart's last level
// for the ledger) or taken as their grids.

#include "cli/book_output.h"

namespace tesela::cli {

class HeadlessCompany;

// The inventory book covers the whole year: the month range does not apply to it.
enum class LedgerBook { Journal, GeneralLedger, Inventory };

void writeLedgerBook(HeadlessCompany& company, LedgerBook book, int fromMonth, int toMonth,
                     const BookTarget& target);

} // namespace tesela::cli
