#pragma once
// "Paga" of "Detalle de Análisis": one transfer voucher ("T") that settles every open document
// of a supplier or customer account shown for the date range. A line per document on the
// account takes its balance to zero, with its analysis line on the same document; a closing
// line on the cash/bank account carries the total, and its description is the voucher's gloss.
// The voucher is posted as one entered by hand: the user's insert right, the number free in
// the company's numbering scope, the lines checked, all or nothing in one transaction.

#include "ledgers/analysis_summaries.h"
#include "vouchers/voucher_posting.h"

#include <cstdint>
#include <string>

namespace tesela::common {
class CurrentUser;
}
namespace tesela::store {
class TBD;
}

namespace tesela::ledgers {

inline constexpr const char* kNothingToPay = "Sin Documentos a Pagar";
inline constexpr const char* kVoucherExists = "Comprobante Ya existe";
inline constexpr const char* kVoucherEntryBusy =
    "Hay un comprobante en edición: grábelo o cancélelo antes de pagar documentos";
inline constexpr const char* kPaymentAccountsOnly =
    "El pago masivo es sólo para cuentas de PROVEEDORES o CLIENTES";
inline constexpr const char* kNoCashAccount = "Debe indicar la Cuenta Caja";
inline constexpr const char* kMassPaymentType = "T";

// What "Paga" proposes before the voucher-number dialog.
struct MassPaymentProposal {
    std::int64_t folio = 0; // next number of type "T" in the numbering scope
    db::Date fecha;         // today in the process month, else its last day
    std::string auxiliaryType;
};

struct MassPaymentRequest {
    std::string account;     // the analysed account (`editcuenta`)
    AnalysisRange range;     // the documents chosen by their first reference date
    std::string cashAccount; // `editbanco`, "Cuenta Caja"
    std::int64_t folio = 0;  // the number given in the dialog
};

struct MassPaymentResult {
    vouchers::PostOutcome posted;
    db::Date fecha;
    std::string tipo;
    std::int64_t folio = 0;
};

// True while voucher entry is shown with lines of a voucher not yet posted.
bool voucherEntryHoldsVoucher(store::TBD& bd);

// The checks before the dialog: the user may insert vouchers (a "DIGITADOR" may not), voucher
// entry holds no voucher, the account is of suppliers or customers and has an open document
// in the range (kNothingToPay otherwise). UserError on the first that fails.
MassPaymentProposal proposeMassPayment(store::TBD& bd, const common::CurrentUser& user,
                                       const std::string& account, const AnalysisRange& range);

// The checks again, the cash account (imputable, without analysis lines), the number free
// (kVoucherExists), then the voucher written and posted. Nothing is written when a check
// fails; the working tables are left empty either way.
MassPaymentResult payDocuments(store::TBD& bd, const common::CurrentUser& user,
                               const MassPaymentRequest& request);

// "Pago de documentos de Compras Masiva " or "... de Ventas Masiva " + the voucher date.
std::string massPaymentGloss(const std::string& auxiliaryType, const db::Date& fecha);

} // namespace tesela::ledgers
