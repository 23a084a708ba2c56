#pragma once
// The two numbered voucher prints of the voucher list: "Im&prime" (the six-column voucher with
// the signature block at the foot of every page) and "Imp. con A&nálisis" (the nine-column
// voucher with each line's analysis detail), of one voucher or of a range of numbers. The
// vouchers are checked first: a voucher or range that is not stored prints nothing and writes
// no audit entry.

#include "vouchers/voucher_key.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tesela::common {
class LinePrinter;
}
namespace tesela::store {
class TBD;
}

namespace tesela::vouchers {

inline constexpr const char* kSignedVoucherMissing = "Comprobante No existe en Rango";
inline constexpr const char* kVoucherRangeMissing = "Rango de Comprobantes No existe";
inline constexpr const char* kAnalysedVoucherMissing = "Comprobante No existe en rango";

// What the voucher-number dialog was asked from the list's current voucher.
struct VoucherPrintRequest {
    VoucherKey current;     // the list's current voucher: its date and type
    std::int64_t folio = 0; // "&Número"
    std::int64_t hasta = 0; // "al"; 0 prints the one voucher
    bool range() const { return hasta > 0; }
};

// The headers of the year numbered from `desde` to `hasta`, of every type and date, in
// `Folio;Tipo` order, then date.
std::vector<StoredVoucherHeader> vouchersNumbered(store::TBD& bd, std::int64_t desde,
                                                  std::int64_t hasta);

// "Imprime  Comprobante " + number [+ " al " + end] + " " + the current voucher's date.
std::string signedPrintAuditText(const VoucherPrintRequest& request);
// "Imprime  Comprobante con Análisis " + number [+ " al " + end] + " " + date.
std::string analysedPrintAuditText(const VoucherPrintRequest& request);

// "Im&prime". One voucher: the one of the current voucher's date and type with the number
// asked, else UserError kSignedVoucherMissing; a range: every voucher numbered in it, else
// UserError kVoucherRangeMissing. Then the audit entry, `askPaperMode` (the paper question,
// whose answer stays in force) and the print.
void printSignedVouchers(store::TBD& bd, common::LinePrinter& printer,
                         const VoucherPrintRequest& request,
                         const std::function<void(common::LinePrinter&)>& askPaperMode);

// "Imp. con A&nálisis" in the paper mode in force. One voucher: the first with the number in
// `Folio;Tipo` order, whatever its date or type, else UserError kAnalysedVoucherMissing; a
// range: every voucher numbered in it. An empty range prints nothing and gives the message to
// show (kVoucherRangeMissing); nullopt once printed.
std::optional<std::string> printAnalysedVouchers(store::TBD& bd, common::LinePrinter& printer,
                                                 const VoucherPrintRequest& request);

} // namespace tesela::vouchers
