#pragma once
// Foliated sheets and the folio control. Legal books printed on pre-numbered paper need the
// sheets first: blank pages, each with its folio and the company block with the legal
// representative. The folio control shows the voucher numbers of a month as runs of
// consecutive numbers, so a gap in the numbering shows at a glance.

#include "platform/db/value.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tesela::common {
class LinePrinter;
}
namespace tesela::db {
class Session;
}
namespace tesela::store {
class AuditLog;
}

namespace tesela::ledgers {

inline constexpr int kMinFolioDigits = 1;
inline constexpr int kMaxFolioDigits = 10;

// "Folio : 0000234": the number zero-padded to `digits`, clamped to 1..10.
std::string folioText(std::int64_t folio, int digits);

// "Imprime   Hojas Foliadas   Desde 10   Hasta 12".
std::string foliatedSheetsAuditText(std::int64_t from, std::int64_t to);

// One sheet for every folio from `from` to `to` (only `from` when `to` is not greater), in
// paper mode 3; blank paper is back in force afterwards.
void printFoliatedSheets(common::LinePrinter& printer, std::int64_t from, std::int64_t to,
                         int digits, store::AuditLog* audit);

// A run of numbers; a single number has `from` == `to`.
struct FolioRun {
    std::int64_t from = 0;
    std::int64_t to = 0;
    bool operator==(const FolioRun&) const = default;
};

// The runs of the numbers in ascending order. A number repeated (the same folio under two
// voucher types) starts a run of its own, so the repetition shows.
std::vector<FolioRun> folioRuns(std::vector<std::int64_t> folios);

// The folios of the year's voucher headers dated from `from` to `to`, every type.
std::vector<std::int64_t> voucherFolios(db::Session& session, int year, const db::Date& from,
                                        const db::Date& to);

inline constexpr const char* kFolioControlTitle = "CONTROL DE FOLIOS DE COMPROBANTES";

// The runs under "NUMERO" / "Desde" / "Hasta"; `monthName` goes into the audit entry.
void printFolioControl(common::LinePrinter& printer, const std::vector<FolioRun>& runs,
                       const std::string& monthName, store::AuditLog* audit);

} // namespace tesela::ledgers
