#pragma once
// Printed forms the data module offers: the voucher being edited, and the signatures at the
// foot of a balance.

#include <string>

namespace tesela::db {
class DataSet;
}
namespace tesela::common {
class LinePrinter;
}

namespace tesela::store {
class TBD;
}

namespace tesela::vouchers {

inline constexpr const char* kWorkingVoucherTitle = "C O M P R O B A N T E  C O N T A B L E";

// The working voucher as a listing: company heading, the first line's description, folio and
// date, one row per working line (account and its name, description, document, cost centre,
// debit, credit) and the totals. `subtitle` goes under the title (a centralized voucher that
// does not balance prints its difference there).
void printWorkingVoucher(store::TBD& bd, common::LinePrinter& printer,
                         const std::string& subtitle = {});

// Who signs a balance: the company's legal representative and its accountant.
struct Signatories {
    std::string representative;
    std::string representativeRut;
    std::string accountant;
    std::string accountantRut;
};

// The signatories of the current row of the company register.
Signatories signatoriesOf(db::DataSet& empresas);

// The closing text and the two signature columns, from the printer's current line down.
void printSignatureBlock(common::LinePrinter& printer, const Signatories& signatories);

} // namespace tesela::vouchers
