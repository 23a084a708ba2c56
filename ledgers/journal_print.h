#pragma once
// The journal's two prints: "&Imprime" (the legal journal, each voucher's lines under its
// heading and closed by its glosa and totals, "Total Muestra" at the end) and "&Vouchers" (the
// compact voucher listing with cost centres). Both start a new voucher when its date, type or
// number changes.

#include <string>

namespace tesela::common {
class LinePrinter;
}
namespace tesela::store {
class AuditLog;
}

namespace tesela::ledgers {

class JournalReader;

inline constexpr const char* kJournalTitle = "L I B R O  D I A R I O";

// "Desde " + from + " a " + to (journal) and "Desde  " + from + "  al  " + to (listing).
std::string journalSubtitle(const JournalReader& reader);
std::string voucherListingSubtitle(const JournalReader& reader);

struct JournalTotals {
    double debits = 0;
    double credits = 0;
    int vouchers = 0;
};

// Audit entry "Imprime  " + title + " " + subtitle when `audit` is given.
JournalTotals printJournal(common::LinePrinter& printer, const JournalReader& reader,
                           store::AuditLog* audit);
JournalTotals printVoucherListing(common::LinePrinter& printer, const JournalReader& reader);

} // namespace tesela::ledgers
