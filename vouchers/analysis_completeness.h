#pragma once
// When a voucher line needs an analysis line and when that analysis line is complete: the
// test the voucher window answers VoucherWindowHooks::analysisIncomplete() with.

#include "store/datamodule/reference_lookup.h"

namespace tesela::store {
class TBD;
}

namespace tesela::vouchers {

inline constexpr std::string_view kPaymentInstrument = "INSTRUMENTO DE PAGO";

// Lines on an account with auxiliaries carry one analysis line, except payment instruments.
bool analysisRequired(const store::AccountFacts& account);

// For the current working line: true when its account needs no analysis, or when its working
// analysis line exists with an auxiliary, a document type and a document number. A complete
// analysis line is brought in line with the voucher line (account, amounts, and the cost
// centre for CONTROL and ACTIVOFIJO or the description for the other types) and posted.
bool completeWorkingAnalysis(store::TBD& bd);

} // namespace tesela::vouchers
