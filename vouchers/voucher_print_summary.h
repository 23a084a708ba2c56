#pragma once
// The two listings of the voucher list drawn with the listing builder: "Resumido" (one voucher
// summed by account) and "Nómina" (the headers the list shows).

#include "vouchers/voucher_key.h"

#include <string>
#include <vector>

namespace tesela::db {
class DataSet;
}
namespace tesela::output {
class Tlistadofacil;
}
namespace tesela::store {
class TBD;
}

namespace tesela::vouchers {

struct AccountSum {
    std::string cuenta;
    std::string descripcion; // blank for an account the chart does not hold
    double debe = 0;
    double haber = 0;
};

// The stored voucher's lines summed by account, in account order. A line whose account is not
// in the year's chart still counts, so the sums always equal the voucher's totals.
std::vector<AccountSum> voucherAccountSums(store::TBD& bd, const VoucherKey& key);

// "Resumido": "Resumen de Cuentas" with the voucher's description, its type, folio and date,
// a line per account and "TOTAL".
void printVoucherSummary(store::TBD& bd, output::Tlistadofacil& listing, const VoucherKey& key,
                         const std::string& glosa);

// "Nómina": "Nómina de Comprobantes Contables" over the list's headers from the first, in the
// list's order; the second title is the list's filter (`filterText`, empty when none). The list
// is left on the header it was on. False when the user stopped it.
bool printVoucherRoster(output::Tlistadofacil& listing, db::DataSet& headers,
                        const std::string& filterText);

} // namespace tesela::vouchers
