#pragma once
// A voucher as its six-column print takes it (account and name, detail, document, cost
// centre, debit, credit): the stored lines of comd, the working lines and the viewer's
// read-only copy all print through printVoucherListing.

#include "vouchers/voucher_key.h"

#include <string>
#include <vector>

namespace tesela::common {
class LinePrinter;
}
namespace tesela::store {
class TBD;
}

namespace tesela::vouchers {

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
// number dialog, the paper question, the audit entry or the signature block.
void printVoucherListing(store::TBD& bd, common::LinePrinter& printer, const VoucherSheet& sheet);

} // namespace tesela::vouchers
