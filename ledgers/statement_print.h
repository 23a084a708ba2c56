#pragma once
// The statements on paper: the standard page heading, "A NIVEL " + level, the statement's
// column titles, its rows with page breaks that repeat the three, the totals kept off the foot
// of a page, and the closing block with the signatures.

#include "ledgers/statement.h"
#include "vouchers/working_voucher_print.h"

#include <string>

namespace tesela::common {
class LinePrinter;
}
namespace tesela::store {
class AuditLog;
}

namespace tesela::ledgers {

struct StatementPrint {
    int level = 1;
    std::string subtitle;
    std::string secondSubtitle; // "Centro de Costo : " + cost centre, or empty
    vouchers::Signatories signatories;
};

// Audit entry "Imprime  " + title + two blanks + subtitle when `audit` is given.
void printStatement(common::LinePrinter& printer, const Statement& statement,
                    const StatementPrint& print, store::AuditLog* audit);

} // namespace tesela::ledgers
