#pragma once
// A voucher as its six-column print takes it (account and name, detail, document, cost
// centre, debit, credit): the stored lines of comd, the working lines and the viewer's
// read-only copy all print through printVoucherListing.

#include "vouchers/voucher_key.h"

#include <optional>
#include <string>
#include <vector>

namespace tesela::common {
class LinePrinter;
}
namespace tesela::store {
class TBD;
struct RowSet;
} // namespace tesela::store

namespace tesela::vouchers {

inline constexpr const char* kCentralizationNote = "Comprobante de Centralización";

struct VoucherSheetLine {
    std::string cuenta;
    std::string descripcion;
    std::string documento;
    std::string centroCosto;
    double debe = 0;
    double haber = 0;
};

struct VoucherSheet {
    VoucherKey key;
    std::string glosa;              // centred under the page heading
    std::string centralizationNote; // second subtitle ("Comprobante de Centralización" or empty)
    std::vector<VoucherSheetLine> lines;
};

// The viewer's "Listado": one voucher in the six-column layout with "TOTAL ", without the
// number dialog, the paper question, the audit entry or the signature block. The accounts'
// names come from the year's chart of `bd`.
void printVoucherListing(store::TBD& bd, common::LinePrinter& printer, const VoucherSheet& sheet);

// The stored voucher `key` of the year tables as a sheet: its header's description and
// centralization note, its lines from comd in `Linea` order. Nullopt when no header has the key.
std::optional<VoucherSheet> readStoredVoucherSheet(store::TBD& bd, const VoucherKey& key);

// The lines of a voucher's rows (stored or working, fields by name), in the rows' order.
std::vector<VoucherSheetLine> sheetLinesOf(const store::RowSet& rows);

} // namespace tesela::vouchers
