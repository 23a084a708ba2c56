#pragma once
// "&Imprime Libro Mayor" and its spreadsheet: the general ledger of the chosen accounts, a
// page per account with lines, "TOTAL PERIODO" per account and "TOTAL MUESTRA" at the end.

#include "common/export/string_grid_export.h"
#include "ledgers/account_marks.h"

#include <string>
#include <vector>

namespace tesela::common {
class LinePrinter;
}
namespace tesela::store {
class AuditLog;
}

namespace tesela::ledgers {

class GeneralLedgerReader;

inline constexpr const char* kLedgerTitle = "L I B R O  M A Y O R";
inline constexpr const char* kLedgerSheet = "Libro Mayor";
inline constexpr const char* kNoLedgerMovements = "Cuentas seleccionadas sin Movimientos";

// "Desde " + from + " a " + to.
std::string ledgerSubtitle(const GeneralLedgerReader& reader);

// Prints the ledger of `accounts` (in their order) with the printer's paper mode; audit entry
// "Imprime  " + title + " " + subtitle when `audit` is given. The printer's listing must be
// free.
void printGeneralLedger(common::LinePrinter& printer, GeneralLedgerReader& reader,
                        const std::vector<MarkedAccount>& accounts, store::AuditLog* audit);

// The print's rows as a grid: titles first; per account its heading, "SALDO ANTERIOR", the
// lines and "TOTAL PERIODO"; "TOTAL MUESTRA" last. Amounts are plain figures.
common::StringGrid generalLedgerGrid(GeneralLedgerReader& reader,
                                     const std::vector<MarkedAccount>& accounts);
// Text for the first five columns, number for the three amounts.
std::vector<std::string> generalLedgerKinds();

} // namespace tesela::ledgers
